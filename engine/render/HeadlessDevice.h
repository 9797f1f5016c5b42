#pragma once

#include <memory>

#include "engine/render/SdlRenderDevice.h"

struct SDL_Surface;

namespace Engine {

// Draws with SDL's software renderer into an off-screen RGBA surface; the screen is the whole
// surface. Needs no display: SDL's video, if started for it, runs on the dummy driver.
class HeadlessDevice final : public SdlRenderDevice {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    // Null, logged, when the surface or the renderer cannot be made.
    static std::unique_ptr<HeadlessDevice> Create(int width = kDefaultWidth, int height = kDefaultHeight);
    ~HeadlessDevice() override;

    Vector2Int outputSize() const override;
    void Present() override;
    // The surface as it stands: the last presented frame when called between Present and the
    // next frame's drawing.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    bool SavePNG(const std::string& path) override;

protected:
    SDL_Surface* softwareSurface() override { return _surface; }

private:
    explicit HeadlessDevice(SDL_Surface* surface);

    SDL_Surface* _surface;
};

}  // namespace Engine
