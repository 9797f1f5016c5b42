/*
 * Stores record files on the device so that a bad write or a damaged file costs as little as
 * possible. One process-wide state, keyed by the main file's path, ties the steps together:
 * ReadStored and SetAside can block a record there, Remember notes the bytes of a good version,
 * and Write obeys both. An existing file's content must therefore be remembered before the first
 * save over it, or that save makes no backup. Asking for a device path also clears leftover
 * temporaries, and failed saves and unreadable files reach the failure hook through Fail.
 */
#include "framework/Runtime/Data/QorDataHelper.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "engine/platform/Application.h"
#include "engine/platform/PersistentStorage.h"
#include "framework/Runtime/Core/QorStatics.h"
#include "framework/Runtime/Data/QorBinaryFormat.h"
#include "framework/Runtime/Data/QorDataStorage.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"

namespace QorFramework {

namespace {

// How many corrupt copies of one file are kept.
constexpr int kKeptCorrupt = 3;

// What this run knows about one record's files.
struct FileState {
    // The file exists but could not be read: it may be intact, so it is not saved over.
    bool blocked = false;
    // The bytes of the last good version: read from the main file or the backup, or written.
    std::optional<std::vector<std::uint8_t>> good;
    // The bytes the backup holds, when known.
    std::optional<std::vector<std::uint8_t>> backup;
};

struct State {
    // Empty means the platform's own data folder; ResetState carries this one field over.
    std::string deviceRootOverride;
    std::map<std::string, FileState> files;  // by the main file's path
    std::set<std::string> swept;             // folders already rid of stale temporaries
    QorDataHelper::FailureHook onFailure;
};

// Built on first use, so a caller that runs during static initialization still finds it ready.
State& S() {
    static State state;
    return state;
}

// Creates an unblocked entry with no known bytes if there is none. Pass the main file's path, not
// the backup's, since Write looks the flags up under it. The reference lasts until the entry is
// erased.
FileState& StateOf(const std::filesystem::path& record) {
    return S().files[record.string()];
}

// The number N of "<name>.corrupt-N", or 0 for any other file.
int CorruptNumber(const std::string& file, const std::string& name) {
    const std::string prefix = name + ".corrupt-";
    if (file.size() <= prefix.size() || file.compare(0, prefix.size(), prefix) != 0) return 0;
    int n = 0;
    // Digits only, so with name "a" the file "a.corrupt-12" gives 12 and "a.corrupt-1x" gives 0.
    // The bound is tested before multiplying: n is then at most 100000000, and the result at most
    // 1000000009, which fits a 32-bit int.
    for (std::size_t i = prefix.size(); i < file.size(); ++i) {
        if (file[i] < '0' || file[i] > '9' || n > 100000000) return 0;
        n = n * 10 + (file[i] - '0');
    }
    return n;
}

// WriteAtomic names its temporaries "<name>.tmp-XXXXXX".
bool IsTemporary(const std::string& file) {
    const std::size_t at = file.rfind(".tmp-");
    // ".tmp-" is 5 characters and the random part 6, hence 11. The name in front must not be
    // empty.
    return at != std::string::npos && at > 0 && file.size() - at == 11;
}

}  // namespace

std::string QorDataHelper::deviceRoot() {
    const std::string& folder = S().deviceRootOverride;
    return folder.empty() ? Engine::Application::persistentDataPath() : folder;
}

void QorDataHelper::deviceRoot(std::string folder) {
    S().deviceRootOverride = std::move(folder);
}

std::filesystem::path QorDataHelper::GetDevicePath(std::string_view filePath) {
    static const bool registered = (QorStatics::Register(&ResetState), true);
    (void)registered;
    const std::filesystem::path folder = std::filesystem::path(deviceRoot()) / s_deviceFolderName;
    // Has to run before this run's first save into the folder, because IsTemporary goes by name
    // alone and cannot tell a stale temporary from one in use.
    SweepTemporaries(folder);
    return folder / filePath;
}

std::filesystem::path QorDataHelper::GetProjectPath(std::string_view filePath) {
    return std::filesystem::path(Engine::Application::dataPath()) / filePath;
}

std::error_code QorDataHelper::DeleteAllInDevice() {
    const std::filesystem::path folder = std::filesystem::path(deviceRoot()) / s_deviceFolderName;
    std::error_code ec;
    // No folder means nothing to delete, which counts as success.
    if (!std::filesystem::is_directory(folder, ec)) return {};
    // Whatever this run knew about the files there no longer holds.
    for (auto it = S().files.begin(); it != S().files.end();)
        it = std::filesystem::path(it->first).parent_path() == folder ? S().files.erase(it) : std::next(it);
    // Subfolders are left alone. The first error ends the walk and is returned, so files not yet
    // visited stay.
    std::filesystem::directory_iterator it(folder, ec);
    const std::filesystem::directory_iterator end;
    while (!ec && it != end) {
        const bool isFolder = it->is_directory(ec);
        if (!ec && !isFolder) std::filesystem::remove(it->path(), ec);
        if (!ec) it.increment(ec);
    }
    Engine::PersistentStorage::Commit();
    return ec;
}

bool QorDataHelper::Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    FileState& state = StateOf(path);
    if (state.blocked) {
        Fail("Save failed: " + path.string() +
             ": not saved, since the stored file could not be read in this run and may hold progress");
        return false;
    }
    QorDataStorage& storage = QorDataStorage::current();
    std::string error;
    // The version being replaced becomes the backup, unless this save changes nothing.
    const bool changes = !state.good || !std::equal(state.good->begin(), state.good->end(), bytes.begin(), bytes.end());
    // Example: with A good and no backup known, saving B writes A to the backup, then B to the
    // main file. Saving B again leaves A in the backup, where copying blindly would lose it. If
    // writing B fails, A stays good and equals the backup, so a retry skips the copy. A failed
    // backup does not stop the save.
    if (state.good && changes && state.backup != state.good) {
        if (storage.Write(BackupOf(path), *state.good, error))
            state.backup = state.good;
        else
            Log("Save: the previous version was not kept: " + error);
    }
    if (!storage.Write(path, bytes, error)) {
        Fail("Save failed: " + error);
        return false;
    }
    state.good.emplace(bytes.begin(), bytes.end());
    return true;
}

