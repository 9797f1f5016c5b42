#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/math/Vector2.h"

namespace Engine {

class RenderDevice;
class Sprite;
class Texture;

// Loads image files into textures of one device: PNG (and the other formats SDL2_image reads) as
// they are, SVG rasterised at the pixel size asked for. Textures are cached by path and size.
// Each device owns one; current() is the current device's (see SdlRenderDevice::current()).
class TextureLoader {
public:
    // The largest side an SVG may be rasterised at.
    static constexpr int kMaxSvgSide = 8192;
    // Our art is a few kilobytes of SVG and no image needs more pixels than this; larger files
    // are refused before decoding, which could stall start-up or ask for gigabytes.
    static constexpr std::size_t kMaxSvgBytes = 256u << 10;
    static constexpr std::size_t kMaxImageBytes = 32u << 20;
    static constexpr long long kMaxPixels = 4096LL * 4096;

    explicit TextureLoader(RenderDevice& device) : _device(device) {}

    // The current device's loader; null when no device exists.
    static TextureLoader* current();

    // `fullPath` is opened as given. For SVG, width and height are the pixel size (0 and 0: the
    // drawing's own size; one of them 0: that side follows the aspect); other formats ignore them.
    // A missing or unreadable file logs one error with the path and the reason, and gives null.
    std::shared_ptr<Texture> Load(const std::string& fullPath, int width = 0, int height = 0);
    // The whole texture as a sprite; null when the texture cannot be loaded.
    std::shared_ptr<Sprite> LoadSprite(const std::string& fullPath, float pixelsPerUnit,
                                       Vector2 normalizedPivot, int pixelWidth = 0, int pixelHeight = 0);

    int cachedCount() const { return static_cast<int>(_cache.size()); }
    void Clear() { _cache.clear(); }

    static bool IsSvgPath(const std::string& path);

private:
    RenderDevice& _device;
    std::map<std::tuple<std::string, int, int>, std::shared_ptr<Texture>> _cache;
};

}  // namespace Engine
