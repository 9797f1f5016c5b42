#include "engine/render/TextureLoader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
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

bool FitsTexture(long long w, long long h) {
    return w <= SdlTexture::kMaxSide && h <= SdlTexture::kMaxSide && w * h <= TextureLoader::kMaxPixels;
}

// A PNG's width and height from its header, before any decoding; none for other files.
std::optional<std::pair<long long, long long>> PngSize(const std::string& bytes) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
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

bool TextureLoader::IsSvgPath(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".svg";
}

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
        if (auto size = PngSize(bytes); size && !FitsTexture(size->first, size->second)) {
            Fail(fullPath, "image too large (" + std::to_string(size->first) + " x " +
                               std::to_string(size->second) + " in its header)");
            return nullptr;
        }
    }

    SDL_Surface* surface = nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        Fail(fullPath, SDL_GetError());
        return nullptr;
    }
    if (svg) {
        // SDL2_image 2.6 leaks what it parsed when a file gives no image; files that are no SVG at
        // all stop here, with a clearer reason.
        bool isSvg = IMG_isSVG(rw) != 0;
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
    if (!FitsTexture(surface->w, surface->h)) {
        Fail(fullPath,
             "image too large (" + std::to_string(surface->w) + " x " + std::to_string(surface->h) + ")");
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

const TextureLoader::Packed* TextureLoader::Pack(const std::string& fullPath, int width, int height) {
    auto key = std::make_tuple(fullPath, width, height);
    if (auto it = _packed.find(key); it != _packed.end()) {
        for (Page& p : _pages)
            if (p.texture == it->second.page) p.lastAsked = ++_asked;
        return &it->second;
    }
    Trim();
    SDL_Surface* read = ReadSurface(fullPath, true, width, height);
    if (!read) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(read);
    if (!rgba) {
        Fail(fullPath, SDL_GetError());
        return nullptr;
    }
    // Two clear pixels around each image, so filtering never reaches a neighbour.
    constexpr int kGutter = 2;
    const int w = rgba->w, h = rgba->h, cellW = w + 2 * kGutter, cellH = h + 2 * kGutter;
    Page* page = _pages.empty() ? nullptr : &_pages.back();
    if (page && page->rowX + cellW > kPageSide) {
        page->rowTop += page->rowHeight;
        page->rowX = page->rowHeight = 0;
    }
    if (!page || page->rowTop + cellH > kPageSide) {
        std::vector<uint8_t> clear(static_cast<size_t>(kPageSide) * kPageSide * 4, 0);
        auto texture = _device.CreateTexture(kPageSide, kPageSide, clear.data(),
                                             "atlas page " + std::to_string(_pages.size()));
        if (!texture) {
            SDL_FreeSurface(rgba);
            return nullptr;
        }
        _pages.push_back({std::move(texture)});
        page = &_pages.back();
    }
    const int x = page->rowX + kGutter, top = page->rowTop + kGutter;
    const bool written = _device.UpdateTexture(*page->texture, x, top, w, h,
                                               static_cast<const uint8_t*>(rgba->pixels), rgba->pitch);
    SDL_FreeSurface(rgba);
    if (!written) {
        // This device keeps every texture to itself: images get textures of their own from now on.
        _packingFailed = true;
        return nullptr;
    }
    page->rowX += cellW;
    page->rowHeight = std::max(page->rowHeight, cellH);
    page->lastAsked = ++_asked;
    Rect region{static_cast<float>(x), static_cast<float>(kPageSide - top - h), static_cast<float>(w),
                static_cast<float>(h)};
    std::string source = fullPath + "@" + std::to_string(width) + "x" + std::to_string(height);
    return &_packed.emplace(std::move(key), Packed{page->texture, region, std::move(source)}).first->second;
}

std::shared_ptr<Texture> TextureLoader::Load(const std::string& fullPath, int width, int height) {
    const bool svg = IsSvgPath(fullPath);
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
    SDL_FreeSurface(surface);
    if (!texture) {
        Fail(fullPath, "the device refused the pixels");
        return nullptr;
    }
    _cache.emplace(std::move(key), Cached{texture, ++_asked});
    return texture;
}

namespace {

std::size_t BytesOf(const Texture& texture) {
    return static_cast<std::size_t>(texture.width()) * static_cast<std::size_t>(texture.height()) * 4;
}

}  // namespace

long TextureLoader::OwnReferences(const Page& page) const {
    long own = 1;
    for (const auto& [key, packed] : _packed) own += packed.page == page.texture;
    return own;
}

std::size_t TextureLoader::unusedBytes() const {
    std::size_t bytes = 0;
    for (const auto& [key, cached] : _cache)
        if (cached.texture.use_count() == 1) bytes += BytesOf(*cached.texture);
    for (const Page& page : _pages)
        if (page.texture.use_count() == OwnReferences(page)) bytes += BytesOf(*page.texture);
    return bytes;
}

void TextureLoader::Trim() {
    // Called before each new texture, so what a frame draws (held by its sprites) is never touched.
    std::size_t unused = unusedBytes();
    while (unused > _unusedBudget) {
        auto oldest = _cache.end();
        unsigned long when = ~0ul;
        for (auto it = _cache.begin(); it != _cache.end(); ++it)
            if (it->second.texture.use_count() == 1 && it->second.lastAsked < when) {
                oldest = it;
                when = it->second.lastAsked;
            }
        size_t page = _pages.size();
        for (size_t i = 0; i < _pages.size(); ++i)
            if (_pages[i].lastAsked < when && _pages[i].texture.use_count() == OwnReferences(_pages[i])) {
                page = i;
                when = _pages[i].lastAsked;
            }
        if (page < _pages.size()) {
            unused -= BytesOf(*_pages[page].texture);
            const std::shared_ptr<Texture> gone = _pages[page].texture;
            std::erase_if(_packed, [&](const auto& entry) { return entry.second.page == gone; });
            _pages.erase(_pages.begin() + static_cast<std::ptrdiff_t>(page));
        } else if (oldest != _cache.end()) {
            unused -= BytesOf(*oldest->second.texture);
            _cache.erase(oldest);
        } else {
            break;
        }
    }
}

std::shared_ptr<Sprite> TextureLoader::LoadSprite(const std::string& fullPath, float pixelsPerUnit,
                                                  Vector2 normalizedPivot, int pixelWidth, int pixelHeight) {
    if (!_packingFailed && IsSvgPath(fullPath) && pixelWidth > 0 && pixelHeight > 0 &&
        pixelWidth <= kPackedSide && pixelHeight <= kPackedSide) {
        if (const Packed* packed = Pack(fullPath, pixelWidth, pixelHeight)) {
            const Rect& r = packed->region;
            Vector2 pivot{r.width * normalizedPivot.x, r.height * normalizedPivot.y};
            return std::make_shared<Sprite>(packed->page, r, pivot, pixelsPerUnit, Vector4{}, packed->source);
        }
        if (!_packingFailed) return nullptr;  // the file itself is at fault, and logged
    }
    auto texture = Load(fullPath, pixelWidth, pixelHeight);
    if (!texture) return nullptr;
    Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Sprite::Create(std::move(texture), whole, normalizedPivot, pixelsPerUnit);
}

}  // namespace Engine
