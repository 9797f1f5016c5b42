/*
 * Turns strings into textures with SDL_ttf and keeps the results, so a label asked for again costs
 * a lookup instead of a new raster and upload. Render looks in _index, which maps a key to its
 * place in _runs, a list ordered from most to least recently used. On a miss it gets a font
 * through Font, has Rasterise draw and upload the text, stores the run at the front and calls Trim
 * to bring the cache back within its limits. Opened fonts are kept per path and pixel size until
 * the destructor closes them.
 */
#include "engine/render/SdlTextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SurfaceUpload.h"
#include "engine/render/Texture.h"

namespace Engine {

// A maxRuns of 0 becomes 1. If SDL_ttf fails to start the object still works as a stub: Font gives
// null, LineHeight 0 and Render empty runs.
SdlTextRasterizer::SdlTextRasterizer(RenderDevice& device, size_t maxRuns, size_t maxUnheldPixels)
    : _device(device), _maxRuns(maxRuns > 0 ? maxRuns : 1), _maxUnheldPixels(maxUnheldPixels) {
    _ttfReady = TTF_Init() == 0;
    if (!_ttfReady) Log::Error(std::string("SdlTextRasterizer: cannot start SDL_ttf: ") + TTF_GetError());
}

SdlTextRasterizer::~SdlTextRasterizer() {
    _index.clear();
    _runs.clear();
    for (auto& [key, font] : _fonts)
        if (font) TTF_CloseFont(font);
    _fonts.clear();
    // Comes after the fonts are closed, since they need the library, and only to balance a
    // TTF_Init that succeeded.
    if (_ttfReady) TTF_Quit();
}

size_t SdlTextRasterizer::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<std::string>{}(std::get<0>(k));
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<int>{}(std::get<1>(k)));
    mix(std::hash<int>{}(std::get<2>(k)));
    mix(std::hash<int>{}(std::get<3>(k)));
    mix(std::hash<std::string>{}(std::get<4>(k)));
    return h;
}

TTF_Font* SdlTextRasterizer::Font(const std::string& path, int pixelSize) {
    auto key = std::make_pair(path, pixelSize);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    TTF_Font* font = nullptr;
    if (!_ttfReady) {
        Log::Error("SdlTextRasterizer: no SDL_ttf, cannot open font '" + path + "'");
    } else if (pixelSize <= 0 || pixelSize > kMaxPixelSize) {
        Log::Error("SdlTextRasterizer: font size " + std::to_string(pixelSize) + " for '" + path +
                   "' is outside 1.." + std::to_string(kMaxPixelSize));
    } else if (!(font = TTF_OpenFont(path.c_str(), pixelSize))) {
        Log::Error("SdlTextRasterizer: cannot open font '" + path + "' at " + std::to_string(pixelSize) +
                   " px: " + TTF_GetError());
    }
    // A null font is stored too, so a failed path and size is logged once and not tried again.
    _fonts.emplace(std::move(key), font);
    return font;
}

int SdlTextRasterizer::LineHeight(const std::string& fontPath, int pixelSize) {
    TTF_Font* font = Font(fontPath, pixelSize);
    return font ? TTF_FontLineSkip(font) : 0;
}

TextRasterizer::Run SdlTextRasterizer::Render(const std::string& fontPath, int pixelSize,
                                              const std::string& utf8, int wrapWidth,
                                              TextHorizontalAlign align) {
    if (utf8.empty()) return {};
    // Done before the key is built, so widths -5 and 0 share one entry.
    if (wrapWidth < 0) wrapWidth = 0;
    Key key{fontPath, pixelSize, wrapWidth, static_cast<int>(align), utf8};
    if (auto it = _index.find(key); it != _index.end()) {
        // Splicing moves the entry to the front without invalidating list iterators, so those in
        // _index stay good.
        _runs.splice(_runs.begin(), _runs, it->second);
        return it->second->run;
    }
    TTF_Font* font = Font(fontPath, pixelSize);
    if (!font) return {};
    Run run = Rasterise(font, utf8, wrapWidth, align, fontPath + "#" + std::to_string(pixelSize));
    // A run that failed is kept as well, so a label drawn every frame reports its fault once.
    _runs.push_front({key, run});
    _index.emplace(std::move(key), _runs.begin());
    Trim();
    return run;
}

TextRasterizer::Run SdlTextRasterizer::Rasterise(TTF_Font* font, const std::string& utf8, int wrapWidth,
                                                 TextHorizontalAlign align, const std::string& source) {
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    // Line breaks need the wrapping renderer even when no width is set (0 wraps on newlines only).
    if (wrapWidth > 0 || utf8.find('\n') != std::string::npos) {
#if SDL_TTF_VERSION_ATLEAST(2, 20, 0)
        int ttfAlign = align == TextHorizontalAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                       : align == TextHorizontalAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                             : TTF_WRAPPED_ALIGN_LEFT;
        // The alignment is state of the cached font, shared by its runs, so it is set before each
        // wrapped render.
        TTF_SetFontWrappedAlign(font, ttfAlign);
#else
        (void)align;
#endif
        surface = TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), white, static_cast<Uint32>(wrapWidth));
    } else {
        surface = TTF_RenderUTF8_Blended(font, utf8.c_str(), white);
    }
    if (!surface) {
        Log::Error("SdlTextRasterizer: cannot render text with '" + source + "': " + TTF_GetError());
        return {};
    }
    Run run;
    run.texture = SurfaceUpload::ToTexture(_device, surface, source);
    if (run.texture) run.size = {run.texture->width(), run.texture->height()};
    SDL_FreeSurface(surface);
    return run;
}

namespace {

// Widened before multiplying: 65536 x 65536 would overflow a 32-bit int.
size_t PixelsOf(const TextRasterizer::Run& run) {
    return static_cast<size_t>(run.size.x) * static_cast<size_t>(run.size.y);
}

// Only the cache's own reference: nothing on screen shows the run.
bool Unheld(const TextRasterizer::Run& run) {
    return !run.texture || run.texture.use_count() == 1;
}

}  // namespace

size_t SdlTextRasterizer::unheldPixels() const {
    size_t pixels = 0;
    for (const Entry& e : _runs)
        if (Unheld(e.run)) pixels += PixelsOf(e.run);
    return pixels;
}

// Needs at least one run in the list. Render still holds its own copy of the new run here, so that
// run's texture does not count as unheld.
void SdlTextRasterizer::Trim() {
    // The newest run always stays, however large. Past the count the oldest goes, held or not;
    // past the pixels the oldest nothing holds.
    auto drop = [this](std::list<Entry>::iterator it) {
        // The index goes first because its key is read from the entry. A holder's texture outlives
        // the entry, but the next request for that text makes another.
        _index.erase(it->key);
        return _runs.erase(it);
    };
    while (_runs.size() > _maxRuns && _runs.size() > 1) drop(std::prev(_runs.end()));
    // With a limit of 1000 and, oldest first, 700 unheld, 400 held and 600 unheld, the sum is
    // 1300; dropping the oldest leaves 600 and the walk stops.
    size_t unheld = unheldPixels();
    for (auto it = std::prev(_runs.end()); unheld > _maxUnheldPixels && it != _runs.begin();) {
        auto older = std::prev(it);
        if (Unheld(it->run)) {
            unheld -= PixelsOf(it->run);
            drop(it);
        }
        it = older;
    }
}

}  // namespace Engine
