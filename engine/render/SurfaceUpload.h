#pragma once

#include <memory>
#include <string>

struct SDL_Surface;

namespace Engine {

class RenderDevice;
class Texture;

// Hands an SDL surface of any format to a device as RGBA8 pixels.
class SurfaceUpload {
public:
    // Null when the surface cannot be converted or the device refuses it. Does not free `surface`.
    static std::shared_ptr<Texture> ToTexture(RenderDevice& device, SDL_Surface* surface, std::string source);
};

}  // namespace Engine
