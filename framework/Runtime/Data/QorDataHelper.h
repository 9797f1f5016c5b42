#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "framework/Runtime/Data/QorBinarySerializer.h"
#include "framework/Runtime/Data/QorBinaryTraits.h"
#include "framework/Runtime/Data/QorTypeName.h"

namespace QorFramework {

// A record that checks what it was loaded with: false, with the reason, for a value the game
// cannot use (a hand-edited save whose checksum was made to match).
template <class T>
concept QorCheckedRecord = requires(const T& record, std::string& problem) {
    { record.Check(problem) } -> std::same_as<bool>;
};

// Saves, loads and deletes whole records on the device: one file per record type, in the folder
// "QorFramework" of the persistent data folder, named by the record's full type name. Each save
// keeps the previous good version as "<name>.bak", which stands in when the main file is missing
// or corrupt; a corrupt file is moved aside as "<name>.corrupt-N"; a file that exists but cannot
// be read is never saved over in that run. A stored record whose Check (QorCheckedRecord) refuses
// a value counts as corrupt. Problems are reported to the storage log (warnings
// and failures in every build, the rest while QorDebug::verbose()) and the caller gets none or false;
// nothing here throws.
class QorDataHelper {
public:
    static constexpr std::string_view s_deviceFolderName = "QorFramework";

    template <QorRecord T>
    static bool SaveToDevice(const T& data, std::string_view filePath) {
        return Save(data, GetDevicePath(filePath));
    }
    template <QorRecord T>
    static std::unique_ptr<T> LoadFromDevice(std::string_view filePath) {
        return Load<T>(GetDevicePath(filePath));
    }
    static bool DeleteInDevice(std::string_view filePath) { return Delete(GetDevicePath(filePath)); }
    // Deletes every file directly inside the device folder; sub-folders stay. Not reported to
    // the storage log: a failure stops the sweep and is returned.
    static std::error_code DeleteAllInDevice();

    // The same on the record type's own file, named by QorFullName<T>().
    template <QorRecord T>
    requires QorNamedType<T>
    static bool SaveToDevice(const T& data) { return SaveToDevice(data, FileNameOf<T>()); }
    template <QorRecord T>
    requires QorNamedType<T>
    static std::unique_ptr<T> LoadFromDevice() { return LoadFromDevice<T>(FileNameOf<T>()); }
    template <QorRecord T>
    requires QorNamedType<T>
    static bool DeleteInDevice() { return DeleteInDevice(FileNameOf<T>()); }

    // Authoring-time files under the application's data folder.
    template <QorRecord T>
    static bool SaveToProject(const T& data, std::string_view filePath) {
        return Save(data, GetProjectPath(filePath));
    }
    template <QorRecord T>
    static std::unique_ptr<T> LoadFromProject(std::string_view filePath) {
        return Load<T>(GetProjectPath(filePath));
    }
    static bool DeleteInProject(std::string_view filePath) { return Delete(GetProjectPath(filePath)); }

    // A record from the bytes of a content asset shipped with the game.
    template <QorRecord T>
    static std::unique_ptr<T> Load(std::span<const std::uint8_t> asset) {
        return Decode<T>(asset, "content asset");
    }

    // The folder that holds the device folder; empty (the default) means
    // Engine::Application::persistentDataPath().
    static std::string deviceRoot();
    static void deviceRoot(std::string folder);

    // Called with the log line whenever progress of this run may be lost: a save that failed (in
    // the folder or in the store behind it, Engine::PersistentStorage), a stored file that cannot
    // be read or moved aside (so it is not saved over). The game tells the player through it; the
    // framework shows nothing itself. Forgotten with the statics.
    using FailureHook = std::function<void(const std::string& what)>;
    static void onFailure(FailureHook hook);

private:
    template <class T>
    static constexpr std::string_view FileNameOf() {
        static_assert(QorIsPlainFileName(QorFullName<T>()), "a record's full name must be a plain file name");
        return QorFullName<T>();
    }

    static std::filesystem::path GetDevicePath(std::string_view filePath);
    static std::filesystem::path GetProjectPath(std::string_view filePath);

