/*
 * Replaces files through a temporary, using POSIX calls for the steps whose order and durability
 * matter, and reports failures as text. WriteAtomic writes, syncs, closes and renames in that
 * order; the first step to fail is remembered, later ones are skipped apart from the close, and
 * the temporary is unlinked.
 */
#include "framework/Runtime/Data/QorDataFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "engine/platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace QorFramework {

namespace {

std::string Describe(const std::filesystem::path& path, const char* what, int error) {
    return path.string() + ": " + what + ": " + std::generic_category().message(error);
}

bool WriteFully(int fd, std::span<const std::uint8_t> bytes, int& error) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        // write may take fewer bytes than asked: of 10 bytes, 4 may go out first, and the next
        // round offers the remaining 6.
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool SyncFolder(const std::filesystem::path& folder, int& error) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    // errno is saved before close, which may change it.
    if (!synced) error = errno;
    ::close(fd);
    return synced;
}

}  // namespace

bool QorDataFile::WriteAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                              std::string& error) {
    // A bare file name has no parent path, so the current folder is used.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = folder.string() + ": cannot create the folder: " + ec.message();
        return false;
    }

    std::string temporary = path.string() + ".tmp-XXXXXX";
    // mkostemp fills in the X's inside the string itself, so temporary holds the real name
    // afterwards.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        error = Describe(path, "cannot create a temporary file", errno);
        return false;
    }
    int failure = 0;
    const char* step = nullptr;
    if (!WriteFully(fd, bytes, failure)) {
        step = "cannot write";
    } else if (::fsync(fd) != 0) {
        failure = errno;
        step = "cannot flush to storage";
    }
    // Closing can report a write error that the file system deferred.
    if (::close(fd) != 0 && !step) {
        failure = errno;
        step = "cannot close";
    }
    // Renamed only if every earlier step went well, or a truncated file could take the old one's
    // place.
    if (!step && ::rename(temporary.c_str(), path.c_str()) != 0) {
        failure = errno;
        step = "cannot replace the file";
    }
    if (step) {
        ::unlink(temporary.c_str());
        error = Describe(path, step, failure);
        return false;
    }
    // False from here does not mean the old file is still there: the rename has happened, but it
    // might not survive a power loss.
    if (!SyncFolder(folder, failure)) {
        error = Describe(folder, "saved, but the folder could not be synced", failure);
        return false;
    }
    return true;
}

bool QorDataFile::ReadAll(const std::filesystem::path& path, std::size_t maxBytes,
                          std::vector<std::uint8_t>& bytes, std::string& error) {
    return Engine::RegularFile::Read(path, maxBytes, bytes, error) == Engine::RegularFile::Status::Ok;
}

}  // namespace QorFramework
