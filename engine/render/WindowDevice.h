#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/SdlRenderDevice.h"
#include "engine/render/WindowPlacement.h"

struct SDL_Rect;
struct SDL_Window;

namespace Engine {

// Draws into a resizable, high-DPI aware SDL window with an accelerated renderer (software when
// there is none). The game's screen is the letterboxed portrait part of the window's output.
// F11 and Alt+Enter (through the event pump) toggle desktop-size full screen, letterboxed the same
// way. With a placement file the window opens where it was last closed, when that still fits a
// display, and goes back to full screen if it was.
class WindowDevice final : public SdlRenderDevice {
public:
    // Auto takes the accelerated renderer unless the GL driver behind it is a software
    // rasteriser (llvmpipe, softpipe, swrast): SDL's own software renderer is then cheaper and
    // starts no driver threads.
    enum class Renderer { Auto, Software, Accelerated };

    struct Options {
        // Window size in window coordinates (points on high-DPI displays); 0 x 0: the default
        // size, shrunk with its shape to fit the display's usable area. A size given here wins
        // over the remembered one.
        int width = 0;
        int height = 0;
        bool vsync = true;
        Renderer renderer = Renderer::Auto;
        std::string title = "Trio Tiles";
        std::string placementFile;  // where the window's place is remembered; empty: nowhere
    };

    // The first window's size before it is fitted to the display.
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    // The aspects (width / height) the screen may take: tall phones to tablets.
    static constexpr float kMinAspect = 9.0f / 19.5f;
    static constexpr float kMaxAspect = 3.0f / 4.0f;

    // Null, logged, when SDL's video, the window or a renderer cannot be had.
    static std::unique_ptr<WindowDevice> Create(const Options& options);
    static std::unique_ptr<WindowDevice> Create() { return Create(Options{}); }
    ~WindowDevice() override;

    // The screen inside an output of the given size: the whole output when its aspect lies in
    // kMinAspect..kMaxAspect, else the largest centred rectangle of the nearer bound. Whole
    // pixels, origin top-left; empty for an empty output.
    static Rect LetterboxRect(Vector2Int output);
    // Whether a GL renderer string names a software rasteriser.
    static bool IsSoftwareRasterizer(const std::string& glRenderer);
    // Whether a key press (SDL key code and modifiers) is the full-screen switch: F11, or Enter
    // with Alt.
    static bool IsFullscreenKey(int sdlKeycode, unsigned sdlModifiers);
    // The usable areas of every display.
    static std::vector<WindowPlacement::Area> UsableAreas();

    // Desktop-size full screen on or off; the windowed place comes back when it goes off.
    bool fullscreen() const { return _fullscreen; }
    void fullscreen(bool on);
    void ToggleFullscreen() { fullscreen(!_fullscreen); }
    // The windowed place and size (the one before full screen while full screen), and the state.
    WindowPlacement placement() const;

    SDL_Window* window() const { return _window; }
    Vector2Int windowSize() const { return _windowSize; }
    void windowSize(Vector2Int size);
    Vector2Int outputSize() const override { return _outputSize; }
    float dpiScale() const override;
    float dpi() const override;
    bool accelerated() const { return _accelerated; }
    bool vsync() const { return _vsync; }
    void vsync(bool on);
    // ReadPixels and SavePNG work from a copy of each presented frame, kept only while this is on
    // (reading back from the GPU costs time every frame).
    bool keepFrameCopy() const { return _keepFrameCopy; }
    void keepFrameCopy(bool on);

    // The window's icon from an image file (PNG, or SVG at its own size); false, logged, when it
    // does not load.
    bool SetIcon(const std::string& file);

    void OutputResized() override;
    void BeginFrame(Color barColor) override;
    void Present() override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    bool SavePNG(const std::string& path) override;

protected:
    SDL_Surface* softwareSurface() override;

private:
    WindowDevice(SDL_Window* window, bool vsync, Renderer choice);
    // Shrinks a default-sized window whose frame pushes it past the usable area, and centres it;
    // false while the window manager has not told the frame yet.
    bool FitFrameToDisplay();

    SDL_Window* _window;
    std::string _placementFile;
    WindowPlacement _windowed;  // the windowed place kept while full screen
    bool _fullscreen = false;
    int _fitFrames = 0;  // frames left to wait for the window frame's size, to fit the first window
    // A place asked for (window coordinates of the client area) that the window manager may have
    // taken for the frame's: put right once the frame is known, for at most this many frames.
    Vector2Int _wantedPosition;
    int _placeFrames = 0;
    void SettlePosition();
    Vector2Int _windowSize;
    Vector2Int _outputSize;
    bool _accelerated = false;
    bool _vsync = false;
    bool _keepFrameCopy = false;
    std::vector<SDL_Rect> _presentRects;
    std::vector<uint8_t> _frame;
    int _frameWidth = 0;
    int _frameHeight = 0;
};

}  // namespace Engine
