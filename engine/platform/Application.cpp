/*
 * Keeps the process-wide answers about folders, frame pacing and headless mode in one State, and
 * opens links and message boxes through SDL. The two folder getters resolve their path on first
 * use and cache it. Their setters only store an override and clear the cache, so the next getter
 * call does the work. Frame pacing is stored here and also passed to a running Runtime, whose own
 * value then wins when read. Statics holds a callback that puts the whole State back to its
 * defaults.
 */
#include "engine/platform/Application.h"

#include <SDL2/SDL.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Statics.h"

#ifndef TRIO_VERSION
#error "the engine library is built with TRIO_VERSION"
#endif
#ifndef TRIO_ASSETS_FROM_BINARY
#error "the engine library is built with TRIO_ASSETS_FROM_BINARY"
#endif

namespace fs = std::filesystem;

namespace Engine {

namespace {

// An empty `persistent` or `data` means "not resolved yet", which is what the getters test before
// doing any work.
struct State {
    std::string persistentOverride;
    std::string persistent;  // resolved and created
    std::string dataOverride;
    std::string data;  // resolved
    bool headless = false;
    int targetFrameRate = -1;
    int vSyncCount = 0;
};

State& S() {
    static State s;
    // A second static makes the registration happen once, after `s` is built. The comma expression
    // turns the call into a bool to initialise it with, and the lambda can name `s` without a
    // capture because it is static.
    static const bool registered = (Statics::Register([] { s = State{}; }), true);
    (void)registered;
    return s;
}

// Stops at one character so that the root "/" survives: "/a//" becomes "/a", "/" and "" stay as
// they are.
std::string WithoutTrailingSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

bool IsWebAddress(const std::string& url) {
    auto startsWith = [&](const char* scheme) {
        size_t n = std::char_traits<char>::length(scheme);
        return url.size() > n && SDL_strncasecmp(url.c_str(), scheme, n) == 0;
    };
    size_t hostStart;
    if (startsWith("http://"))
        hostStart = 7;
    else if (startsWith("https://"))
        hostStart = 8;
    else
        return false;
    // The address goes to the system's opener as one argument: no blanks or control characters,
    // and there must be a host.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return hostStart < url.size() && url[hostStart] != '/';
}

}  // namespace

// Returns a reference to the cached string, so a later call to the setter changes what the caller
// sees: copy it to keep it. When no per-user folder can be had the cache stays empty, and each
// further call tries and logs again.
const std::string& Application::persistentDataPath() {
    State& s = S();
    if (s.persistent.empty()) {
        if (s.persistentOverride.empty()) {
            std::string error;
            s.persistent = PerUserDataPath(error);
            if (s.persistent.empty()) Log::Error("Application: " + error);
            return s.persistent;
        }
        std::string folder = s.persistentOverride;
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) Log::Error("Application: cannot create the data folder " + folder + ": " + ec.message());
        // Kept even when creation failed, so the error is logged once and later calls return the
        // same path.
        s.persistent = std::move(folder);
    }
    return s.persistent;
}