// Reads `path` but blocks `record`, so trouble with a file other than the main one still protects
// the main one. A missing file blocks nothing, which leaves a new record free to be saved.
QorDataHelper::Stored QorDataHelper::ReadStored(const std::filesystem::path& path,
                                                const std::filesystem::path& record,
                                                std::vector<std::uint8_t>& bytes) {
    QorDataStorage& storage = QorDataStorage::current();
    std::string error;
    QorDataStorage::Status status = storage.Read(path, QorBinaryFormat::kMaxFileSize, bytes, error);
    // A read error may pass (too many open files, a busy device): one more try.
    if (status == QorDataStorage::Status::Failed) status = storage.Read(path, QorBinaryFormat::kMaxFileSize, bytes, error);
    switch (status) {
        case QorDataStorage::Status::Ok: return Stored::Ok;
        case QorDataStorage::Status::Missing: return Stored::Missing;
        default: break;
    }
    StateOf(record).blocked = true;
    Fail("Load failed: " + error + "; playing on defaults, and " + record.filename().string() +
         " is not saved over in this run");
    return Stored::Unreadable;
}

bool QorDataHelper::SetAside(const std::filesystem::path& path, const std::filesystem::path& record,
                             std::string why) {
    QorDataStorage& storage = QorDataStorage::current();
    const std::filesystem::path folder = path.parent_path();
    const std::string name = path.filename().string();
    std::vector<int> numbers;
    for (const std::string& file : storage.List(folder))
        if (int n = CorruptNumber(file, name)) numbers.push_back(n);
    // One above the highest number, not the first gap, so a higher number is a later copy. With 2,
    // 3 and 4 present the new one is 5, and the loop below removes those up to 5 - 3 = 2, keeping
    // 3, 4 and 5.
    const int next = numbers.empty() ? 1 : *std::max_element(numbers.begin(), numbers.end()) + 1;
    const std::filesystem::path aside = folder / (name + ".corrupt-" + std::to_string(next));
    std::string error;
    if (!storage.Rename(path, aside, error)) {
        // The damaged file still sits at its path, so blocking keeps Write from replacing it.
        StateOf(record).blocked = true;
        Fail(why + "; it could not be moved aside (" + error + "), so " + record.filename().string() +
             " is not saved over in this run");
        return false;
    }
    Log(why + "; moved aside as " + aside.filename().string());
    for (int n : numbers)
        if (n <= next - kKeptCorrupt && !storage.Remove(folder / (name + ".corrupt-" + std::to_string(n)), error) &&
            !error.empty())
            Log("Load: " + error);
    return true;
}

