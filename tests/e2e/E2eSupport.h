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

// Runs the game headless with a deterministic clock; returns its exit code.
inline int RunApp(const std::string& args, const TempDir& dir) {
    std::string cmd = std::string("'") + TRIO_APP_PATH + "' --headless --fixed-dt 0.016666 --data-dir '" + dir.path +
                      "/data' " + args + " >'" + dir.path + "/out.log' 2>&1";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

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

inline bool Near(Engine::Color a, Engine::Color b, float tolerance = 0.08f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace E2e
