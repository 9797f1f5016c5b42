/*
 * Turns image files into device textures and sprites, with whole textures kept in _cache and small
 * SVG images packed onto shared pages and listed in _packed. LoadSprite tries Pack for small SVGs
 * and otherwise uses Load; both look in their map first, then call Trim, then decode through
 * ReadSurface. Pack gets room from Place, and packed entries leave through Evict, which keeps the
 * row counts in step. Requests in both maps are stamped from one counter, _asked, so their ages
 * can be compared. Trim may move or drop pages, so it has to run before Place hands out a page
 * pointer.
 */
#include "engine/render/TextureLoader.h"

#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/RegularFile.h"
#include "engine/platform/SdlContext.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/SdlTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SurfaceUpload.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {

void Fail(const std::string& path, const std::string& reason) {
    Log::Error("TextureLoader: cannot load '" + path + "': " + reason);
}

// The sides are compared first, so the product is formed only from two small numbers and cannot
// overflow, whatever a header claims.
bool FitsTexture(long long w, long long h) {
    return w <= SdlTexture::kMaxSide && h <= SdlTexture::kMaxSide && w * h <= TextureLoader::kMaxPixels;
}

// A PNG's width and height from its header, before any decoding; none for other files.
std::optional<std::pair<long long, long long>> PngSize(const std::string& bytes) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk name,
    // then 4 each for width and height.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    // PNG stores numbers with the high byte first: 00 00 04 00 gives 4 * 256 = 1024. The unsigned
    // cast keeps bytes above 127 from turning negative.
    auto word = [&](std::size_t at) {
        long long v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return std::make_pair(word(16), word(20));
}

}  // namespace

TextureLoader* TextureLoader::current() {
    SdlRenderDevice* device = SdlRenderDevice::current();
    return device ? &device->textures() : nullptr;
}

// Compares the last four characters without regard to case, so "a.SVG" counts. The content is not
// looked at here; ReadSurface checks that.
bool TextureLoader::IsSvgPath(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".svg";
}

