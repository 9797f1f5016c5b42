#include "engine/render/TextureLoader.h"

#include <SDL.h>
#include <SDL_image.h>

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
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0)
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

std::shared_ptr<Texture> TextureLoader::Load(const std::string& fullPath, int width, int height) {
    const bool svg = IsSvgPath(fullPath);
    if (!svg) width = height = 0;
    if (width < 0 || height < 0 || width > kMaxSvgSide || height > kMaxSvgSide) {
        Fail(fullPath, "bad pixel size " + std::to_string(width) + " x " + std::to_string(height));
        return nullptr;
    }
    auto key = std::make_tuple(fullPath, width, height);
    if (auto it = _cache.find(key); it != _cache.end()) return it->second;

    // The whole file first, within a limit: decoding works on those bytes, and a file too large
    // or too complex to be one of our images is refused before any decoding.
    std::string bytes, error;
    const RegularFile::Status read =
        RegularFile::Read(fullPath, svg ? kMaxSvgBytes : kMaxImageBytes, bytes, error);
    if (read != RegularFile::Status::Ok) {
        Fail(fullPath, read == RegularFile::Status::Missing ? std::string("file not found")
                                                            : error.substr(fullPath.size() + 2));
        return nullptr;
    }
    if (!svg) {
        if (auto size = PngSize(bytes); size && !FitsTexture(size->first, size->second)) {
            Fail(fullPath, "image too large (" + std::to_string(size->first) + " x " + std::to_string(size->second) +
                               " in its header)");
            return nullptr;
        }
    }

    SDL_Surface* surface = nullptr;
    std::string source = fullPath;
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
        source.append("@").append(std::to_string(width)).append("x").append(std::to_string(height));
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
    auto texture = SurfaceUpload::ToTexture(_device, surface, std::move(source));
    SDL_FreeSurface(surface);
    if (!texture) {
        Fail(fullPath, "the device refused the pixels");
        return nullptr;
    }
    _cache.emplace(std::move(key), texture);
    return texture;
}

std::shared_ptr<Sprite> TextureLoader::LoadSprite(const std::string& fullPath, float pixelsPerUnit,
                                                  Vector2 normalizedPivot, int pixelWidth, int pixelHeight) {
    auto texture = Load(fullPath, pixelWidth, pixelHeight);
    if (!texture) return nullptr;
    Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Sprite::Create(std::move(texture), whole, normalizedPivot, pixelsPerUnit);
}

}  // namespace Engine
