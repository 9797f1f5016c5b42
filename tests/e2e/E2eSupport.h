#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/math/Color.h"

namespace E2e {

// A scratch folder for one test's files, removed afterwards.
class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/triotiles-e2e-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string File(const std::string& name) const { return path + "/" + name; }
    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(File(name)) << text;
        return File(name);
    }
    std::string path;
};

// The command line that starts one of our programs: through the emulator in a cross build, whose
// programs this machine cannot run by itself.
inline std::string Program(const std::string& path) {
#ifdef TRIO_APP_LAUNCHER
    const std::string launcher = TRIO_APP_LAUNCHER;
#else
    const std::string launcher;
#endif
    return (launcher.empty() ? "" : launcher + " ") + "'" + path + "'";
}

#ifdef TRIO_APP_PATH
// Runs the game headless with a deterministic clock; returns its exit code. The scripted ad
// network stands in unless `args` asks for another (a first run's consent popup would cover every
// scene).
inline int RunApp(const std::string& args, const TempDir& dir) {
    std::string cmd = Program(TRIO_APP_PATH) + " --headless --fixed-dt 0.016666 --data-dir '" + dir.path +
                      "/data' --ads test " + args + " >'" + dir.path + "/out.log' 2>&1";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif

// Runs a command line in `dir`, its output in out.log; returns its exit code.
inline int Run(const std::string& command, const TempDir& dir) {
    int status = std::system((command + " >'" + dir.path + "/out.log' 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string OutputOf(const TempDir& dir) {
    std::ifstream in(dir.File("out.log"));
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The colour of a pixel of a PNG, x and y from the top-left.
inline std::optional<Engine::Color> PixelAt(const std::string& png, int x, int y) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba || x < 0 || y < 0 || x >= rgba->w || y >= rgba->h) {
        if (rgba) SDL_FreeSurface(rgba);
        return std::nullopt;
    }
    const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    Engine::Color c = Engine::Color::FromRGBA8(p[0], p[1], p[2], p[3]);
    SDL_FreeSurface(rgba);
    return c;
}

// A PNG read once, for tests that look at many of its pixels.
class Png {
public:
    explicit Png(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) return;
        _surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    ~Png() {
        if (_surface) SDL_FreeSurface(_surface);
    }
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;

    bool loaded() const { return _surface != nullptr; }
    std::optional<Engine::Color> At(int x, int y) const {
        if (!_surface || x < 0 || y < 0 || x >= _surface->w || y >= _surface->h) return std::nullopt;
        const auto* p = static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch + x * 4;
        return Engine::Color::FromRGBA8(p[0], p[1], p[2], p[3]);
    }

private:
    SDL_Surface* _surface = nullptr;
};

inline bool Near(Engine::Color a, Engine::Color b, float tolerance = 0.08f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace E2e
