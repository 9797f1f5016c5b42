#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SoftwareBlit.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

// A texture living on one SDL renderer, drawn with alpha blending.
class SdlTexture final : public Texture {
public:
    // Shared by a device and its textures. SDL frees a renderer's textures with it, so a texture
    // that outlives its device must not free its handle again: the device clears `renderer`.
    struct Owner {
        SDL_Renderer* renderer = nullptr;
        // Textures keep a copy of their texels, premultiplied in this layout, which the software
        // device draws from directly.
        bool keepTexels = false;
        SoftwareBlit::Layout layout;
    };

    // The largest side accepted; bigger requests are refused rather than exhausting memory.
    static constexpr int kMaxSide = 16384;

    // Takes over `texture`, which belongs to `owner`'s renderer.
    SdlTexture(std::shared_ptr<Owner> owner, SDL_Texture* texture, int width, int height, std::string source);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    // Makes a texture from RGBA8 pixels (rows from the top, `pitch` bytes apart); null, logged, on
    // failure.
    static std::shared_ptr<SdlTexture> Create(const std::shared_ptr<Owner>& owner, int width, int height,
                                              const void* rgba, int pitch, std::string source);

    // Null once the device that made it is gone. A texture that keeps its texels gets its SDL
    // texture only when SDL first has to draw it (the software device draws most quads itself).
    SDL_Texture* handle() const;
    // Frees the SDL texture of a texture that keeps its texels when SDL has not drawn it since
    // `idleSince` (seconds of real time, as Time reads it); handle() makes it again when needed.
    // Whether it freed one.
    bool ReleaseIdleHandle(double idleSince);
    // The SDL texture if it has been made.
    SDL_Texture* madeHandle() const { return _owner->renderer ? _texture : nullptr; }
    // Whether it can still be drawn: its device lives and it has pixels.
    bool alive() const { return _owner->renderer && (_texture || !_texels.empty()); }
    const Owner* owner() const { return _owner.get(); }
    // The copy of the texels (see Owner), rows from the top; null unless the owner keeps them.
    const uint32_t* texels() const { return _texels.empty() ? nullptr : _texels.data(); }
    // Writes a rectangle into the copy (when there is one), as SDL_UpdateTexture does to the texture.
    // `sameVersion`: the rectangle was never drawn, so what was drawn of the texture is unchanged.
    void CopyTexels(int x, int y, int width, int height, const void* rgba, int pitch,
                    bool sameVersion = false);
    // Tells this texture's texels apart from every other's and from their own earlier content:
    // a number no other texture has had, and how many times the copy was written.
    uint64_t serial() const { return _serial; }
    uint32_t version() const { return _version; }

private:
    static SDL_Texture* Make(SDL_Renderer* renderer, int width, int height, const void* rgba, int pitch,
                             const std::string& source);

    std::shared_ptr<Owner> _owner;
    mutable SDL_Texture* _texture;
    mutable double _handleUsedAt = 0;
    std::vector<uint32_t> _texels;
    uint64_t _serial;
    uint32_t _version = 0;
};

}  // namespace Engine
