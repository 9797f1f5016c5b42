/*
 * Renders frames into a 32-bit surface in memory and hands them out as raw pixels or as a PNG.
 * Create builds the surface, the constructor puts a software renderer over it, and the base class
 * draws through that renderer. ReadPixels and SavePNG both call SettleFrame and flush SDL's queue
 * before they touch the surface, so neither depends on Present having run.
 */
#include "engine/render/HeadlessDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/SdlContext.h"
#include "engine/render/PngFile.h"

namespace Engine {

std::unique_ptr<HeadlessDevice> HeadlessDevice::Create(int width, int height) {
    if (width <= 0 || height <= 0 || width > SdlTexture::kMaxSide || height > SdlTexture::kMaxSide) {
        Log::Error("HeadlessDevice: bad size " + std::to_string(width) + " x " + std::to_string(height));
        return nullptr;
    }
    // The event queue is all the headless device needs from SDL; video comes along when it can.
    if (!SdlContext::InitVideo(true)) SdlContext::InitEvents();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(std::string("HeadlessDevice: cannot make the surface: ") + SDL_GetError());
        return nullptr;
    }
    // The device owns the surface from here on, so the early return below frees it through the
    // destructor.
    std::unique_ptr<HeadlessDevice> device(new HeadlessDevice(surface));
    if (!device->renderer()) return nullptr;
    return device;
}

HeadlessDevice::HeadlessDevice(SDL_Surface* surface) : _surface(surface) {
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error(std::string("HeadlessDevice: cannot make the software renderer: ") + SDL_GetError());
        return;
    }
    // Attach comes last: it calls softwareSurface(), which needs _surface set, and makes this the
    // current device, whose screen size others may then ask for.
    screenRect({0, 0, static_cast<float>(surface->w), static_cast<float>(surface->h)});
    Attach(renderer);
}

HeadlessDevice::~HeadlessDevice() {
    // The renderer draws into the surface, so it has to go first. The base destructor calls Detach
    // again and finds nothing left to release.
    Detach();
    SDL_FreeSurface(_surface);
}

Vector2Int HeadlessDevice::outputSize() const {
    return {_surface->w, _surface->h};
}

void HeadlessDevice::Present() {
    SettleFrame();
    if (SDL_Renderer* r = renderer()) SDL_RenderPresent(r);
}

bool HeadlessDevice::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!renderer()) return false;
    // Queued drawing lands in the surface at Present; flush in case the caller skipped it.
    SettleFrame();
    SDL_RenderFlush(renderer());
    width = _surface->w;
    height = _surface->h;
    // Output rows are packed while the surface's rows stand pitch bytes apart, hence the copy row
    // by row; at width 1080 a row is 4320 bytes.
    const size_t row = static_cast<size_t>(width) * 4;
    rgba.resize(row * height);
    if (SDL_MUSTLOCK(_surface)) SDL_LockSurface(_surface);
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + row * y,
                    static_cast<const uint8_t*>(_surface->pixels) + _surface->pitch * y, row);
    if (SDL_MUSTLOCK(_surface)) SDL_UnlockSurface(_surface);
    return true;
}

bool HeadlessDevice::SavePNG(const std::string& path) {
    if (!renderer()) return false;
    SettleFrame();
    SDL_RenderFlush(renderer());
    std::string error;
    if (!PngFile::Save(_surface, path, error)) {
        Log::Error("HeadlessDevice: cannot save the frame: " + error);
        return false;
    }
    return true;
}

}  // namespace Engine
