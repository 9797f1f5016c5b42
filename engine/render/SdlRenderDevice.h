#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/FrameDamage.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SdlTexture.h"
#include "engine/render/SoftwareBlit.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Vertex;

namespace Engine {

class SdlTextRasterizer;
class TextureLoader;

// What the window and headless back ends share: drawing through one SDL renderer, textures,
// the texture loader and the text rasterizer that belong to it.
//
// A device owns its TextureLoader and its SdlTextRasterizer. While it lives it is current():
// Screen, TextureLoader::current(), TextRasterizer::current() and the event pump find it there.
class SdlRenderDevice : public RenderDevice {
public:
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    // The device made last and still alive; null when there is none.
    static SdlRenderDevice* current() { return s_current; }

    SDL_Renderer* renderer() const { return _owner ? _owner->renderer : nullptr; }
    TextureLoader& textures() { return *_textures; }
    SdlTextRasterizer& text() { return *_text; }

    // The whole output in pixels: the window's drawable area or the off-screen surface.
    virtual Vector2Int outputSize() const = 0;
    // Dots per inch of the display the output is on.
    virtual float dpi() const { return 96.0f * dpiScale(); }
    // The output may have changed size; the screen rectangle follows it.
    virtual void OutputResized() {}

    Vector2Int screenSize() const override;
    Rect screenRectInOutput() const override { return _screen; }
    void BeginFrame(Color barColor) override;
    void Clear(const Rect& viewport, Color color) override;
    void Draw(const Matrix4x4& viewProjection, const Rect& viewport, const DrawList& list) override;
    std::shared_ptr<Texture> CreateTexture(int width, int height, const uint8_t* rgba,
                                           std::string source) override;
    bool UpdateTexture(Texture& texture, int x, int y, int width, int height, const uint8_t* rgba, int pitch,
                       bool unused = false) override;

    // Software drawing into pixels that stay from frame to frame redraws only what changed since
    // the frame before (see FrameDamage); off, or on any other back end, every frame is drawn whole.
    // A frame so drawn is recorded and lands in the output when it is presented (or read).
    bool regionRedraw() const { return _regionRedraw; }
    void regionRedraw(bool on);
    // The next frame is drawn whole: the output may no longer hold what was drawn (a window
    // exposed, resized or reset).
    void RedrawWhole() { _damage.Forget(); }
    // What the last frame drew, in output pixels from the top-left: the whole output, some
    // rectangles, or none when nothing changed.
    bool lastFrameWhole() const { return _drawnWhole; }
    const std::vector<FrameDamage::Box>& lastFrameRects() const { return _drawn; }
    // The boxes that changed in the last frame drawn by regions, before they were gathered into
    // the rectangles redrawn.
    const std::vector<FrameDamage::Box>& lastFrameChanges() const { return _damage.changed(); }

protected:
    SdlRenderDevice();
    // Takes over `renderer`, sets up texture loading and text, and makes this device current.
    void Attach(SDL_Renderer* renderer);
    // Drops every cached texture and destroys the renderer (which frees its textures); a subclass
    // calls it before freeing the window or surface the renderer draws into.
    void Detach();
    void screenRect(Rect rectInOutput) { _screen = rectInOutput; }
    // The pixels a software renderer draws into (asked afresh each frame: a window's surface is
    // replaced when it resizes); null for an accelerated one.
    virtual SDL_Surface* softwareSurface() { return nullptr; }
    // Before the frame is presented or read: whatever is still owed to it is drawn.
    void SettleFrame();

private:
    // The viewport (screen pixels, origin bottom-left) as a clip rectangle in output pixels,
    // limited to the screen; false when nothing of it is visible.
    bool ViewportToOutput(const Rect& viewport, int clip[4]) const;
    const SdlTexture* Resolve(const Texture* texture);
    // The texture Resolve found last, kept for the frame: a freed one's address may come back.
    const Texture* _lastTexture = nullptr;
    const SdlTexture* _lastResolved = nullptr;
    void FixSoftwareQuad(size_t at);
    // Whether the six indices at `at` draw one upright, evenly coloured, unturned textured
    // rectangle; if so it is filled in, on whole output pixels.
    bool AsUprightQuad(const int* six, SoftwareBlit::Quad& quad) const;
    // Makes SDL draw what it has queued, before pixels are written behind its back.
    void FlushSdl();
    // Does the clear of the whole output that BeginFrame put off (a camera clearing the whole
    // output makes it needless).
    void ClearOutputIfPending();

    static inline SdlRenderDevice* s_current = nullptr;

    std::shared_ptr<SdlTexture::Owner> _owner;
    std::unique_ptr<TextureLoader> _textures;
    std::unique_ptr<SdlTextRasterizer> _text;
    Rect _screen;
    // Reused from frame to frame.
    std::vector<SDL_Vertex> _vertices;
    std::vector<uint8_t> _behind;
    std::vector<int> _indices;
    // A run of triangles SDL draws, or (count 0) one quad drawn straight into the software target.
    struct Span {
        const SdlTexture* texture;
        size_t first;
        size_t count;
        SoftwareBlit::Quad quad{};
    };
    std::vector<Span> _spans;
    // Draws the quad of a span (count 0) straight into the output.
    void DrawDirect(const Span& span, const int clip[4]);

    // A frame drawn by regions is recorded first, then drawn where it differs from the one
    // before: each step is a clear (set) or a span, with its clip and the box its pixels lie in.
    struct Step {
        Span span{};
        int clip[4] = {};
        FrameDamage::Box box;
        uint8_t rgba[4] = {};
        bool set = false;
    };
    void RecordSet(const int clip[4], const uint8_t rgba[4]);
    void Record(const Span& span, const int clip[4]);
    void DrawRecorded();
    void Replay(const FrameDamage::Box& area);
    std::vector<Step> _steps;
    FrameDamage _damage;
    std::vector<FrameDamage::Box> _drawn;
    bool _drawnWhole = true;
    bool _regionRedraw = true;
    bool _recording = false;
    const void* _lastPixels = nullptr;
    int _lastStride = 0;
    std::vector<int> _columns;
    std::vector<uint32_t> _gathered;
    SoftwareBlit::TintCache _tints;
    SoftwareBlit::Target _target;
    bool _software = false;
    bool _sdlQueued = false;
    bool _clearPending = false;
    uint8_t _barColor[4] = {};
    uint32_t _format = 0;  // of the software output the texel copies were made for
    bool _warnedBadList = false;
    bool _warnedForeignTexture = false;
    bool _warnedGeometry = false;
};

}  // namespace Engine
