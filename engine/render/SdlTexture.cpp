/*
 * Holds pixels as an SDL texture, as a premultiplied copy in memory, or as both. Create checks its
 * input, then either uploads at once or, when the owner keeps texels, only fills the copy through
 * CopyTexels. For such a texture handle() turns the copy back into straight alpha and uploads it
 * on demand, and ReleaseIdleHandle can drop that upload because the copy remains. The device and
 * its textures share one Owner, whose null renderer means no SDL handle may be touched any more.
 */
#include "engine/render/SdlTexture.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {

uint64_t NextSerial() {
    // Counting starts at 1, so the zero serial of an unused TintCache slot matches no texture.
    static uint64_t s_next = 0;
    return ++s_next;
}

}  // namespace

SdlTexture::SdlTexture(std::shared_ptr<Owner> owner, SDL_Texture* texture, int width, int height,
                       std::string source)
    : Texture(width, height, std::move(source)),
      _owner(std::move(owner)),
      _texture(texture),
      _serial(NextSerial()) {
    // An empty copy is how the other methods recognise a texture that cannot be rebuilt from
    // memory.
    if (_owner->keepTexels) _texels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
}

void SdlTexture::CopyTexels(int x, int y, int width, int height, const void* rgba, int pitch,
                            bool sameVersion) {
    // A rectangle that sticks out is dropped whole, not clipped.
    if (_texels.empty() || x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > this->width() ||
        y + height > this->height())
        return;
    // The version is part of TintCache's key, so raising it makes tinted copies of the old content
    // miss.
    if (!sameVersion) ++_version;
    const auto* in = static_cast<const uint8_t*>(rgba);
    // Rows are converted one at a time because the input's are pitch bytes apart, while the copy
    // is packed at width() texels a row.
    for (int row = 0; row < height; ++row)
        SoftwareBlit::Convert(_owner->layout, in + static_cast<size_t>(row) * static_cast<size_t>(pitch),
                              width,
                              &_texels[static_cast<size_t>(y + row) * static_cast<size_t>(this->width()) +
                                       static_cast<size_t>(x)]);
}

SdlTexture::~SdlTexture() {
    if (_owner->renderer && _texture) SDL_DestroyTexture(_texture);
}

SDL_Texture* SdlTexture::Make(SDL_Renderer* renderer, int width, int height, const void* rgba, int pitch,
                              const std::string& source) {
    // RGBA32 means the bytes r, g, b, a in memory on any endianness, the order handle() writes
    // too.
    SDL_Texture* tex =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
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
    // This mode multiplies colour by alpha itself, so the pixels uploaded must be straight, not
    // premultiplied.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return tex;
}

namespace {

// Straight colour from premultiplied, [alpha][colour]: a table instead of three divisions a texel,
// since an atlas page is a million texels and SDL may first need it in the middle of a frame.
const uint8_t* StraightTable() {
    static const std::vector<uint8_t> table = [] {
        std::vector<uint8_t> t(256 * 256, 0);
        // Alpha 0 is left out to avoid dividing by zero, and its row stays 0. Adding a / 2 rounds
        // to nearest: colour 64 at alpha 128 gives 16384 / 128 = 128. The cap holds colours above
        // their alpha at 255.
        for (uint32_t a = 1; a < 256; ++a)
            for (uint32_t c = 0; c < 256; ++c)
                t[a * 256 + c] = static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a));
        return t;
    }();
    return table.data();
}

}  // namespace

bool SdlTexture::ReleaseIdleHandle(double idleSince) {
    // Without the copy a freed texture could not be made again, so it is kept.
    if (!_owner->renderer || !_texture || _texels.empty() || _handleUsedAt > idleSince) return false;
    SDL_DestroyTexture(_texture);
    _texture = nullptr;
    return true;
}

SDL_Texture* SdlTexture::handle() const {
    if (!_owner->renderer) return nullptr;
    // Each request counts as a use, which keeps ReleaseIdleHandle from freeing a texture still
    // being drawn.
    _handleUsedAt = Time::realtimeSinceStartupAsDouble();
    if (_texture || _texels.empty()) return _texture;
    // Straight alpha again from the premultiplied copy.
    const SoftwareBlit::Layout& l = _owner->layout;
    const uint8_t* straight = StraightTable();
    // Zeroed by the system (fresh pages cost nothing until written): clear texels, most of an
    // atlas page, are skipped.
    std::unique_ptr<uint8_t, void (*)(void*)> rgba(static_cast<uint8_t*>(std::calloc(_texels.size(), 4)),
                                                   std::free);
    if (!rgba) {
        Log::Error("SdlTexture: no memory to make '" + source() + "'");
        return nullptr;
    }
    uint8_t* out = rgba.get();
    for (const uint32_t p : _texels) {
        if (p != 0) {
            const uint32_t a = (p >> l.a) & 255;
            const uint8_t* row = straight + a * 256;
            out[0] = row[(p >> l.r) & 255];
            out[1] = row[(p >> l.g) & 255];
            out[2] = row[(p >> l.b) & 255];
            out[3] = static_cast<uint8_t>(a);
        }
        out += 4;
    }
    // If this fails, _texture stays null and the next call tries again.
    _texture = Make(_owner->renderer, width(), height(), rgba.get(), width() * 4, source());
    return _texture;
}

std::shared_ptr<SdlTexture> SdlTexture::Create(const std::shared_ptr<Owner>& owner, int width, int height,
                                               const void* rgba, int pitch, std::string source) {
    if (!owner || !owner->renderer) {
        Log::Error("SdlTexture: no renderer for '" + source + "'");
        return nullptr;
    }
    // The sides are checked before the pitch, so width * 4 cannot overflow there.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || !rgba || pitch < width * 4) {
        Log::Error("SdlTexture: bad pixels for '" + source + "' (" + std::to_string(width) + " x " +
                   std::to_string(height) + ")");
        return nullptr;
    }
    // The software device keeps texels of its own and draws from them.
    SDL_Texture* tex = nullptr;
    if (!owner->keepTexels && !(tex = Make(owner->renderer, width, height, rgba, pitch, source)))
        return nullptr;
    auto texture = std::make_shared<SdlTexture>(owner, tex, width, height, std::move(source));
    texture->CopyTexels(0, 0, width, height, rgba, pitch);
    return texture;
}

}  // namespace Engine
