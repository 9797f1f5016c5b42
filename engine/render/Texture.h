#pragma once

#include <memory>
#include <string>

namespace Engine {

// Pixels on the render device. Made by the device's texture loading (or a font raster);
// shared by the sprites cut from it.
class Texture {
public:
    virtual ~Texture() = default;
    int width() const { return _width; }
    int height() const { return _height; }
    // Where it came from (path, and size for rasterised SVG); for logs and caches.
    const std::string& source() const { return _source; }

protected:
    Texture(int width, int height, std::string source)
        : _width(width), _height(height), _source(std::move(source)) {}

private:
    int _width;
    int _height;
    std::string _source;
};

}  // namespace Engine
