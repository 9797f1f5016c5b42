#include "engine/render/TextureLoader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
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

    std::error_code ec;
    if (!std::filesystem::is_regular_file(fullPath, ec)) {
        Fail(fullPath, std::filesystem::exists(fullPath, ec) ? "not a file" : "file not found");
        return nullptr;
    }

    SDL_Surface* surface = nullptr;
    std::string source = fullPath;
    if (svg) {
        SDL_RWops* rw = SDL_RWFromFile(fullPath.c_str(), "rb");
        if (!rw) {
            Fail(fullPath, SDL_GetError());
            return nullptr;
        }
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
        surface = IMG_Load(fullPath.c_str());
    }
    if (!surface) {
        Fail(fullPath, IMG_GetError());
        return nullptr;
    }
    if (surface->w > SdlTexture::kMaxSide || surface->h > SdlTexture::kMaxSide) {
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
