#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace QorFramework {

// An exclusive claim on a data folder for the life of the object, so that two copies of the game
// never save over each other's records. The system drops it when the process ends, however it
// ends, so a crash leaves no stale lock.
class QorDataLock {
public:
    enum class Result { Acquired, Held, Failed };

    // Claims `folder` (created if missing) through the file "s_lockFileName" in it. Held: another
    // process has it; Failed: the lock file could not be made or locked. Both say why in `error`.
    static std::unique_ptr<QorDataLock> Acquire(const std::filesystem::path& folder, Result& result,
                                                std::string& error);

    static constexpr const char* s_lockFileName = ".lock";

    QorDataLock(const QorDataLock&) = delete;
    QorDataLock& operator=(const QorDataLock&) = delete;
    ~QorDataLock();

private:
    explicit QorDataLock(int fd) : _fd(fd) {}

    int _fd;
};

}  // namespace QorFramework