std::string Application::PerUserDataPath(std::string& error) {
    // The same folder SDL's preference path names, so earlier saves are found where they are.
    fs::path base;
    const char* xdg = SDL_getenv("XDG_DATA_HOME");
    // An empty path is not absolute either, so an empty variable falls through to HOME.
    if (xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else {
        const char* home = SDL_getenv("HOME");
        if (!home || !*home) {
            error = std::string("no per-user data folder: HOME is ") + (home ? "empty" : "not set");
            return {};
        }
        if (!fs::path(home).is_absolute()) {
            error = std::string("no per-user data folder: HOME (") + home + ") is not an absolute path";
            return {};
        }
        base = fs::path(home) / ".local" / "share";
    }
    const fs::path folder = base / "TrioTiles" / "TrioTiles";
    std::error_code ec;
    fs::create_directories(folder, ec);
    // is_directory writes `ec` only when creation reported no error, so a creation failure keeps
    // its own message.
    if (ec || !fs::is_directory(folder, ec)) {
        error = "cannot make the per-user data folder " + folder.string() + ": " +
                (ec ? ec.message() : std::string("not a folder"));
        return {};
    }
    return WithoutTrailingSlash(folder.string());
}

// Touches nothing on disk: the folder is made when the getter next runs.
void Application::persistentDataPath(std::string folder) {
    S().persistentOverride = WithoutTrailingSlash(std::move(folder));
    S().persistent.clear();
}

// Wraps greedily: once a line passes 60 characters, its last space becomes the line break. With
// the last space at index 55, the 61st character turns it into a break and the new line starts at
// 56, already holding five characters. A word with no space before it on its line is left whole,
// however long.
void Application::Alert(const std::string& message) {
    // SDL's box breaks lines only where the text does: wrap at spaces to keep it on a screen.
    constexpr std::size_t kWidth = 60;
    std::string wrapped;
    std::size_t lineStart = 0, lastSpace = std::string::npos;
    for (char c : message) {
        if (c == ' ') lastSpace = wrapped.size();
        wrapped += c;
        if (c == '\n') {
            lineStart = wrapped.size();
            lastSpace = std::string::npos;
        } else if (wrapped.size() - lineStart > kWidth && lastSpace != std::string::npos && lastSpace >= lineStart) {
            // Replacing the space rather than inserting a break keeps the text's length, so the
            // indices stay valid.
            wrapped[lastSpace] = '\n';
            lineStart = lastSpace + 1;
            lastSpace = std::string::npos;
        }
    }
    // SDL shows a message box before (and without) SDL_Init; with no display it fails at once.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Trio Tiles", wrapped.c_str(), nullptr) != 0)
        Log::Info(std::string("Application: no window for the message: ") + SDL_GetError());
}

const std::string& Application::dataPath() {
    State& s = S();
    if (s.data.empty()) {
        std::error_code ec;
        // Linux's link to the running program. If it cannot be read, the search gets an empty path
        // and answers "assets", relative to the working directory.
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        s.data = s.dataOverride.empty() ? FindDataPath(ec ? std::string() : exe.string()) : s.dataOverride;
    }
    return s.data;
}

std::string Application::FindDataPath(const std::string& executable) {
    if (executable.empty()) return "assets";
    std::error_code ec;
    const fs::path dir = fs::path(executable).parent_path();
    // The ".." is folded in the text alone, without following links: "/opt/game/bin" with
    // "../share/triotiles" gives "/opt/game/share/triotiles".
    const fs::path installed = (dir / TRIO_ASSETS_FROM_BINARY).lexically_normal();
    for (const fs::path& candidate : {installed, dir / "assets", dir.parent_path() / "assets"})
        if (fs::is_directory(candidate, ec)) return WithoutTrailingSlash(candidate.string());
    // A build tree leaves a marker at its top naming the source tree's assets; every program built
    // there (the game, its tests and tools) finds it above itself.
    for (fs::path up = dir; !up.empty(); up = up.parent_path()) {
        std::ifstream marker(up / kAssetsMarker);
        std::string folder;
        // A marker that is empty or names a folder that is gone does not end the search; the climb
        // goes on.
        if (marker && std::getline(marker, folder) && !folder.empty() && fs::is_directory(folder, ec))
            return WithoutTrailingSlash(folder);
        // The parent of "/" is "/" again, so without this the loop would never end. The root
        // itself is still looked at.
        if (up == up.root_path()) break;
    }
    // Where an installed game keeps them: the error that follows names the right place.
    return WithoutTrailingSlash(installed.string());
}

void Application::dataPath(std::string folder) {
    S().dataOverride = WithoutTrailingSlash(std::move(folder));
    S().data.clear();
}

const std::string& Application::version() {
    static const std::string v = TRIO_VERSION;
    return v;
}

bool Application::isHeadless() {
    return S().headless;
}
void Application::isHeadless(bool value) {
    S().headless = value;
}

int Application::targetFrameRate() {
    if (Runtime* rt = Runtime::TryGet()) return rt->targetFrameRate();
    return S().targetFrameRate;
}

// Stored even while an engine runs, so the getter still gives this value once there is none.
void Application::targetFrameRate(int fps) {
    S().targetFrameRate = fps;
    if (Runtime* rt = Runtime::TryGet()) rt->targetFrameRate(fps);
}

int Application::vSyncCount() {
    if (Runtime* rt = Runtime::TryGet()) return rt->vSyncCount();
    return S().vSyncCount;
}

void Application::vSyncCount(int count) {
    S().vSyncCount = count;
    if (Runtime* rt = Runtime::TryGet()) rt->vSyncCount(count);
}

// The address is checked before the headless test, so a headless run refuses the same addresses a
// real one does, and returns true for those it only logs.
bool Application::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Error("Application::OpenURL: refused '" + url + "': only http and https addresses open");
        return false;
    }
    if (S().headless) {
        Log::Info("Application::OpenURL (headless, not opened): " + url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error("Application::OpenURL: could not open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void Application::Quit() {
    if (Runtime* rt = Runtime::TryGet())
        rt->Quit();
    else
        Log::Warning("Application::Quit: no engine is running");
}

}  // namespace Engine
