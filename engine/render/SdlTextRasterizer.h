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
// cache bounded by count and by pixels.
class SdlTextRasterizer final : public TextRasterizer {
public:
    static constexpr int kMaxPixelSize = 512;

    explicit SdlTextRasterizer(RenderDevice& device, size_t maxRuns = 256, size_t maxPixels = 16u << 20);
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    Run Render(const std::string& fontPath, int pixelSize, const std::string& utf8, int wrapWidth,
               TextHorizontalAlign align) override;
    int LineHeight(const std::string& fontPath, int pixelSize) override;

    int cachedRuns() const { return static_cast<int>(_runs.size()); }
    size_t cachedPixels() const { return _pixels; }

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
    size_t _maxPixels;
    size_t _pixels = 0;
    std::map<std::pair<std::string, int>, TTF_Font*> _fonts;  // null: failed to open, logged once
    std::list<Entry> _runs;                                   // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> _index;
};

}  // namespace Engine
