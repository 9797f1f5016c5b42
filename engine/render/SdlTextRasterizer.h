#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/render/TextRasterizer.h"

typedef struct _TTF_Font TTF_Font;

namespace Engine {

class RenderDevice;

// TextRasterizer over SDL2_ttf. Fonts are opened once per (path, size); a font that fails to
// open is logged once and then yields empty runs. Rendered runs are kept in a least-recently-used
// cache bounded by count, and the runs nothing outside the cache holds any more (the labels of a
// closed screen, a counter's earlier values) by pixels: a label on screen holds its run, and
// dropping it from the cache would free nothing.
class SdlTextRasterizer final : public TextRasterizer {
public:
    static constexpr int kMaxPixelSize = 512;

    // Pixels of unheld runs kept at most, by default: a few screens' labels.
    static constexpr size_t kDefaultUnheldPixels = size_t{256} << 10;

    explicit SdlTextRasterizer(RenderDevice& device, size_t maxRuns = 256,
                               size_t maxUnheldPixels = kDefaultUnheldPixels);
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    Run Render(const std::string& fontPath, int pixelSize, const std::string& utf8, int wrapWidth,
               TextHorizontalAlign align) override;
    int LineHeight(const std::string& fontPath, int pixelSize) override;

    int cachedRuns() const { return static_cast<int>(_runs.size()); }
    // Pixels of the cached runs nothing outside the cache holds.
    size_t unheldPixels() const;

private:
    using Key = std::tuple<std::string, int, int, int, std::string>;
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        Key key;
        Run run;
    };

    TTF_Font* Font(const std::string& path, int pixelSize);
    Run Rasterise(TTF_Font* font, const std::string& utf8, int wrapWidth, TextHorizontalAlign align,
                  const std::string& source);
    void Trim();

    RenderDevice& _device;
    bool _ttfReady = false;
    size_t _maxRuns;
    size_t _maxUnheldPixels;
    std::map<std::pair<std::string, int>, TTF_Font*> _fonts;  // null: failed to open, logged once
    std::list<Entry> _runs;                                   // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> _index;
};

}  // namespace Engine
