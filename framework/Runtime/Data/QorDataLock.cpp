/*
 * Claims a folder by taking a non-blocking flock on a file inside it; the open descriptor is the
 * claim, and the returned object owns it.
 */
#include "framework/Runtime/Data/QorDataLock.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace QorFramework {

std::unique_ptr<QorDataLock> QorDataLock::Acquire(const std::filesystem::path& folder, Result& result,
                                                  std::string& error) {
    std::error_code ec;
    // A failure here is not checked, because the open below then fails and reports it.
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / s_lockFileName;
    // O_CLOEXEC keeps programs started by the game from inheriting the descriptor and prolonging
    // the lock.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        result = Result::Failed;
        error = file.string() + ": cannot open the lock file: " + std::generic_category().message(errno);
        return nullptr;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // Saved first, since close may overwrite errno.
        const int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK) {
            result = Result::Held;
            error = "the data folder " + folder.string() + " is in use by another copy of the game";
        } else {
            result = Result::Failed;
            error = file.string() + ": cannot lock: " + std::generic_category().message(e);
        }
        return nullptr;
    }
    result = Result::Acquired;
    return std::unique_ptr<QorDataLock>(new QorDataLock(fd));
}

// Closing drops the lock; the file itself stays.
QorDataLock::~QorDataLock() {
    ::close(_fd);
}

}  // namespace QorFramework
