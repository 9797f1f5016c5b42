#include "framework/Runtime/Data/QorDataHelper.h"

#include "engine/platform/Application.h"
#include "framework/Runtime/Data/QorBinaryFormat.h"
#include "framework/Runtime/Data/QorDataFile.h"

namespace QorFramework {

namespace {

std::string& DeviceRootOverride() {
    static std::string folder;
    return folder;
}

}  // namespace

std::string QorDataHelper::deviceRoot() {
    const std::string& folder = DeviceRootOverride();
    return folder.empty() ? Engine::Application::persistentDataPath() : folder;
}

void QorDataHelper::deviceRoot(std::string folder) {
    DeviceRootOverride() = std::move(folder);
}

std::filesystem::path QorDataHelper::GetDevicePath(std::string_view filePath) {
    return std::filesystem::path(deviceRoot()) / s_deviceFolderName / filePath;
}

std::filesystem::path QorDataHelper::GetProjectPath(std::string_view filePath) {
    return std::filesystem::path(Engine::Application::dataPath()) / filePath;
}

std::error_code QorDataHelper::DeleteAllInDevice() {
    const std::filesystem::path folder = std::filesystem::path(deviceRoot()) / s_deviceFolderName;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return {};
    std::filesystem::directory_iterator it(folder, ec);
    const std::filesystem::directory_iterator end;
    while (!ec && it != end) {
        const bool isFolder = it->is_directory(ec);
        if (!ec && !isFolder) std::filesystem::remove(it->path(), ec);
        if (!ec) it.increment(ec);
    }
    return ec;
}

bool QorDataHelper::Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::string error;
    if (QorDataFile::WriteAtomic(path, bytes, error)) return true;
    Log("Save failed: " + error);
    return false;
}

bool QorDataHelper::Read(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    if (std::filesystem::status(path, ec).type() == std::filesystem::file_type::not_found) {
        Log("Can't load, file " + path.string() + " does not exist! creating new file",
            Engine::LogLevel::Info);
        return false;
    }
    std::string error;
    if (QorDataFile::ReadAll(path, QorBinaryFormat::kMaxFileSize, bytes, error)) return true;
    Log("Load failed: " + error);
    return false;
}

bool QorDataHelper::Delete(const std::filesystem::path& path) {
    std::error_code ec;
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
#ifdef QOR_DEVELOPMENT
    Engine::Log::Write(level, message);
#else
    (void)message;
    (void)level;
#endif
}

}  // namespace QorFramework
