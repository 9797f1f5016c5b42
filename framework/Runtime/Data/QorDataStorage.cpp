/*
 * Carries out the storage operations on the real file system and lets a substitute take their
 * place. Callers reach them through current(), which picks the object on every call. Write, Rename
 * and Remove each commit the persistent store, but only after the file operation has succeeded.
 */
#include "framework/Runtime/Data/QorDataStorage.h"

#include <system_error>

#include "engine/platform/PersistentStorage.h"
#include "framework/Runtime/Data/QorDataFile.h"

namespace QorFramework {

namespace {
// A pointer that is not owned: whoever installs a storage keeps it alive until Use replaces it.
QorDataStorage*& Override() {
    static QorDataStorage* storage = nullptr;
    return storage;
}
}  // namespace

QorDataStorage::Status QorDataStorage::Read(const std::filesystem::path& path, std::size_t maxBytes,
                                            std::vector<std::uint8_t>& bytes, std::string& error) {
    return Engine::RegularFile::Read(path, maxBytes, bytes, error);
}

bool QorDataStorage::Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                           std::string& error) {
    if (!QorDataFile::WriteAtomic(path, bytes, error)) return false;
    // Where the folder is only a copy (the browser's), the save is durable once copied back.
    Engine::PersistentStorage::Commit();
    return true;
}

bool QorDataStorage::Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    if (ec) error = from.string() + ": cannot rename to " + to.filename().string() + ": " + ec.message();
    if (!ec) Engine::PersistentStorage::Commit();
    return !ec;
}

bool QorDataStorage::Remove(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    // A file that is not there gives false with ec clear, so `error` stays untouched and nothing
    // is committed.
    const bool removed = std::filesystem::remove(path, ec);
    if (ec) error = path.string() + ": cannot delete: " + ec.message();
    if (removed) Engine::PersistentStorage::Commit();
    return removed && !ec;
}

std::vector<std::string> QorDataStorage::List(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    const std::filesystem::directory_iterator end;
    // A folder that cannot be opened gives an empty list; an error midway ends the loop and keeps
    // the names found so far.
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
    }
    return names;
}

QorDataStorage& QorDataStorage::current() {
    static QorDataStorage fileSystem;
    QorDataStorage* storage = Override();
    return storage ? *storage : fileSystem;
}

void QorDataStorage::Use(QorDataStorage* storage) {
    Override() = storage;
}

}  // namespace QorFramework
