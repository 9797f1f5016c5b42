#pragma once

#include <cstdint>
#include <filesystem>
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

// Saves, loads and deletes whole records on the device: one file per record type, in the folder
// "QorFramework" of the persistent data folder, named by the record's full type name. Problems
// are reported to the storage log (developer builds only) and the caller gets none or false;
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
            Log("Save failed: " + path.string() + ": " + error);
            return false;
        }
        return Write(path, bytes);
    }

    template <class T>
    static std::unique_ptr<T> Load(const std::filesystem::path& path) {
        std::vector<std::uint8_t> bytes;
        if (!Read(path, bytes)) return nullptr;
        return Decode<T>(bytes, path.string());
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

    static bool Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    static bool Read(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes);
    static bool Delete(const std::filesystem::path& path);
    static void Log(std::string_view message, Engine::LogLevel level = Engine::LogLevel::Warning);
};

}  // namespace QorFramework
