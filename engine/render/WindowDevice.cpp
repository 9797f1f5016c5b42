/*
 * Opens the game's window, picks a hardware or software SDL renderer for it and shows finished
 * frames. Create settles the size and place, and the constructor makes the renderer; a device left
 * without one is discarded. A frame then goes through BeginFrame, which retries pending placement
 * and refreshes the sizes by OutputResized, and ends in Present. _fitFrames and _placeFrames count
 * down the retries for what the window manager may do late, and a change of full screen cancels or
 * restarts them. ReadPixels and SavePNG work from the copy that Present stores in _frame, not from
 * the live window.
 */
#include "engine/render/WindowDevice.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/SdlContext.h"
#include "engine/render/PngFile.h"

namespace Engine {

// Cuts the output down to the allowed range of shapes and centres the result, leaving bars at the
// sides or at top and bottom. An output without area gives an empty rectangle, which OutputResized
// takes as a sign to keep the old screen.
Rect WindowDevice::LetterboxRect(Vector2Int output) {
    if (output.x <= 0 || output.y <= 0) return {};
    const float w = static_cast<float>(output.x), h = static_cast<float>(output.y);
    const float aspect = w / h;
    if (aspect > kMaxAspect) {
        // If the limit were 2, a 2500 x 1000 output would give a width of 2000 at x = 250. The min
        // stops rounding from making the screen wider than the output.
        float width = std::min(w, std::round(h * kMaxAspect));
        // Rounding down keeps the edge on a whole pixel; with 5 spare pixels, 2 go to the left and
        // 3 to the right.
        float x = std::floor((w - width) / 2);
        return {x, 0, width, h};
    }
    if (aspect < kMinAspect) {
        float height = std::min(h, std::round(w / kMinAspect));
        float y = std::floor((h - height) / 2);
        return {0, y, w, height};
    }
    return {0, 0, w, h};
}

namespace {

// The variable is lowered before an exact comparison, so `values` must be in lower case. An unset
// variable matches nothing.
bool EnvIs(const char* name, std::initializer_list<const char*> values) {
    const char* v = std::getenv(name);
    if (!v) return false;
    std::string value = v;
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Whether the display can only give GL through a software rasteriser, told without loading GL:
// Mesa asked for software, or an X server with no direct rendering at all (Xvfb, Xvnc). A GPU
// driver on X brings DRI3, DRI2 or NVIDIA's own GLX.
bool DisplayHasNoGpu(SDL_Window* window) {
    if (EnvIs("LIBGL_ALWAYS_SOFTWARE", {"1", "true", "yes"})) return true;
    if (EnvIs("GALLIUM_DRIVER", {"llvmpipe", "softpipe", "swr"})) return true;
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL checks this version before filling the structure, so it must be set ahead of the call.
    SDL_VERSION(&info.version);
    // Away from X11 nothing can be told this way, so a GPU is assumed and the renderer's own name
    // decides later.
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    // SDL has libX11 loaded already; borrow its XQueryExtension rather than link our own.
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    // RTLD_NOLOAD gives null when the library is not loaded yet, rather than loading it.
    if (!x11) return false;
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<QueryExtension>(dlsym(x11, "XQueryExtension"));
    // Stays true if the symbol cannot be found: without an answer, the hardware path is tried.
    bool direct = true;
    if (query) {
        int opcode = 0, event = 0, error = 0;
        direct = false;
        for (const char* extension : {"DRI3", "DRI2", "NV-GLX"})
            if (query(info.info.x11.display, extension, &opcode, &event, &error)) direct = true;
    }
    // Gives back the reference dlopen added; SDL's own use keeps the library loaded.
    dlclose(x11);
    return !direct;
#else
    (void)window;
    return false;
#endif
}

// The GL renderer string behind an SDL renderer that draws with GL; empty for any other.
std::string GlRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
    std::string name = info.name;
    // A prefix test, so that "opengles2" is accepted along with "opengl".
    if (name.rfind("opengl", 0) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned);
    // glGetString answers for the current GL context, so this belongs right after the renderer is
    // made, while its context is current.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

// Looks for the names anywhere in the string, ignoring case, because drivers add versions and
// other details around them. An empty name gives false, so a renderer that does not use GL is
// kept.
bool WindowDevice::IsSoftwareRasterizer(const std::string& glRenderer) {
    std::string lower = glRenderer;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

// F11 counts with whatever modifiers are down; Enter, on the main keys or the keypad, needs either
// Alt key.
bool WindowDevice::IsFullscreenKey(int sdlKeycode, unsigned sdlModifiers) {
    if (sdlKeycode == SDLK_F11) return true;
    return (sdlKeycode == SDLK_RETURN || sdlKeycode == SDLK_KP_ENTER) && (sdlModifiers & KMOD_ALT) != 0;
}

// Falls back to a display's full bounds when its usable part is unknown, and leaves out a display
// that gives neither. If SDL reports an error instead of a count, the loop does not run and the
// list is empty.
std::vector<WindowPlacement::Area> WindowDevice::UsableAreas() {
    std::vector<WindowPlacement::Area> areas;
    const int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0)
            areas.push_back({r.x, r.y, r.w, r.h});
    }
    return areas;
}

std::unique_ptr<WindowDevice> WindowDevice::Create(const Options& options) {
    // 0 x 0 asks for the default size. One side alone, such as 800 x 0, counts as given and is
    // then refused.
    const bool sizeGiven = options.width != 0 || options.height != 0;
    if (sizeGiven && (options.width <= 0 || options.height <= 0)) {
        Log::Error("WindowDevice: bad window size " + std::to_string(options.width) + " x " +
                   std::to_string(options.height));
        return nullptr;
    }
    if (!SdlContext::InitVideo(false)) return nullptr;

    // The remembered place, while it still fits a display (a monitor may have gone since).
    std::optional<WindowPlacement> remembered;
    if (!options.placementFile.empty()) remembered = WindowPlacement::Read(options.placementFile);
    const auto areas = UsableAreas();
    // A size given by the caller outranks the remembered place.
    const bool restore = remembered && !sizeGiven && remembered->FitsIn(areas);
    if (remembered && !sizeGiven && !restore)
        Log::Info("WindowDevice: the remembered window place no longer fits a display; opening at the default");

    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    Vector2Int size{options.width, options.height};
    if (restore) {
        x = remembered->x;
        y = remembered->y;
        size = {remembered->width, remembered->height};
    } else if (!sizeGiven) {
        // The primary display's usable area, frame not known yet: FitFrameToDisplay corrects.
        Vector2Int room{kDefaultWidth, kDefaultHeight};
        if (!areas.empty()) room = {areas.front().width, areas.front().height};
        size = WindowPlacement::FitShape({kDefaultWidth, kDefaultHeight}, room);
    }
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), x, y, size.x, size.y,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Error(std::string("WindowDevice: cannot open the window: ") + SDL_GetError());
        return nullptr;
    }
    // The device owns the window from here, so the early return below also closes it.
    // _placementFile is still empty at that point, so a failed start does not overwrite the saved
    // place.
    std::unique_ptr<WindowDevice> device(new WindowDevice(window, options.vsync, options.renderer));
    if (!device->renderer()) return nullptr;
    device->_placementFile = options.placementFile;
    if (restore) {
        device->_wantedPosition = {remembered->x, remembered->y};
        // SettlePosition then has up to 120 frames to get the window to the remembered spot.
        device->_placeFrames = 120;
    }
    // The window manager tells the frame's size some time after the window shows: until then the
    // first frames try again.
    if (!restore && !sizeGiven && !device->FitFrameToDisplay()) device->_fitFrames = 120;
    // Comes last because turning full screen on records the current window as the place to return
    // to. It applies even when the remembered place itself no longer fits.
    if (remembered && !sizeGiven && remembered->fullscreen) device->fullscreen(true);
    return device;
}

