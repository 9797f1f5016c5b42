/*
 * Both Read overloads go through one template, which opens the path, checks type and size on the
 * open descriptor, then reads until the system reports the end. The size from fstat is just a
 * first guess for the buffer; the loop enforces the limit again as bytes arrive. Failures leave
 * through one lambda that empties the output and fills in the error, so a caller does not see
 * partial contents.
 */
#include "engine/platform/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {

std::string Describe(const std::filesystem::path& path, const char* what, int error) {
    return path.string() + ": " + what + ": " + std::generic_category().message(error);
}

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder";
    if (S_ISFIFO(mode)) return "is a pipe, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
    if (S_ISSOCK(mode)) return "is a socket, not a regular file";
    return "is not a regular file";
}

template <class Buffer>
RegularFile::Status ReadInto(const std::filesystem::path& path, std::size_t maxBytes, Buffer& out,
                             std::string& error, int* errorNumber) {
    out.clear();
    // Clears whatever was already read, so a failure halfway through still leaves the output
    // empty. Refusals with no system error behind them, such as a wrong type or size, store 0 in
    // errorNumber.
    auto fail = [&](RegularFile::Status status, std::string message, int number = 0) {
        out.clear();
        error = std::move(message);
        if (errorNumber) *errorNumber = number;
        return status;
    };
    // Non-blocking, so opening a FIFO returns at once and the type check below refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // errno is saved first because building the message may itself change it.
        const int e = errno;
        if (e == ENOENT || e == ENOTDIR)
            return fail(RegularFile::Status::Missing, Describe(path, "cannot open", e), e);
        return fail(RegularFile::Status::Failed, Describe(path, "cannot open", e), e);
    }
    // Closes the descriptor on each return below, and also if growing the buffer throws.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat info {};
    // Asks about the open descriptor rather than the path, so the answer holds for the file being
    // read even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        const int e = errno;
        return fail(RegularFile::Status::Failed, Describe(path, "cannot read", e), e);
    }
    if (!S_ISREG(info.st_mode)) return fail(RegularFile::Status::NotRegular, path.string() + ": " + KindOf(info.st_mode));
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes)
        return fail(RegularFile::Status::TooLarge, path.string() + ": file of " + std::to_string(info.st_size) +
                                                       " bytes is over the limit of " + std::to_string(maxBytes));
    // The size may change under us: read to the end, but never past the limit. The spare byte
    // tells the end of the file from a file that grew.
    out.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t have = 0;
    for (;;) {
        // A full buffer means the spare byte was used, so the file grew. With a 10-byte file the
        // buffer is 11: normally 10 bytes arrive and the next read returns 0. If 11 arrive and the
        // limit is 15, the buffer becomes min(22, 16) = 16, and filling that proves the file is
        // over the limit.
        if (have == out.size()) {
            if (have > maxBytes)
                return fail(RegularFile::Status::TooLarge,
                            path.string() + ": file grew over the limit of " + std::to_string(maxBytes) + " bytes");
            out.resize(std::min(out.size() * 2, maxBytes + 1));
        }
        const ssize_t n = ::read(fd, out.data() + have, out.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            return fail(RegularFile::Status::Failed, Describe(path, "cannot read", e), e);
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    // Drops the unused tail; an empty file ends here with size 0 and Ok.
    out.resize(have);
    return RegularFile::Status::Ok;
}

}  // namespace

RegularFile::Status RegularFile::Read(const std::filesystem::path& path, std::size_t maxBytes, std::string& out,
                                      std::string& error, int* errorNumber) {
    return ReadInto(path, maxBytes, out, error, errorNumber);
}

RegularFile::Status RegularFile::Read(const std::filesystem::path& path, std::size_t maxBytes,
                                      std::vector<std::uint8_t>& out, std::string& error, int* errorNumber) {
    return ReadInto(path, maxBytes, out, error, errorNumber);
}

std::string RegularFile::DescribeKind(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return "does not exist";
    return S_ISREG(info.st_mode) ? "is a regular file" : KindOf(info.st_mode);
}

}  // namespace Engine
