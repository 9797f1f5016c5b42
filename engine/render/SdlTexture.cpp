#include "engine/render/SdlTexture.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace Engine {

namespace {

uint64_t NextSerial() {
    static uint64_t s_next = 0;
    return ++s_next;
}

}  // namespace

SdlTexture::SdlTexture(std::shared_ptr<Owner> owner, SDL_Texture* texture, int width, int height,
                       std::string source)
    : Texture(width, height, std::move(source)), _owner(std::move(owner)), _texture(texture), _serial(NextSerial()) {
    if (_owner->keepTexels) _texels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
}

void SdlTexture::CopyTexels(int x, int y, int width, int height, const void* rgba, int pitch) {
    if (_texels.empty() || x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > this->width() ||
        y + height > this->height())
        return;
    ++_version;
    const auto* in = static_cast<const uint8_t*>(rgba);
    for (int row = 0; row < height; ++row)
        SoftwareBlit::Convert(_owner->layout, in + static_cast<size_t>(row) * static_cast<size_t>(pitch), width,
                              &_texels[static_cast<size_t>(y + row) * static_cast<size_t>(this->width()) +
                                       static_cast<size_t>(x)]);
}

SdlTexture::~SdlTexture() {
    if (_owner->renderer && _texture) SDL_DestroyTexture(_texture);
}

std::shared_ptr<SdlTexture> SdlTexture::Create(const std::shared_ptr<Owner>& owner, int width, int height,
                                               const void* rgba, int pitch, std::string source) {
    if (!owner || !owner->renderer) {
        Log::Error("SdlTexture: no renderer for '" + source + "'");
        return nullptr;
    }
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || !rgba || pitch < width * 4) {
        Log::Error("SdlTexture: bad pixels for '" + source + "' (" + std::to_string(width) + " x " +
                   std::to_string(height) + ")");
        return nullptr;
    }
    SDL_Texture* tex =
        SDL_CreateTexture(owner->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!tex) {
        Log::Error("SdlTexture: cannot make '" + source + "' (" + std::to_string(width) + " x " +
                   std::to_string(height) + "): " + SDL_GetError());
        return nullptr;
    }
    if (SDL_UpdateTexture(tex, nullptr, rgba, pitch) != 0) {
        Log::Error("SdlTexture: cannot fill '" + source + "': " + SDL_GetError());
        SDL_DestroyTexture(tex);
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    auto texture = std::make_shared<SdlTexture>(owner, tex, width, height, std::move(source));
    texture->CopyTexels(0, 0, width, height, rgba, pitch);
    return texture;
}

}  // namespace Engine