// False means the frame's size is not known yet and the caller should try again. True means there
// is nothing more to wait for, including when the display's area cannot be read.
bool WindowDevice::FitFrameToDisplay() {
    int top = 0, left = 0, bottom = 0, right = 0;
    // Borders that are all zero are treated as not reported yet, so a window that really has none
    // simply runs out the retries.
    if (SDL_GetWindowBordersSize(_window, &top, &left, &bottom, &right) != 0 || top + left + bottom + right == 0)
        return false;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(_window));
    SDL_Rect area;
    if (SDL_GetDisplayUsableBounds(display, &area) != 0) return true;
    // Frame and window are centred together. In an area 1920 wide at x = 0, with borders of 1 and
    // a window of 1600, x is 1 + (1920 - 2 - 1600) / 2 = 160.
    const Vector2Int frame{left + right, top + bottom};
    const Vector2Int fitted =
        WindowPlacement::FitShape({kDefaultWidth, kDefaultHeight}, {area.w, area.h}, frame);
    if (fitted != _windowSize) {
        SDL_SetWindowSize(_window, fitted.x, fitted.y);
        OutputResized();
    }
    // Centred with its frame inside the usable area.
    SDL_SetWindowPosition(_window, area.x + left + (area.w - frame.x - fitted.x) / 2,
                          area.y + top + (area.h - frame.y - fitted.y) / 2);
    return true;
}

