#pragma once

#include <string>

struct SDL_Surface;

namespace Engine {

// Writes a surface as a PNG file, checking every step: the PNG is made in memory and then
// written whole, so a full disk or a failing device is reported instead of leaving a truncated
// file behind a success.
class PngFile {
public:
    static bool Save(SDL_Surface* surface, const std::string& path, std::string& error);
};

}  // namespace Engine
