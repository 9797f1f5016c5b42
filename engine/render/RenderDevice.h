#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2Int.h"

namespace Engine {

class DrawList;
class Texture;

// The drawing back end: a window (accelerated SDL renderer) or headless (software renderer on an
// off-screen surface). The game sees only the letterboxed portrait area of the output, the
// "screen": its size in pixels is screenSize(), and viewports are given in screen pixels with
// the origin at the bottom-left.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    virtual Vector2Int screenSize() const = 0;
    // The screen's place in the output (window pixels, origin top-left), for mapping input.
    virtual Rect screenRectInOutput() const = 0;
    virtual float dpiScale() const { return 1.0f; }

    // Starts a frame: the whole output is cleared (the letterbox bars get `barColor`).
    virtual void BeginFrame(Color barColor) = 0;
    // Fills a viewport of the screen with a colour.
    virtual void Clear(const Rect& viewport, Color color) = 0;
    // Draws the list: positions go through `viewProjection` to clip space, then into `viewport`.
    virtual void Draw(const Matrix4x4& viewProjection, const Rect& viewport, const DrawList& list) = 0;
    virtual void Present() = 0;

    // The last presented frame (the screen area), as RGBA8 rows from the top.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
    virtual bool SavePNG(const std::string& path) = 0;

    // Makes a texture from RGBA8 pixels (rows from the top).
    virtual std::shared_ptr<Texture> CreateTexture(int width, int height, const uint8_t* rgba,
                                                   std::string source) = 0;
    // Overwrites a rectangle of a texture this device made (rows from the top, `pitch` bytes
    // apart). False when the device cannot: then textures are never shared between images.
    // `unused`: no texel of the rectangle was ever written or drawn (an atlas page's free room),
    // so what the device keeps of the texture's other regions (tinted copies) stays good.
    virtual bool UpdateTexture(Texture& /*texture*/, int /*x*/, int /*y*/, int /*width*/, int /*height*/,
                               const uint8_t* /*rgba*/, int /*pitch*/, bool /*unused*/ = false) {
        return false;
    }
};

}  // namespace Engine
