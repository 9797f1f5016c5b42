#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

struct SDL_Surface;

namespace Engine {

class RenderDevice;
class Sprite;
class Texture;

// Loads image files into textures of one device: PNG (and the other formats SDL2_image reads) as
// they are, SVG rasterised at the pixel size asked for. Textures are cached by path and size.
// Each device owns one; current() is the current device's (see SdlRenderDevice::current()).
//
// Sprites of small SVG art (both sides at most kPackedSide) are rasterised once into shared atlas
// pages instead, keyed by path and size the same way: the faces, shadows and icons of a board then
// share one texture, and the draw list sends a board as a handful of runs rather than one per
// sprite. Load() still gives a texture of the image alone.
//
// What nothing outside the cache holds any more (the art of a closed screen, a tile set no longer
// shown, the sizes before a resize) is kept within unusedBudget() bytes, for a screen opened
// again soon; beyond it the least recently asked for goes first. On a page, each image counts on
// its own: a row of images no sprite holds is filled again before a new page is opened (a board's
// faces at each new density would otherwise pile up behind the few held ones), and a page goes
// once none of its images is left.
class TextureLoader {
public:
    // The largest side an SVG may be rasterised at.
    static constexpr int kMaxSvgSide = 8192;
    // A page's side: a board's art on one texture keeps an accelerated renderer's draw calls few;
    // a software device draws quad by quad whatever the texture, and smaller pages go sooner
    // once what is on them is let go (and cost less to copy for SDL, see kIdleHandleSeconds).
    static constexpr int kPageSide = 1024;
    static constexpr int kSoftwarePageSide = 512;
    static constexpr int kPackedSide = 256;
    // Our art is a few kilobytes of SVG and no image needs more pixels than this; larger files
    // are refused before decoding, which could stall start-up or ask for gigabytes.
    static constexpr std::size_t kMaxSvgBytes = 256u << 10;
    static constexpr std::size_t kMaxImageBytes = 32u << 20;
    static constexpr long long kMaxPixels = 4096LL * 4096;

    explicit TextureLoader(RenderDevice& device, int pageSide = kPageSide)
        : _device(device), _pageSide(std::clamp(pageSide, kPackedSide + 4, kPageSide)) {}

    int pageSide() const { return _pageSide; }

    // The current device's loader; null when no device exists.
    static TextureLoader* current();

    // `fullPath` is opened as given. For SVG, width and height are the pixel size (0 and 0: the
    // drawing's own size; one of them 0: that side follows the aspect); other formats ignore them.
    // A missing or unreadable file logs one error with the path and the reason, and gives null.
    std::shared_ptr<Texture> Load(const std::string& fullPath, int width = 0, int height = 0);
    // The whole texture as a sprite; null when the texture cannot be loaded.
    std::shared_ptr<Sprite> LoadSprite(const std::string& fullPath, float pixelsPerUnit,
                                       Vector2 normalizedPivot, int pixelWidth = 0, int pixelHeight = 0);

    // Bytes of cached texels nothing outside the cache holds kept at most, by default.
    static constexpr std::size_t kDefaultUnusedBudget = std::size_t{2} << 20;

    int cachedCount() const { return static_cast<int>(_cache.size() + _packed.size()); }
    int pageCount() const { return static_cast<int>(_pages.size()); }
    void Clear() {
        _cache.clear();
        _packed.clear();
        _pages.clear();
    }
    std::size_t unusedBudget() const { return _unusedBudget; }
    void unusedBudget(std::size_t bytes) {
        _unusedBudget = bytes;
        Trim();
    }
    // Bytes of the cached textures and packed images nothing outside the cache holds.
    std::size_t unusedBytes() const;

    // A software device draws most of a texture from its own copy of the texels; the SDL texture
    // made for the few quads SDL draws (turned ones) doubles it. Those SDL has not drawn for
    // kIdleHandleSeconds are freed as the cache trims, and made again when next needed.
    static constexpr double kIdleHandleSeconds = 10;
    // Frees the SDL textures of cached textures and pages not drawn by SDL since `idleSince`.
    void ReleaseIdleHandles(double idleSince);

    static bool IsSvgPath(const std::string& path);

private:
    using Key = std::tuple<std::string, int, int>;
    struct Cached {
        std::shared_ptr<Texture> texture;
        unsigned long lastAsked = 0;
    };
    struct Packed {
        std::shared_ptr<Texture> page;
        Rect region;  // texture pixels, origin bottom-left as sprites count them
        std::string source;
        int row = 0;               // on its page
        int cellW = 0, cellH = 0;  // with the gutter
        unsigned long lastAsked = 0;
        std::weak_ptr<const void> keeper;  // shared by the sprites handed out
        bool Held() const { return !keeper.expired(); }
        std::size_t Bytes() const {
            return static_cast<std::size_t>(cellW) * static_cast<std::size_t>(cellH) * 4;
        }
    };
    // A row of images filled left to right, as tall as the first image placed in it.
    struct Row {
        int top = 0, height = 0, x = 0;
        int images = 0;   // packed entries in it; none: the row is free from its left again
        int written = 0;  // how far from the left anything was ever written
    };
    struct Page {
        std::shared_ptr<Texture> texture;
        std::vector<Row> rows;
        int bottom = 0;  // below the last row
        unsigned long lastAsked = 0;
    };

    // Drops unheld textures and unheld packed images, least recently asked for first, down to
    // the budget; a page with no image left goes.
    void Trim();
    // Room for a cell: a page and row with space (a new row or page when none has it, after
    // clearing a row no sprite holds). Null when the device will not make a page.
    Page* Place(int cellW, int cellH, int& row);
    void Evict(std::map<Key, Packed>::iterator it);

    // The SVG or image file as a surface, or null (logged).
    static SDL_Surface* ReadSurface(const std::string& fullPath, bool svg, int width, int height);
    Packed* Pack(const std::string& fullPath, int width, int height);

    RenderDevice& _device;
    int _pageSide;
    std::map<Key, Cached> _cache;
    std::map<Key, Packed> _packed;
    std::vector<Page> _pages;
    bool _packingFailed = false;
    std::size_t _unusedBudget = kDefaultUnusedBudget;
    unsigned long _asked = 0;  // counts requests: the order of last use
};

}  // namespace Engine