// _fullscreen changes only once SDL has agreed, so a failed switch leaves the device reporting its
// old state. Pending fitting and placing are dropped first, as they would otherwise move the
// window during the switch.
void WindowDevice::fullscreen(bool on) {
    if (on == _fullscreen) return;
    _fitFrames = 0;
    _placeFrames = 0;
    // Must be read before the switch: placement() asks the live window only while _fullscreen is
    // still false.
    if (on) _windowed = placement();
    if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("WindowDevice: cannot turn full screen ") + (on ? "on" : "off") + ": " +
                     SDL_GetError());
        return;
    }
    _fullscreen = on;
    if (!on) {
        // Some window managers forget the windowed place; put it back.
        SDL_SetWindowSize(_window, _windowed.width, _windowed.height);
        SDL_SetWindowPosition(_window, _windowed.x, _windowed.y);
        // Setting the position once may not hold, so SettlePosition checks and repeats it over the
        // next frames.
        _wantedPosition = {_windowed.x, _windowed.y};
        _placeFrames = 120;
    }
    // The window and output sizes have changed, so the screen rectangle is worked out again before
    // anything is drawn.
    OutputResized();
    Runtime::MarkDirty();
}

// Makes at most one attempt a frame and stops as soon as the window is where it was wanted. Frames
// spent waiting for the borders count too, so it gives up after the 120 it was given and the user
// can move the window freely.
void WindowDevice::SettlePosition() {
    if (_placeFrames <= 0 || _fullscreen) return;
    --_placeFrames;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(_window, &top, &left, &bottom, &right) != 0 || top + left + bottom + right == 0)
        return;
    Vector2Int now;
    SDL_GetWindowPosition(_window, &now.x, &now.y);
    if (now == _wantedPosition)
        _placeFrames = 0;
    else
        SDL_SetWindowPosition(_window, _wantedPosition.x, _wantedPosition.y);
}

// In full screen the live size is the display's, so the windowed place saved earlier is returned
// with the flag set. Saving it therefore brings back both the mode and the window behind it.
WindowPlacement WindowDevice::placement() const {
    if (_fullscreen) {
        WindowPlacement p = _windowed;
        p.fullscreen = true;
        return p;
    }
    WindowPlacement p;
    SDL_GetWindowPosition(_window, &p.x, &p.y);
    SDL_GetWindowSize(_window, &p.width, &p.height);
    return p;
}

