#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace QorFramework {

// Whole-file reads and crash-safe whole-file replacement on the device's file system.
class QorDataFile {
public:
    // Replaces the file at `path` with `bytes`, creating missing folders. The bytes go to a
    // temporary file in the same folder, which is synced and then renamed over the old file,
    // and the folder is synced: at every moment the path holds either the old file whole or
    // the new one whole, even if the write fails or the device loses power part-way.
    static bool WriteAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                            std::string& error);

    // Reads the whole regular file at `path`, refusing one larger than `maxBytes` (RegularFile).
    static bool ReadAll(const std::filesystem::path& path, std::size_t maxBytes,
                        std::vector<std::uint8_t>& bytes, std::string& error);
};

}  // namespace QorFramework
