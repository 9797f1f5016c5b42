/*
 * Converts a surface to RGBA bytes, closes up its rows if needed and has the device make a texture
 * of them.
 */
#include "engine/render/SurfaceUpload.h"

#include <SDL.h>

#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"

namespace Engine {

std::shared_ptr<Texture> SurfaceUpload::ToTexture(RenderDevice& device, SDL_Surface* surface,
                                                  std::string source) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        Log::Error("SurfaceUpload: cannot convert '" + source + "' to RGBA: " + SDL_GetError());
        return nullptr;
    }
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    std::vector<uint8_t> packed;
    // Surface rows may end in padding, while CreateTexture is given no pitch, so padded rows are
    // first copied together without gaps.
    if (static_cast<size_t>(rgba->pitch) != row) {
        packed.resize(row * rgba->h);
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(packed.data() + row * y, pixels + static_cast<size_t>(rgba->pitch) * y, row);
        pixels = packed.data();
    }
    auto texture = device.CreateTexture(rgba->w, rgba->h, pixels, std::move(source));
    // Freed only after the texture is made, because pixels points into this surface when no
    // packing was needed.
    SDL_FreeSurface(rgba);
    return texture;
}

}  // namespace Engine
