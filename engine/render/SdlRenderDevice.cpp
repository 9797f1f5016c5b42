#include "engine/render/SdlRenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/SdlTextRasterizer.h"
#include "engine/render/TextureLoader.h"

namespace Engine {

namespace {

// Onto a grid of 1/64 pixel. The two sides of an edge that two quads share come out of the
// matrix a hair apart; the software renderer blits upright quads as whole-pixel rectangles, and
// those hairs, landing either side of a pixel boundary, open a one-pixel seam between the quads.
float Snap(float pixel) {
    return std::nearbyint(pixel * 64.0f) / 64.0f;
}

Uint8 ToByte(float c) {
    // lround of a value never below zero, without the library call (four a vertex, every frame):
    // the sum is exact in double, so truncating it rounds halves up as lround does.
    if (!(c > 0.0f)) return 0;  // NaN too
    if (c >= 1.0f) return 255;
    return static_cast<Uint8>(static_cast<double>(c * 255.0f) + 0.5);
}

SDL_Color ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// A key for all that decides the pixels of a drawn piece.
struct Key {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    void Add(uint64_t v) {
        h = (h ^ v) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    void Add(float v) { Add(uint64_t{std::bit_cast<uint32_t>(v)}); }
    void Add(const int clip[4]) {
        Add(uint64_t(uint32_t(clip[0])) << 32 | uint32_t(clip[1]));
        Add(uint64_t(uint32_t(clip[2])) << 32 | uint32_t(clip[3]));
    }
};

bool Overlap(const FrameDamage::Box& a, const FrameDamage::Box& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

FrameDamage::Box ClipBox(const int clip[4]) {
    return {clip[0], clip[1], clip[0] + clip[2], clip[1] + clip[3]};
}

FrameDamage::Box Within(FrameDamage::Box box, const int clip[4]) {
    return {std::max(box.x0, clip[0]), std::max(box.y0, clip[1]), std::min(box.x1, clip[0] + clip[2]),
            std::min(box.y1, clip[1] + clip[3])};
}

}  // namespace

SdlRenderDevice::SdlRenderDevice() = default;

SdlRenderDevice::~SdlRenderDevice() {
    Detach();
}

void SdlRenderDevice::Attach(SDL_Renderer* renderer) {
#if defined(__GLIBC__)
    // Texels of large textures (atlas pages, screens' art) go back to the system when released.
    // glibc raises its threshold for mapping large blocks each time one is freed, after which a
    // released page stays in the heap for good (5 MB more after five minutes of play).
    static const bool fixedThreshold = mallopt(M_MMAP_THRESHOLD, 1024 * 1024) == 1;
    (void)fixedThreshold;
#endif
    _owner = std::make_shared<SdlTexture::Owner>();
    _owner->renderer = renderer;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    _software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Software drawing writes upright quads itself, into an output of four whole bytes a pixel.
    if (SDL_Surface* surface = _software ? softwareSurface() : nullptr) {
        const SDL_PixelFormat* f = surface->format;
        if (f->BytesPerPixel == 4 && f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0 && f->Rshift % 8 == 0 &&
            f->Gshift % 8 == 0 && f->Bshift % 8 == 0) {
            _owner->keepTexels = true;
            _owner->layout = {f->Rshift, f->Gshift, f->Bshift, 48 - f->Rshift - f->Gshift - f->Bshift};
            _format = f->format;
        }
    }
    _textures = std::make_unique<TextureLoader>(
        *this, _owner->keepTexels ? TextureLoader::kSoftwarePageSide : TextureLoader::kPageSide);
    _text = std::make_unique<SdlTextRasterizer>(*this);
    TextRasterizer::current(_text.get());
    s_current = this;
}

void SdlRenderDevice::Detach() {
    if (s_current == this) s_current = nullptr;
    if (_text && TextRasterizer::current() == _text.get()) TextRasterizer::current(nullptr);
    _text.reset();
    _textures.reset();
    if (_owner && _owner->renderer) {
        SDL_DestroyRenderer(_owner->renderer);
        _owner->renderer = nullptr;
    }
}

Vector2Int SdlRenderDevice::screenSize() const {
    return {static_cast<int>(_screen.width), static_cast<int>(_screen.height)};
}

void SdlRenderDevice::BeginFrame(Color barColor) {
    SDL_Renderer* r = renderer();
    if (!r) return;
    SDL_RenderSetClipRect(r, nullptr);
    SDL_Color c = ToSdl(barColor);
    _lastTexture = nullptr;
    _lastResolved = nullptr;

    _target = {};
    SDL_Surface* surface = _owner->keepTexels ? softwareSurface() : nullptr;
    if (surface && surface->format->format == _format && surface->pitch % 4 == 0 && !SDL_MUSTLOCK(surface))
        _target = {static_cast<uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4,
                   _owner->layout};
    _tints.NextFrame();
    // As many tinted texels as the output has pixels: enough for a full board at any size.
    if (_target.pixels)
        _tints.budget(std::max(SoftwareBlit::TintCache::kDefaultBudget,
                               static_cast<size_t>(_target.width) * static_cast<size_t>(_target.height) * 4));
    _recording = _regionRedraw && _target.pixels;
    if (_recording) {
        // Pixels somewhere else, or laid out otherwise, hold nothing of the frame before.
        if (_target.pixels != _lastPixels || _target.stride != _lastStride) _damage.Forget();
        _lastPixels = _target.pixels;
        _lastStride = _target.stride;
        _steps.clear();
        _vertices.clear();
        _indices.clear();
        _clearPending = false;
        const int whole[4] = {0, 0, _target.width, _target.height};
        const uint8_t bar[4] = {c.r, c.g, c.b, c.a};
        RecordSet(whole, bar);
        return;
    }
    // A frame drawn whole here leaves nothing to compare the next recorded one with.
    _lastPixels = nullptr;
    _damage.Forget();
    _drawnWhole = true;
    _drawn.clear();
    if (_target.pixels) {
        // Usually the backmost camera clears the whole output straight after; two passes over
        // every pixel would be one too many.
        _barColor[0] = c.r;
        _barColor[1] = c.g;
        _barColor[2] = c.b;
        _barColor[3] = c.a;
        _clearPending = true;
        return;
    }
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderClear(r);
    _sdlQueued = true;
}

void SdlRenderDevice::ClearOutputIfPending() {
    if (!_clearPending) return;
    _clearPending = false;
    FlushSdl();
    const int whole[4] = {0, 0, _target.width, _target.height};
    SoftwareBlit::Set(_target, whole, _barColor[0], _barColor[1], _barColor[2], _barColor[3]);
}

void SdlRenderDevice::FlushSdl() {
    if (!_sdlQueued) return;
    SDL_RenderFlush(renderer());
    _sdlQueued = false;
}

bool SdlRenderDevice::ViewportToOutput(const Rect& viewport, int clip[4]) const {
    // Screen pixels count up from the bottom; the output counts rows down from the top.
    float left = _screen.x + viewport.x;
    float right = left + viewport.width;
    float top = _screen.y + _screen.height - (viewport.y + viewport.height);
    float bottom = top + viewport.height;
    int x0 = static_cast<int>(std::lround(std::max(left, _screen.x)));
    int x1 = static_cast<int>(std::lround(std::min(right, _screen.xMax())));
    int y0 = static_cast<int>(std::lround(std::max(top, _screen.y)));
    int y1 = static_cast<int>(std::lround(std::min(bottom, _screen.yMax())));
    if (x1 <= x0 || y1 <= y0) return false;
    clip[0] = x0;
    clip[1] = y0;
    clip[2] = x1 - x0;
    clip[3] = y1 - y0;
    return true;
}

void SdlRenderDevice::Clear(const Rect& viewport, Color color) {
    SDL_Renderer* r = renderer();
    int clip[4];
    if (!r || !ViewportToOutput(viewport, clip)) return;
    SDL_Color c = ToSdl(color);
    if (_recording) {
        const uint8_t rgba[4] = {c.r, c.g, c.b, c.a};
        RecordSet(clip, rgba);
        return;
    }
    if (_target.pixels) {
        if (clip[0] == 0 && clip[1] == 0 && clip[2] == _target.width && clip[3] == _target.height)
            _clearPending = false;
        ClearOutputIfPending();
        FlushSdl();
        SoftwareBlit::Set(_target, clip, c.r, c.g, c.b, c.a);
        return;
    }
    SDL_Rect rect{clip[0], clip[1], clip[2], clip[3]};
    SDL_RenderSetClipRect(r, &rect);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(r, &rect);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    _sdlQueued = true;
}

const SdlTexture* SdlRenderDevice::Resolve(const Texture* texture) {
    // Commands in a row mostly share a texture (an atlas page).
    if (texture == _lastTexture && _lastResolved && _lastResolved->alive()) return _lastResolved;
    auto* sdl = dynamic_cast<const SdlTexture*>(texture);
    if (sdl && sdl->owner() == _owner.get() && sdl->alive()) {
        _lastTexture = texture;
        _lastResolved = sdl;
        return sdl;
    }
    if (!_warnedForeignTexture) {
        _warnedForeignTexture = true;
        Log::Error("RenderDevice: texture '" + texture->source() +
                   "' was not made by this device; its draws are skipped");
    }
    return nullptr;
}

void SdlRenderDevice::Draw(const Matrix4x4& vp, const Rect& viewport, const DrawList& list) {
    SDL_Renderer* r = renderer();
    int clip[4];
    if (!r || list.commands.empty() || !ViewportToOutput(viewport, clip)) return;
    ClearOutputIfPending();

    // Clip space -1..1 spans the viewport; y turns from bottom-up to the output's top-down rows.
    const float halfW = viewport.width * 0.5f, halfH = viewport.height * 0.5f;
    const float originX = _screen.x + viewport.x + halfW;
    const float originY = _screen.y + _screen.height - viewport.y - halfH;
    const size_t vertexCount = list.vertices.size();
    // A recorded frame keeps every pass's vertices until it is drawn.
    const size_t base = _recording ? _vertices.size() : 0;
    // FixSoftwareQuad adds at most one vertex per quad; room for them now keeps frames off the heap.
    _vertices.reserve(base + vertexCount + vertexCount / 4 + 4);
    _vertices.resize(base + vertexCount);
    _behind.resize(vertexCount);
    for (size_t i = 0; i < vertexCount; ++i) {
        const Vertex& v = list.vertices[i];
        const Vector3& p = v.position;
        float x = vp.m[0][0] * p.x + vp.m[1][0] * p.y + vp.m[2][0] * p.z + vp.m[3][0];
        float y = vp.m[0][1] * p.x + vp.m[1][1] * p.y + vp.m[2][1] * p.z + vp.m[3][1];
        float w = vp.m[0][3] * p.x + vp.m[1][3] * p.y + vp.m[2][3] * p.z + vp.m[3][3];
        // A perspective camera can put points behind the eye; their triangles are dropped.
        _behind[i] = w <= 1e-6f;
        float inv = _behind[i] ? 0.0f : 1.0f / w;
        SDL_Vertex& out = _vertices[base + i];
        out.position = {Snap(originX + x * inv * halfW), Snap(originY - y * inv * halfH)};
        out.color = ToSdl(v.color);
        out.tex_coord = {v.uv.x, 1.0f - v.uv.y};
    }

    // Indices of every command first, so each command is one SDL_RenderGeometry over a span.
    _spans.clear();
    if (!_recording) _indices.clear();
    for (const DrawCommand& cmd : list.commands) {
        const SdlTexture* tex = nullptr;
        if (cmd.texture && !(tex = Resolve(cmd.texture))) continue;
        size_t end = static_cast<size_t>(cmd.firstIndex) + cmd.indexCount;
        if (end > list.indices.size()) {
            if (!_warnedBadList) {
                _warnedBadList = true;
                Log::Error("RenderDevice: a draw command reaches past the index list; skipped");
            }
            continue;
        }
        size_t first = _indices.size();
        const bool direct = _target.pixels && (!tex || tex->texels());
        for (size_t i = cmd.firstIndex; i + 3 <= end; i += 3) {
            uint32_t a = list.indices[i], b = list.indices[i + 1], c = list.indices[i + 2];
            if (a >= vertexCount || b >= vertexCount || c >= vertexCount) {
                if (!_warnedBadList) {
                    _warnedBadList = true;
                    Log::Error("RenderDevice: a triangle indexes past the vertex list; skipped");
                }
                continue;
            }
            if (_behind[a] || _behind[b] || _behind[c]) continue;
            _indices.push_back(static_cast<int>(base + a));
            _indices.push_back(static_cast<int>(base + b));
            _indices.push_back(static_cast<int>(base + c));
            if (tex && _software && !direct && _indices.size() - first >= 6)
                FixSoftwareQuad(_indices.size() - 6);
        }
        if (!direct) {
            if (_indices.size() > first) _spans.push_back({tex, first, _indices.size() - first});
            continue;
        }
        // Upright quads go straight into the pixels; whatever else is left goes to SDL in runs.
        const size_t last = _indices.size();
        size_t run = first;
        SoftwareBlit::Quad quad;
        for (size_t i = first; i < last;) {
            if (i + 6 <= last && AsUprightQuad(&_indices[i], quad)) {
                if (i > run) _spans.push_back({tex, run, i - run});
                _spans.push_back({tex, 0, 0, quad});
                i += 6;
                run = i;
            } else if (i + 6 <= last) {
                FixSoftwareQuad(i);
                i += 6;
            } else {
                i = last;
            }
        }
        if (last > run) _spans.push_back({tex, run, last - run});
    }

    if (_recording) {
        for (const Span& s : _spans) Record(s, clip);
        return;
    }
    SDL_Rect rect{clip[0], clip[1], clip[2], clip[3]};
    SDL_RenderSetClipRect(r, &rect);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    for (const Span& s : _spans) {
        if (s.count == 0) {
            DrawDirect(s, clip);
            continue;
        }
        _sdlQueued = true;
        int failed = SDL_RenderGeometry(r, s.texture ? s.texture->handle() : nullptr, _vertices.data(),
                                        static_cast<int>(_vertices.size()), _indices.data() + s.first,
                                        static_cast<int>(s.count));
        if (failed && !_warnedGeometry) {
            _warnedGeometry = true;
            Log::Error(std::string("RenderDevice: SDL_RenderGeometry failed: ") + SDL_GetError());
        }
    }
}

void SdlRenderDevice::regionRedraw(bool on) {
    _regionRedraw = on;
    _damage.Forget();
}

void SdlRenderDevice::SettleFrame() {
    if (_recording) DrawRecorded();
    ClearOutputIfPending();
}

void SdlRenderDevice::RecordSet(const int clip[4], const uint8_t rgba[4]) {
    // A clear of the whole output makes the bars' clear before it needless.
    if (_steps.size() == 1 && _steps[0].set && clip[0] == 0 && clip[1] == 0 && clip[2] == _target.width &&
        clip[3] == _target.height)
        _steps.clear();
    Step& s = _steps.emplace_back();
    std::copy(clip, clip + 4, s.clip);
    std::copy(rgba, rgba + 4, s.rgba);
    s.box = ClipBox(clip);
    s.set = true;
}

void SdlRenderDevice::Record(const Span& span, const int clip[4]) {
    FrameDamage::Box box;
    if (span.count == 0) {
        box = {span.quad.x0, span.quad.y0, span.quad.x1, span.quad.y1};
    } else {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (size_t i = span.first; i < span.first + span.count; ++i) {
            const SDL_FPoint& p = _vertices[static_cast<size_t>(_indices[i])].position;
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        // A pixel of margin: the rasteriser decides by pixel centres.
        box = {static_cast<int>(std::floor(std::max(x0, -1e6f))) - 1,
               static_cast<int>(std::floor(std::max(y0, -1e6f))) - 1,
               static_cast<int>(std::ceil(std::min(x1, 1e6f))) + 1,
               static_cast<int>(std::ceil(std::min(y1, 1e6f))) + 1};
    }
    box = Within(box, clip);
    if (box.empty()) return;
    Step& s = _steps.emplace_back();
    s.span = span;
    std::copy(clip, clip + 4, s.clip);
    s.box = box;
}

// Draws the recorded frame where it differs from the one before, or whole.
void SdlRenderDevice::DrawRecorded() {
    _recording = false;
    _damage.Begin();
    for (const Step& s : _steps) {
        Key key;
        key.Add(s.clip);
        if (s.set) {
            key.Add(uint64_t{1} << 32 | uint32_t{s.rgba[0]} | uint32_t{s.rgba[1]} << 8 |
                    uint32_t{s.rgba[2]} << 16 | uint32_t{s.rgba[3]} << 24);
            _damage.Add(key.h, s.box);
            continue;
        }
        const SdlTexture* tex = s.span.texture;
        key.Add(tex ? tex->serial() : 0);
        key.Add(uint64_t{tex ? tex->version() : 0});
        if (s.span.count == 0) {
            const SoftwareBlit::Quad& q = s.span.quad;
            key.Add(uint64_t{2} << 32);
            key.Add(uint64_t(uint32_t(q.x0)) << 32 | uint32_t(q.y0));
            key.Add(uint64_t(uint32_t(q.x1)) << 32 | uint32_t(q.y1));
            for (float f : {q.u0, q.v0, q.u1, q.v1}) key.Add(f);
            key.Add(uint64_t{q.r} | uint64_t{q.g} << 8 | uint64_t{q.b} << 16 | uint64_t{q.a} << 24);
            _damage.Add(key.h, s.box);
            continue;
        }
        // Triangles SDL draws, a quad's worth at a time; SDL's rasteriser is not asked to cut them.
        key.Add(uint64_t{3} << 32);
        const size_t end = s.span.first + s.span.count;
        for (size_t at = s.span.first; at < end; at += 6) {
            Key piece = key;
            float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
            for (size_t i = at; i < std::min(end, at + 6); ++i) {
                const SDL_Vertex& v = _vertices[static_cast<size_t>(_indices[i])];
                piece.Add(v.position.x);
                piece.Add(v.position.y);
                piece.Add(v.tex_coord.x);
                piece.Add(v.tex_coord.y);
                piece.Add(uint64_t{v.color.r} | uint64_t{v.color.g} << 8 | uint64_t{v.color.b} << 16 |
                          uint64_t{v.color.a} << 24);
                x0 = std::min(x0, v.position.x);
                y0 = std::min(y0, v.position.y);
                x1 = std::max(x1, v.position.x);
                y1 = std::max(y1, v.position.y);
            }
            const FrameDamage::Box box{static_cast<int>(std::floor(std::max(x0, -1e6f))) - 1,
                                       static_cast<int>(std::floor(std::max(y0, -1e6f))) - 1,
                                       static_cast<int>(std::ceil(std::min(x1, 1e6f))) + 1,
                                       static_cast<int>(std::ceil(std::min(y1, 1e6f))) + 1};
            _damage.Add(piece.h, Within(box, s.clip), true);
        }
    }
    _drawnWhole = !_damage.Compare(_target.width, _target.height, _drawn);
    if (_drawnWhole) _drawn.assign(1, FrameDamage::Box{0, 0, _target.width, _target.height});
    SDL_SetRenderDrawBlendMode(renderer(), SDL_BLENDMODE_BLEND);
    for (const FrameDamage::Box& area : _drawn) Replay(area);
    FlushSdl();
}

// Draws every recorded step that reaches into `area`, cut to it. Each area starts with a clear
// of all of it (the bars' or a camera's), so areas may overlap.
void SdlRenderDevice::Replay(const FrameDamage::Box& area) {
    SDL_Renderer* r = renderer();
    for (const Step& s : _steps) {
        if (!Overlap(s.box, area)) continue;
        const FrameDamage::Box cut = Within(area, s.clip);
        const int clip[4] = {cut.x0, cut.y0, cut.x1 - cut.x0, cut.y1 - cut.y0};
        if (s.set) {
            FlushSdl();
            SoftwareBlit::Set(_target, clip, s.rgba[0], s.rgba[1], s.rgba[2], s.rgba[3]);
        } else if (s.span.count == 0) {
            DrawDirect(s.span, clip);
        } else {
            SDL_Rect rect{clip[0], clip[1], clip[2], clip[3]};
            SDL_RenderSetClipRect(r, &rect);
            _sdlQueued = true;
            int failed = SDL_RenderGeometry(r, s.span.texture ? s.span.texture->handle() : nullptr,
                                            _vertices.data(), static_cast<int>(_vertices.size()),
                                            _indices.data() + s.span.first, static_cast<int>(s.span.count));
            if (failed && !_warnedGeometry) {
                _warnedGeometry = true;
                Log::Error(std::string("RenderDevice: SDL_RenderGeometry failed: ") + SDL_GetError());
            }
        }
    }
}

void SdlRenderDevice::DrawDirect(const Span& span, const int clip[4]) {
    FlushSdl();
    if (!span.texture) {
        SoftwareBlit::Fill(_target, clip, span.quad, _gathered);
        return;
    }
    const SdlTexture& texture = *span.texture;
    SoftwareBlit::Image image{texture.texels(), texture.width(), texture.height()};
    SoftwareBlit::Quad quad = span.quad;
    // A tinted quad drawn texel for pixel, upright: its tinted texels may be kept.
    const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    const float x = quad.u0 * w, y = quad.v0 * h;
    const int width = quad.x1 - quad.x0, height = quad.y1 - quad.y0;
    if ((quad.r & quad.g & quad.b & quad.a) != 255 && std::fabs(x - std::round(x)) < 1e-3f &&
        std::fabs(y - std::round(y)) < 1e-3f &&
        std::fabs((quad.u1 - quad.u0) * w - static_cast<float>(width)) < 1e-3f &&
        std::fabs((quad.v1 - quad.v0) * h - static_cast<float>(height)) < 1e-3f) {
        const uint8_t tint[4] = {quad.r, quad.g, quad.b, quad.a};
        if (const uint32_t* tinted = _tints.Get(_target.layout, image, texture.serial(), texture.version(),
                                                static_cast<int>(std::round(x)),
                                                static_cast<int>(std::round(y)), width, height, tint)) {
            image = {tinted, width, height};
            quad.u0 = quad.v0 = 0;
            quad.u1 = quad.v1 = 1;
            quad.r = quad.g = quad.b = quad.a = 255;
        }
    }
    SoftwareBlit::Draw(_target, clip, image, quad, _columns, _gathered);
}

bool SdlRenderDevice::AsUprightQuad(const int* six, SoftwareBlit::Quad& quad) const {
    // Two triangles over four corners, each leaving out a corner opposite the other's.
    int corners[4], count = 0;
    for (int k = 0; k < 6; ++k) {
        if (std::find(corners, corners + count, six[k]) != corners + count) continue;
        if (count == 4) return false;
        corners[count++] = six[k];
    }
    if (count != 4) return false;
    const SDL_Vertex* v[4];
    for (int k = 0; k < 4; ++k) v[k] = &_vertices[static_cast<size_t>(corners[k])];
    const float left = std::min({v[0]->position.x, v[1]->position.x, v[2]->position.x, v[3]->position.x});
    const float right = std::max({v[0]->position.x, v[1]->position.x, v[2]->position.x, v[3]->position.x});
    const float top = std::min({v[0]->position.y, v[1]->position.y, v[2]->position.y, v[3]->position.y});
    const float bottom = std::max({v[0]->position.y, v[1]->position.y, v[2]->position.y, v[3]->position.y});
    if (!(left < right && top < bottom)) return false;
    // Each corner of the rectangle once; u follows x alone and v follows y alone (no quarter turn).
    const SDL_Vertex* at[2][2] = {};
    for (const SDL_Vertex* p : v) {
        const bool l = p->position.x == left, t = p->position.y == top;
        if ((!l && p->position.x != right) || (!t && p->position.y != bottom)) return false;
        if (at[l][t]) return false;
        at[l][t] = p;
        if (std::memcmp(&p->color, &v[0]->color, sizeof(SDL_Color)) != 0) return false;
    }
    if (at[1][1]->tex_coord.x != at[1][0]->tex_coord.x || at[0][1]->tex_coord.x != at[0][0]->tex_coord.x ||
        at[1][1]->tex_coord.y != at[0][1]->tex_coord.y || at[1][0]->tex_coord.y != at[0][0]->tex_coord.y)
        return false;
    auto leftOut = [&](const int* tri) {
        for (int c : corners)
            if (c != tri[0] && c != tri[1] && c != tri[2]) return &_vertices[static_cast<size_t>(c)];
        return static_cast<const SDL_Vertex*>(nullptr);
    };
    const SDL_Vertex* a = leftOut(six);
    const SDL_Vertex* b = leftOut(six + 3);
    if (!a || !b || a->position.x == b->position.x || a->position.y == b->position.y) return false;
    // Halves round up on every edge, so a quad a whole number of pixels wide keeps its width.
    quad.x0 = static_cast<int>(std::floor(left + 0.5f));
    quad.x1 = static_cast<int>(std::floor(right + 0.5f));
    quad.y0 = static_cast<int>(std::floor(top + 0.5f));
    quad.y1 = static_cast<int>(std::floor(bottom + 0.5f));
    quad.u0 = at[1][1]->tex_coord.x;
    quad.v0 = at[1][1]->tex_coord.y;
    quad.u1 = at[0][0]->tex_coord.x;
    quad.v1 = at[0][0]->tex_coord.y;
    const SDL_Color& c = v[0]->color;
    quad.r = c.r;
    quad.g = c.g;
    quad.b = c.b;
    quad.a = c.a;
    return quad.x1 > quad.x0 && quad.y1 > quad.y0;
}

void SdlRenderDevice::FixSoftwareQuad(size_t at) {
    // SDL 2.26's software renderer draws two triangles that share an edge and make an upright
    // rectangle as one blit. That blit ignores a quarter turn of the texture, and, for textures
    // only a few texels high, samples the wrong rows when the shared edge rises to the right (it
    // then flips). A turned quad gets a copy of a shared vertex so it stays two triangles, which
    // map correctly; the others are split along the falling diagonal, which covers the same pixels.
    int* first = &_indices[at];
    int* second = first + 3;
    int shared[2], own[2], shares = 0, owned = 0;
    for (int k = 0; k < 3; ++k) {
        bool inFirst = second[k] == first[0] || second[k] == first[1] || second[k] == first[2];
        if (inFirst && shares < 2) shared[shares++] = k;
        if (!inFirst && owned < 2) own[owned++] = k;
    }
    if (shares != 2 || owned != 1) return;
    int firstOwn = first[0];
    for (int k = 0; k < 3; ++k)
        if (first[k] != second[shared[0]] && first[k] != second[shared[1]]) firstOwn = first[k];
    const int corners[4] = {second[shared[0]], firstOwn, second[shared[1]], second[own[0]]};
    int xs = 0, ys = 0;
    bool turned = false;
    for (int p = 0; p < 4; ++p)
        for (int q = p + 1; q < 4; ++q) {
            const SDL_Vertex& u = _vertices[corners[p]];
            const SDL_Vertex& v = _vertices[corners[q]];
            bool sameX = u.position.x == v.position.x, sameY = u.position.y == v.position.y;
            xs += sameX;
            ys += sameY;
            if (sameX && u.tex_coord.x != v.tex_coord.x) turned = true;
            if (sameY && u.tex_coord.y != v.tex_coord.y) turned = true;
        }
    // An upright rectangle has two pairs of corners on a vertical edge and two on a horizontal one.
    if (xs != 2 || ys != 2) return;
    // The blit rounds a quad's place and size each on their own, so a quad off the pixel grid
    // can end a pixel short of its neighbour; triangles share their edges exactly.
    auto offGrid = [&](int corner) {
        const SDL_FPoint& p = _vertices[corner].position;
        return p.x != std::floor(p.x) || p.y != std::floor(p.y);
    };
    if (turned) {
        _vertices.push_back(_vertices[second[shared[0]]]);
        second[shared[0]] = static_cast<int>(_vertices.size() - 1);
        return;
    }
    if (offGrid(corners[0]) || offGrid(corners[2])) {
        // Corners rounded one by one keep the edges two quads share together, and put the quad on
        // the whole-pixel grid where the blit draws it at many times the speed of two triangles
        // (a board in flight is hundreds of such quads). Software drawing has no finer place.
        // Halves round up on both sides, so a quad a whole number of pixels wide keeps its width
        // (and its one-to-one copy) wherever it stands.
        for (int corner : corners) {
            SDL_FPoint& p = _vertices[corner].position;
            p = {std::floor(p.x + 0.5f), std::floor(p.y + 0.5f)};
        }
        const SDL_FPoint& a = _vertices[corners[0]].position;
        const SDL_FPoint& c = _vertices[corners[2]].position;
        if (a.x == c.x || a.y == c.y) return;  // nothing left to cover
    }
    const SDL_FPoint& a = _vertices[corners[0]].position;
    const SDL_FPoint& c = _vertices[corners[2]].position;
    if ((c.x - a.x) * (c.y - a.y) >= 0) return;
    const int resplit[6] = {corners[1], corners[0], corners[3], corners[1], corners[3], corners[2]};
    std::copy(resplit, resplit + 6, first);
}

std::shared_ptr<Texture> SdlRenderDevice::CreateTexture(int width, int height, const uint8_t* rgba,
                                                        std::string source) {
    int pitch = width > 0 && width <= SdlTexture::kMaxSide ? width * 4 : 0;
    return SdlTexture::Create(_owner, width, height, rgba, pitch, std::move(source));
}

}  // namespace Engine

namespace Engine {

bool SdlRenderDevice::UpdateTexture(Texture& texture, int x, int y, int width, int height,
                                    const uint8_t* rgba, int pitch, bool unused) {
    auto* sdl = dynamic_cast<SdlTexture*>(&texture);
    if (!sdl || sdl->owner() != _owner.get() || !sdl->alive() || !rgba || width <= 0 || height <= 0 ||
        x < 0 || y < 0 || x + width > texture.width() || y + height > texture.height())
        return false;
    SDL_Rect area{x, y, width, height};
    // A texture keeping its texels may have no SDL texture yet, which is then made from the copy.
    sdl->CopyTexels(x, y, width, height, rgba, pitch, /*sameVersion=*/unused);
    SDL_Texture* made = sdl->madeHandle();
    if (made && SDL_UpdateTexture(made, &area, rgba, pitch) != 0) {
        Log::Error(std::string("RenderDevice: cannot update '") + texture.source() + "': " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace Engine
