#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

// Whole-file reads of outside files (saves, configurations, scripts) that refuse anything but a
// regular file and stop at a size limit: a FIFO would block the game for good and a link to a
// device would be read without end.
class RegularFile {
public:
    enum class Status { Ok, Missing, NotRegular, TooLarge, Failed };

    // Reads the whole file at `path` into `out`. Anything but Ok leaves `out` empty and says why
    // in `error` ("<path>: <what>"); Failed keeps the system's error number in `errorNumber`.
    static Status Read(const std::filesystem::path& path, std::size_t maxBytes, std::string& out,
                       std::string& error, int* errorNumber = nullptr);
    static Status Read(const std::filesystem::path& path, std::size_t maxBytes, std::vector<std::uint8_t>& out,
                       std::string& error, int* errorNumber = nullptr);

    // What a folder, a FIFO or a device is called in a refusal: "is a folder", ...
    static std::string DescribeKind(const std::filesystem::path& path);
};

}  // namespace Engine