    template <class T>
    static bool Save(const T& data, const std::filesystem::path& path) {
        std::vector<std::uint8_t> bytes;
        std::string error;
        if (!QorBinarySerializer::Serialize(data, bytes, error)) {
            Fail("Save failed: " + path.string() + ": " + error);
            return false;
        }
        return Write(path, bytes);
    }

    template <class T>
    static std::unique_ptr<T> Load(const std::filesystem::path& path) {
        std::vector<std::uint8_t> bytes;
        const Stored main = ReadStored(path, path, bytes);
        if (main == Stored::Unreadable) return nullptr;
        if (main == Stored::Ok) {
            std::string error;
            if (auto record = DecodeStored<T>(bytes, path, error)) {
                Remember(path, std::move(bytes), false);
                return record;
            }
            if (!SetAside(path, path, "Load failed: " + path.string() + ": " + error)) return nullptr;
        }
        // The main file is missing or was set aside: the previous good version stands in.
        const std::filesystem::path backup = BackupOf(path);
        const Stored saved = ReadStored(backup, path, bytes);
        if (saved == Stored::Ok) {
            std::string error;
            if (auto record = DecodeStored<T>(bytes, backup, error)) {
                Log("Load: " + path.string() + (main == Stored::Missing ? " is missing" : " was corrupt") +
                    "; restored the previous version from " + backup.filename().string());
                Remember(path, std::move(bytes), true);
                return record;
            }
            SetAside(backup, path, "Load failed: " + backup.string() + ": " + error);
            return nullptr;
        }
        if (saved == Stored::Missing && main == Stored::Missing)
            Log("Can't load, file " + path.string() + " does not exist! creating new file", Engine::LogLevel::Info);
        return nullptr;
    }

    template <class T>
    static std::unique_ptr<T> Decode(std::span<const std::uint8_t> bytes, const std::string& source) {
        std::string error;
        std::vector<std::string> notes;
        auto record = QorBinarySerializer::Deserialize<T>(bytes, error, &notes);
        if (!record) Log("Load failed: " + source + ": " + error);
        for (const std::string& note : notes) Log(source + ": " + note);
        return record;
    }

    // Like Decode, but a failure is left to the caller, which sets the file aside.
    template <class T>
    static std::unique_ptr<T> DecodeStored(std::span<const std::uint8_t> bytes, const std::filesystem::path& path,
                                           std::string& error) {
        std::vector<std::string> notes;
        auto record = QorBinarySerializer::Deserialize<T>(bytes, error, &notes);
        if constexpr (QorCheckedRecord<T>) {
            if (record && !record->Check(error)) return nullptr;
        }
        if (record)
            for (const std::string& note : notes) Log(path.string() + ": " + note);
        return record;
    }

    enum class Stored { Ok, Missing, Unreadable };
    // Reads a stored file. A file that exists but cannot be read (a read error, no permission,
    // not a regular file, too large) is logged, and `record`'s file is not saved over this run:
    // it may hold intact progress that a save of the defaults would destroy.
    static Stored ReadStored(const std::filesystem::path& path, const std::filesystem::path& record,
                             std::vector<std::uint8_t>& bytes);
    // Moves a corrupt file aside as "<name>.corrupt-N", keeping the last few, and logs `why` with
    // where it went. False (and `record` not saved over this run) when it could not be moved.
    static bool SetAside(const std::filesystem::path& path, const std::filesystem::path& record, std::string why);
    // The bytes `record`'s main file holds (or, from the backup, will hold once saved).
    static void Remember(const std::filesystem::path& record, std::vector<std::uint8_t> bytes, bool fromBackup);
    static std::filesystem::path BackupOf(const std::filesystem::path& path);
    // Removes the temporary files a crash left between writing and renaming, once per folder per run.
    static void SweepTemporaries(const std::filesystem::path& folder);
    static void ResetState();

    static bool Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    static bool Read(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes);
    static bool Delete(const std::filesystem::path& path);
    static void Log(std::string_view message, Engine::LogLevel level = Engine::LogLevel::Warning);
    // Logs an error that may lose progress and tells the failure hook.
    static void Fail(const std::string& message);
};

}  // namespace QorFramework