WindowDevice::WindowDevice(SDL_Window* window, bool vsync, Renderer choice) : _window(window) {
    SDL_Renderer* renderer = nullptr;
    // Auto checks for a GPU before a hardware renderer is made, which avoids loading GL for
    // nothing. An explicit choice other than Software skips this check and the name check below.
    bool software = choice == Renderer::Software || (choice == Renderer::Auto && DisplayHasNoGpu(window));
    if (!software) {
        Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer = SDL_CreateRenderer(window, -1, flags);
        if (!renderer)
            Log::Warning(std::string("WindowDevice: no accelerated renderer (") + SDL_GetError() +
                         "), drawing in software");
        std::string gl = renderer && choice == Renderer::Auto ? GlRendererOf(renderer) : "";
        if (IsSoftwareRasterizer(gl)) {
            Log::Info("WindowDevice: the GL driver is a software rasteriser (" + gl +
                      "); SDL's software renderer draws instead");
            // A window can have one renderer at a time, so this one must go before the software
            // one is made.
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
    }
    if (!renderer) {
        // Else SDL's first window surface opens a GL context just to see whether GL would be
        // faster than shared memory, and llvmpipe's threads come with it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Log::Error(std::string("WindowDevice: cannot make a renderer: ") + SDL_GetError());
        // A constructor cannot return failure; renderer() stays null and Create looks for that.
        return;
    }
    SDL_RendererInfo info;
    // Records what SDL really gave, which may differ from what was asked, vertical sync above all.
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        _accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
        _vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    // Attach comes before the two calls below, because vsync() does nothing without a renderer and
    // OutputResized asks it for the output size.
    Attach(renderer);
    if (vsync != _vsync) this->vsync(vsync);
    OutputResized();
}

// The placement is written while the window can still be asked, and the renderer is detached
// before the window it draws to is destroyed.
WindowDevice::~WindowDevice() {
    if (!_placementFile.empty()) placement().Write(_placementFile);
    Detach();
    SDL_DestroyWindow(_window);
}

// Keeps two sizes: the window's in screen units and the output's in pixels, which differ on
// high-density displays. If the renderer gives no size, the window's stands in for it.
void WindowDevice::OutputResized() {
    SDL_GetWindowSize(_window, &_windowSize.x, &_windowSize.y);
    Vector2Int output;
    if (!renderer() || SDL_GetRendererOutputSize(renderer(), &output.x, &output.y) != 0) output = _windowSize;
    _outputSize = output;
    // A minimised window reports nothing; the game keeps the screen it had.
    Rect screen = LetterboxRect(output);
    if (screen.width > 0 && screen.height > 0) screenRect(screen);
}

void WindowDevice::windowSize(Vector2Int size) {
    if (size.x <= 0 || size.y <= 0) {
        Log::Error("WindowDevice: bad window size " + std::to_string(size.x) + " x " +
                   std::to_string(size.y));
        return;
    }
    // The window manager may apply this later or differently; BeginFrame reads the sizes again
    // each frame and picks that up.
    SDL_SetWindowSize(_window, size.x, size.y);
    OutputResized();
}

// A window 1280 wide with an output of 2560 pixels gives 2. A width of zero gives 1 and avoids the
// division.
float WindowDevice::dpiScale() const {
    return _windowSize.x > 0 ? static_cast<float>(_outputSize.x) / static_cast<float>(_windowSize.x) : 1.0f;
}

float WindowDevice::dpi() const {
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(_window);
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) return ddpi;
    return SdlRenderDevice::dpi();
}

// _vsync follows only a successful change, so it keeps telling what the renderer really does.
void WindowDevice::vsync(bool on) {
    if (!renderer()) return;
    if (SDL_RenderSetVSync(renderer(), on ? 1 : 0) != 0) {
        Log::Warning(std::string("WindowDevice: cannot turn vertical sync ") + (on ? "on" : "off") + ": " +
                     SDL_GetError());
        return;
    }
    _vsync = on;
}

void WindowDevice::keepFrameCopy(bool on) {
    _keepFrameCopy = on;
    if (!on) {
        _frame.clear();
        // clear() keeps the memory, so this asks for it to be given back. With both sizes at zero,
        // ReadPixels reports that there is no frame.
        _frame.shrink_to_fit();
        _frameWidth = _frameHeight = 0;
    }
}

void WindowDevice::BeginFrame(Color barColor) {
    // The game asks for vertical sync through the runtime, like the frame rate.
    if (Runtime* rt = Runtime::TryGet(); rt && (rt->vSyncCount() > 0) != _vsync) vsync(rt->vSyncCount() > 0);
    // The count drops only when fitting fails; success ends the retries at once.
    if (_fitFrames > 0 && (FitFrameToDisplay() || --_fitFrames == 0)) _fitFrames = 0;
    SettlePosition();
    // Follows the steps that may resize or move the window, so the base class begins the frame
    // with current sizes.
    OutputResized();
    SdlRenderDevice::BeginFrame(barColor);
}