void QorDataHelper::Remember(const std::filesystem::path& record, std::vector<std::uint8_t> bytes, bool fromBackup) {
    FileState& state = StateOf(record);
    // Copied before the move below empties `bytes`. With both equal, the next Write sees that the
    // backup already holds this version and does not rewrite it.
    if (fromBackup) state.backup = bytes;
    state.good = std::move(bytes);
}

std::filesystem::path QorDataHelper::BackupOf(const std::filesystem::path& path) {
    // concat appends in place without a separator, hence the copy: "a.dat" becomes "a.dat.bak", in
    // the same folder.
    return std::filesystem::path(path).concat(".bak");
}

void QorDataHelper::SweepTemporaries(const std::filesystem::path& folder) {
    // The folder is marked before the work, so a file that could not be removed is not tried again
    // until the state is reset.
    if (!S().swept.insert(folder.string()).second) return;
    QorDataStorage& storage = QorDataStorage::current();
    for (const std::string& file : storage.List(folder)) {
        if (!IsTemporary(file)) continue;
        std::string error;
        if (storage.Remove(folder / file, error))
            Log("Removed " + (folder / file).string() + ", left by a save that did not finish",
                Engine::LogLevel::Info);
        else if (!error.empty())
            Log("Load: " + error);
    }
}

void QorDataHelper::onFailure(FailureHook hook) {
    static const bool registered = (QorStatics::Register(&ResetState), true);
    (void)registered;
    S().onFailure = std::move(hook);
    // Goes through Fail rather than holding `hook`, so a hook set later is the one that gets
    // called.
    Engine::PersistentStorage::OnFailure([](const std::string& why) { Fail("Save failed: " + why); });
}

void QorDataHelper::Fail(const std::string& message) {
    Log(message, Engine::LogLevel::Error);
    // Copied: the hook may set another one.
    if (FailureHook hook = S().onFailure) hook(message);
}

// The root is moved out first, since the assignment wipes it. Known bytes, blocks, swept folders
// and the hook are dropped, as for a new run.
void QorDataHelper::ResetState() {
    std::string root = std::move(S().deviceRootOverride);
    S() = State{};
    S().deviceRootOverride = std::move(root);
}

bool QorDataHelper::Delete(const std::filesystem::path& path) {
    std::error_code ec;
    // The backup goes with the record, or the next load would bring the record back.
    std::string error;
    QorDataStorage::current().Remove(BackupOf(path), error);
    // Also lifts a block and forgets the good bytes; otherwise the next save would write the
    // deleted content back as a backup.
    S().files.erase(path.string());
    // The result speaks for the main file only: false here can still mean that a backup was
    // removed above.
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log("Can't delete, file " + path.string() + " does not exist!", Engine::LogLevel::Info);
        return false;
    }
    if (!std::filesystem::remove(path, ec)) {
        Log("Delete failed: " + path.string() + ": " + (ec ? ec.message() : "already gone"));
        return false;
    }
    return true;
}

void QorDataHelper::Log(std::string_view message, Engine::LogLevel level) {
    // A lost or refused save must leave a line in every build; the rest is detail.
    if (level >= Engine::LogLevel::Warning || QorDebug::verbose()) Engine::Log::Write(level, message);
}

}  // namespace QorFramework