// The caller owns the returned surface and must free it. A null result has already been logged, so
// callers need not log again.
SDL_Surface* TextureLoader::ReadSurface(const std::string& fullPath, bool svg, int width, int height) {
    // The whole file first, within a limit: decoding works on those bytes, and a file too large
    // or too complex to be one of our images is refused before any decoding.
    std::string bytes, error;
    const RegularFile::Status read =
        RegularFile::Read(fullPath, svg ? kMaxSvgBytes : kMaxImageBytes, bytes, error);
    if (read != RegularFile::Status::Ok) {
        // The reason without the path, which Fail names already.
        const std::string prefix = fullPath + ": ";
        if (error.rfind(prefix, 0) == 0) error.erase(0, prefix.size());
        Fail(fullPath, read == RegularFile::Status::Missing ? std::string("file not found") : error);
        return nullptr;
    }
    if (!svg) {
        // A small file can declare huge dimensions, so a PNG is turned away here before memory is
        // taken for its pixels. Other formats give no size here and are measured after decoding.
        if (auto size = PngSize(bytes); size && !FitsTexture(size->first, size->second)) {
            Fail(fullPath, "image too large (" + std::to_string(size->first) + " x " +
                               std::to_string(size->second) + " in its header)");
            return nullptr;
        }
    }

    SDL_Surface* surface = nullptr;
    // SDL reads straight from `bytes` without copying, so the string must outlive `rw`. The limits
    // given to the read keep the length well inside an int.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        Fail(fullPath, SDL_GetError());
        return nullptr;
    }
    if (svg) {
        // SDL2_image 2.6 leaks what it parsed when a file gives no image; files that are no SVG at
        // all stop here, with a clearer reason.
        bool isSvg = IMG_isSVG(rw) != 0;
        // The sized SVG load leaves the stream open, so it is closed below on both outcomes. The
        // other branch passes freesrc = 1 and must not close it again.
        if (isSvg) surface = IMG_LoadSizedSVG_RW(rw, width, height);
        SDL_RWclose(rw);
        if (!isSvg) {
            Fail(fullPath, "not an SVG image");
            return nullptr;
        }
    } else {
        SdlContext::InitImage();
        surface = IMG_Load_RW(rw, /*freesrc=*/1);
    }
    if (!surface) {
        Fail(fullPath, IMG_GetError());
        return nullptr;
    }
    // This is the first size check for formats other than PNG, and for an SVG drawn at its own
    // size or with one side following the aspect.
    if (!FitsTexture(surface->w, surface->h)) {
        Fail(fullPath,
             "image too large (" + std::to_string(surface->w) + " x " + std::to_string(surface->h) + ")");
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

// Tries the cheapest room first: a close-fitting row, an empty row up to twice as tall, a new row,
// a row whose images are unheld, a row of whatever height with space left, and last a new page.
// `row` receives the index on the returned page. The pointer goes into _pages, so it is good only
// until that vector changes.
TextureLoader::Page* TextureLoader::Place(int cellW, int cellH, int& row) {
    // The row that fits the cell most closely, so small images do not take up tall rows.
    auto best = [&](bool emptyOnly, int maxWaste) -> Page* {
        Page* found = nullptr;
        // One more than the allowed waste, because the test below rejects values equal to `waste`.
        // That same test makes the first of two equally good rows win.
        int waste = maxWaste + 1;
        for (Page& p : _pages)
            for (size_t i = 0; i < p.rows.size(); ++i) {
                const Row& r = p.rows[i];
                if (r.height < cellH || r.x + cellW > _pageSide || r.height - cellH >= waste) continue;
                if (emptyOnly && r.images > 0) continue;
                found = &p;
                row = static_cast<int>(i);
                waste = r.height - cellH;
            }
        return found;
    };
    // A cell 40 high accepts rows from 40 to 50 high, since 40 / 4 = 10; small cells may waste up
    // to 8.
    if (Page* p = best(false, std::max(8, cellH / 4))) return p;
    // Empty rows may be a looser fit, because taking one wastes no space beside images already
    // there.
    if (Page* p = best(true, cellH)) return p;
    for (Page& p : _pages)
        if (p.bottom + cellH <= _pageSide) {
            p.rows.push_back({p.bottom, cellH, 0, 0});
            p.bottom += cellH;
            row = static_cast<int>(p.rows.size()) - 1;
            return &p;
        }
    // A row whose images no sprite holds any more, the least recently asked for of those that fit.
    Page* reuse = nullptr;
    // The largest value, so the first unheld row found is taken whatever its stamp.
    unsigned long when = ~0ul;
    for (Page& p : _pages)
        for (size_t i = 0; i < p.rows.size(); ++i) {
            // Width needs no test: the row will be emptied, and the constructor keeps a page at
            // least as wide as the largest packed image with its gutters.
            if (p.rows[i].height < cellH) continue;
            bool held = false;
            // A row with no entries stays at 0 and so is preferred to one whose images would have
            // to be thrown out.
            unsigned long newest = 0;
            for (const auto& [key, packed] : _packed)
                if (packed.page == p.texture && packed.row == static_cast<int>(i)) {
                    held = held || packed.Held();
                    newest = std::max(newest, packed.lastAsked);
                }
            if (!held && newest < when) {
                reuse = &p;
                row = static_cast<int>(i);
                when = newest;
            }
        }
    if (reuse) {
        for (auto it = _packed.begin(); it != _packed.end();) {
            // Evict erases the entry, which invalidates `it`, so the next position is taken
            // beforehand. Evicting the row's last image also sets its x back to 0.
            auto next = std::next(it);
            if (it->second.page == reuse->texture && it->second.row == row) Evict(it);
            it = next;
        }
        return reuse;
    }
    // With the page side as the allowed waste, height no longer rules out a row that is tall
    // enough; this comes before paying for another page.
    if (Page* p = best(false, _pageSide)) return p;
    std::vector<uint8_t> clear(static_cast<size_t>(_pageSide) * _pageSide * 4, 0);
    auto texture = _device.CreateTexture(_pageSide, _pageSide, clear.data(),
                                         "atlas page " + std::to_string(_pages.size()));
    if (!texture) return nullptr;
    // The new page starts with one row at the top, as tall as this cell, and `bottom` marks where
    // a second would begin.
    _pages.push_back({std::move(texture), {{0, cellH, 0, 0}}, cellH});
    row = 0;
    return &_pages.back();
}

// Room comes back only when the row's last image goes: then x returns to 0. An image evicted from
// among others leaves a gap that stays unused until that happens. `written` is left alone, since
// the old texels are still on the page.
void TextureLoader::Evict(std::map<Key, Packed>::iterator it) {
    for (Page& p : _pages)
        if (p.texture == it->second.page) {
            Row& r = p.rows[static_cast<size_t>(it->second.row)];
            if (--r.images == 0) r.x = 0;
        }
    _packed.erase(it);
}

// Returns an entry inside _packed, which stays put until it is erased, or null. The entry is not
// yet held by a sprite, so Trim must not run before LoadSprite has attached a keeper.
TextureLoader::Packed* TextureLoader::Pack(const std::string& fullPath, int width, int height) {
    auto key = std::make_tuple(fullPath, width, height);
    if (auto it = _packed.find(key); it != _packed.end()) {
        it->second.lastAsked = ++_asked;
        for (Page& p : _pages)
            if (p.texture == it->second.page) p.lastAsked = _asked;
        return &it->second;
    }
    Trim();
    SDL_Surface* read = ReadSurface(fullPath, true, width, height);
    if (!read) return nullptr;
    // The cell below is built as four bytes per pixel in R, G, B, A order, so the surface is
    // brought to that layout whatever the decoder gave.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(read);
    if (!rgba) {
        Fail(fullPath, SDL_GetError());
        return nullptr;
    }
    // Two clear pixels around each image, so filtering never reaches a neighbour. The cell is
    // written whole: a reused row still holds what an earlier image left there.
    constexpr int kGutter = 2;
    const int w = rgba->w, h = rgba->h, cellW = w + 2 * kGutter, cellH = h + 2 * kGutter;
    std::vector<uint8_t> cell(static_cast<size_t>(cellW) * static_cast<size_t>(cellH) * 4, 0);
    // Copied line by line because a surface's pitch may be wider than its pixels. For a 32 x 32
    // image the cell is 36 wide, so the first line lands at pixel 2 * 36 + 2 = 74, byte 296.
    for (int y = 0; y < h; ++y)
        std::memcpy(&cell[(static_cast<size_t>(y + kGutter) * static_cast<size_t>(cellW) + kGutter) * 4],
                    static_cast<const uint8_t*>(rgba->pixels) +
                        static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                    static_cast<size_t>(w) * 4);
    SDL_FreeSurface(rgba);
    int rowIndex = 0;
    Page* page = Place(cellW, cellH, rowIndex);
    if (!page) return nullptr;
    Row& row = page->rows[static_cast<size_t>(rowIndex)];
    // Room never written before: the images already drawn from the page are as they were.
    const bool unused = row.x >= row.written;
    if (!_device.UpdateTexture(*page->texture, row.x, row.top, cellW, cellH, cell.data(), cellW * 4,
                               unused)) {
        // This device keeps every texture to itself: images get textures of their own from now on.
        _packingFailed = true;
        return nullptr;
    }
    const int x = row.x + kGutter, top = row.top + kGutter;
    // The row advances only after the device took the pixels, so a refused update leaves its
    // counts unchanged.
    row.x += cellW;
    row.written = std::max(row.written, row.x);
    ++row.images;
    page->lastAsked = ++_asked;
    // Rows are measured from the top but sprites from the bottom. On a 1024 page, a 32 high image
    // in the row at 0 has top = 2, so its y is 1024 - 2 - 32 = 990.
    Rect region{static_cast<float>(x), static_cast<float>(_pageSide - top - h), static_cast<float>(w),
                static_cast<float>(h)};
    std::string source = fullPath + "@" + std::to_string(width) + "x" + std::to_string(height);
    Packed packed{page->texture, region, std::move(source), rowIndex, cellW, cellH, _asked, {}};
    return &_packed.emplace(std::move(key), std::move(packed)).first->second;
}

std::shared_ptr<Texture> TextureLoader::Load(const std::string& fullPath, int width, int height) {
    const bool svg = IsSvgPath(fullPath);
    // Other formats ignore the size, so it is cleared to give such a file one cache key however it
    // is asked for.
    if (!svg) width = height = 0;
    if (width < 0 || height < 0 || width > kMaxSvgSide || height > kMaxSvgSide) {
        Fail(fullPath, "bad pixel size " + std::to_string(width) + " x " + std::to_string(height));
        return nullptr;
    }
    auto key = std::make_tuple(fullPath, width, height);
    if (auto it = _cache.find(key); it != _cache.end()) {
        it->second.lastAsked = ++_asked;
        return it->second.texture;
    }
    Trim();

    SDL_Surface* surface = ReadSurface(fullPath, svg, width, height);
    if (!surface) return nullptr;
    std::string source = fullPath;
    if (svg) source.append("@").append(std::to_string(width)).append("x").append(std::to_string(height));
    auto texture = SurfaceUpload::ToTexture(_device, surface, std::move(source));
    // The upload does not take the surface over, so it is freed here whether or not a texture came
    // back.
    SDL_FreeSurface(surface);
    if (!texture) {
        Fail(fullPath, "the device refused the pixels");
        return nullptr;
    }
    // The cache keeps one reference and the caller gets another. When the callers' references are
    // gone the count is 1, which Trim reads as unheld.
    _cache.emplace(std::move(key), Cached{texture, ++_asked});
    return texture;
}

namespace {

std::size_t BytesOf(const Texture& texture) {
    return static_cast<std::size_t>(texture.width()) * static_cast<std::size_t>(texture.height()) * 4;
}

}  // namespace

void TextureLoader::ReleaseIdleHandles(double idleSince) {
    auto release = [idleSince](const std::shared_ptr<Texture>& texture) {
        // Textures of another class have no such handle and are passed over.
        if (auto* sdl = dynamic_cast<SdlTexture*>(texture.get())) sdl->ReleaseIdleHandle(idleSince);
    };
    for (const auto& [key, cached] : _cache) release(cached.texture);
    for (const Page& page : _pages) release(page.texture);
}

// A cached texture is unheld when the map has the sole reference. Packed images go by their keeper
// instead, since the page texture is shared, and count with their gutters.
std::size_t TextureLoader::unusedBytes() const {
    std::size_t bytes = 0;
    for (const auto& [key, cached] : _cache)
        if (cached.texture.use_count() == 1) bytes += BytesOf(*cached.texture);
    for (const auto& [key, packed] : _packed)
        if (!packed.Held()) bytes += packed.Bytes();
    return bytes;
}

void TextureLoader::Trim() {
    // Called before each new texture, so what a frame draws (held by its sprites) is never touched.
    std::size_t unused = unusedBytes();
#if defined(__GLIBC__)
    const std::size_t textures = _cache.size(), pages = _pages.size();
#endif
    // Each turn drops the single oldest unheld entry from either map. It ends when the total is
    // within the budget or nothing unheld is left.
    while (unused > _unusedBudget) {
        auto oldest = _cache.end();
        unsigned long when = ~0ul;
        for (auto it = _cache.begin(); it != _cache.end(); ++it)
            if (it->second.texture.use_count() == 1 && it->second.lastAsked < when) {
                oldest = it;
                when = it->second.lastAsked;
            }
        auto packed = _packed.end();
        // `when` still holds the age of the oldest texture from the first scan, so a packed image
        // is picked only if it is older than that. This is why `packed` is tested first below.
        for (auto it = _packed.begin(); it != _packed.end(); ++it)
            if (!it->second.Held() && it->second.lastAsked < when) {
                packed = it;
                when = it->second.lastAsked;
            }
        if (packed != _packed.end()) {
            unused -= packed->second.Bytes();
            Evict(packed);
        } else if (oldest != _cache.end()) {
            unused -= BytesOf(*oldest->second.texture);
            _cache.erase(oldest);
        } else {
            break;
        }
    }
    ReleaseIdleHandles(Time::realtimeSinceStartupAsDouble() - kIdleHandleSeconds);
    // A page with no image left is of no more use; sprites still drawing from it keep it alive.
    std::erase_if(_pages, [](const Page& p) {
        return std::all_of(p.rows.begin(), p.rows.end(), [](const Row& r) { return r.images == 0; });
    });
#if defined(__GLIBC__)
    // What went leaves holes in the heap that glibc keeps for itself; give their pages back.
    if (_cache.size() < textures || _pages.size() < pages) malloc_trim(0);
#endif
}

// Small SVGs with both sides given share a page; all else gets a texture of its own. Once a device
// has refused a page update, packing is skipped for the rest of this loader's life.
std::shared_ptr<Sprite> TextureLoader::LoadSprite(const std::string& fullPath, float pixelsPerUnit,
                                                  Vector2 normalizedPivot, int pixelWidth, int pixelHeight) {
    if (!_packingFailed && IsSvgPath(fullPath) && pixelWidth > 0 && pixelHeight > 0 &&
        pixelWidth <= kPackedSide && pixelHeight <= kPackedSide) {
        if (Packed* packed = Pack(fullPath, pixelWidth, pixelHeight)) {
            const Rect& r = packed->region;
            // The pivot is passed in pixels of the region: 0.5, 0.5 on a 64 x 64 image becomes 32,
            // 32.
            Vector2 pivot{r.width * normalizedPivot.x, r.height * normalizedPivot.y};
            auto sprite =
                std::make_shared<Sprite>(packed->page, r, pivot, pixelsPerUnit, Vector4{}, packed->source);
            // Sprites of one image share one keeper, and the entry sees it only weakly. When the
            // last of those sprites is gone it expires and the image counts as unheld; a later
            // request makes a new one.
            std::shared_ptr<const void> keeper = packed->keeper.lock();
            if (!keeper) {
                keeper = std::make_shared<int>(0);
                packed->keeper = keeper;
            }
            sprite->keeper(std::move(keeper));
            return sprite;
        }
        if (!_packingFailed) return nullptr;  // the file itself is at fault, and logged
    }
    // Also reached when Pack has just found that the device refuses updates, so that first sprite
    // still gets drawn from its own texture.
    auto texture = Load(fullPath, pixelWidth, pixelHeight);
    if (!texture) return nullptr;
    Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Sprite::Create(std::move(texture), whole, normalizedPivot, pixelsPerUnit);
}

}  // namespace Engine