// Null tells the caller there is no surface to draw into directly, as is the case with an
// accelerated renderer.
SDL_Surface* WindowDevice::softwareSurface() {
    // SDL's software renderer draws into the window's surface; asking for it after a resize makes
    // the new one, which the renderer then picks up too.
    return _accelerated ? nullptr : SDL_GetWindowSurface(_window);
}

void WindowDevice::Present() {
    SDL_Renderer* r = renderer();
    if (!r) return;
    SettleFrame();
    if (_keepFrameCopy) {
        // After presenting, the back buffer's content is undefined; read it before.
        Rect s = screenRectInOutput();
        // Covers the screen without its bars, so copies and saved pictures hold just the game's
        // image.
        SDL_Rect area{static_cast<int>(s.x), static_cast<int>(s.y), static_cast<int>(s.width),
                      static_cast<int>(s.height)};
        // Four bytes per pixel with no padding between lines: 1280 x 720 takes 3,686,400 bytes.
        _frame.resize(static_cast<size_t>(area.w) * area.h * 4);
        if (SDL_RenderReadPixels(r, &area, SDL_PIXELFORMAT_RGBA32, _frame.data(), area.w * 4) == 0) {
            _frameWidth = area.w;
            _frameHeight = area.h;
        } else {
            Log::Error(std::string("WindowDevice: cannot read the frame back: ") + SDL_GetError());
            _frameWidth = _frameHeight = 0;
        }
    }
    // Software drawing keeps the window's surface from frame to frame: only the rectangles
    // redrawn go to the window.
    if (!_accelerated && !lastFrameWhole()) {
        // SDL queues its drawing, so it has to be carried out on the surface before the rectangles
        // are sent to the window.
        SDL_RenderFlush(r);
        const auto& boxes = lastFrameRects();
        // Nothing was redrawn, so the window already shows this frame. The frame copy above is
        // taken even then.
        if (boxes.empty()) return;
        _presentRects.clear();
        // The boxes' far edges are exclusive: x from 10 to 30 becomes a width of 20.
        for (const FrameDamage::Box& b : boxes)
            _presentRects.push_back({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
        if (SDL_UpdateWindowSurfaceRects(_window, _presentRects.data(),
                                         static_cast<int>(_presentRects.size())) == 0)
            return;
        // The partial update failed, so the whole frame is asked for again and this one goes out
        // by a full present.
        RedrawWhole();
    }
    SDL_RenderPresent(r);
}

// Hands out a copy of the last presented frame, so later frames do not change the caller's pixels.
// On failure the arguments are left as they were.
bool WindowDevice::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (_frameWidth <= 0 || _frameHeight <= 0) {
        Log::Warning(_keepFrameCopy ? "WindowDevice: no frame presented yet"
                                    : "WindowDevice: frames are read only while keepFrameCopy is on");
        return false;
    }
    rgba = _frame;
    width = _frameWidth;
    height = _frameHeight;
    return true;
}

bool WindowDevice::SetIcon(const std::string& file) {
    SDL_Surface* icon = IMG_Load(file.c_str());
    if (!icon) {
        Log::Warning("WindowDevice: no icon from '" + file + "': " + IMG_GetError());
        return false;
    }
    SDL_SetWindowIcon(_window, icon);
    // SDL makes its own copy of the icon, so the surface can be freed at once.
    SDL_FreeSurface(icon);
    return true;
}

bool WindowDevice::SavePNG(const std::string& path) {
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    if (!ReadPixels(pixels, w, h)) return false;
    // The surface borrows the vector's memory instead of copying it, so `pixels` must outlive it;
    // freeing the surface leaves that memory alone.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("WindowDevice: cannot save '" + path + "': " + SDL_GetError());
        return false;
    }
    std::string error;
    bool ok = PngFile::Save(surface, path, error);
    if (!ok) Log::Error("WindowDevice: cannot save the frame: " + error);
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace Engine
