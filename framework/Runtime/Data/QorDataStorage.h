#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/platform/RegularFile.h"

namespace QorFramework {

// The file operations the device storage uses. The default works on the device's file system;
// tests put a subclass in its place to make single operations fail as a device would (a read
// error, a full disk, a refused rename).
class QorDataStorage {
public:
    using Status = Engine::RegularFile::Status;

    virtual ~QorDataStorage() = default;

    // The whole regular file at `path`, at most `maxBytes`.
    virtual Status Read(const std::filesystem::path& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes,
                        std::string& error);
    // Replaces the file at `path` whole (QorDataFile::WriteAtomic).
    virtual bool Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error);
    virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);
    // False with no error when there was nothing to remove.
    virtual bool Remove(const std::filesystem::path& path, std::string& error);
    // The names of the regular files directly inside `folder`.
    virtual std::vector<std::string> List(const std::filesystem::path& folder);

    // The operations in use; Use(nullptr) goes back to the file system's.
    static QorDataStorage& current();
    static void Use(QorDataStorage* storage);
};

}  // namespace QorFramework
