/*
 * Turns asset paths into files under the assets folder and loads text, JSON, clips and sprites
 * from them. The loaders go through Find(), which gets a checked path from FullPath() and tries
 * the extensions in order. Shared state holds the registered sprite loader and the clip cache;
 * text, JSON and sprites are read again on each call. The sprite loader must be set before the
 * first LoadSprite().
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/RegularFile.h"
#include "engine/render/Sprite.h"

namespace fs = std::filesystem;

namespace Engine {

namespace {

struct State {
    Resources::SpriteLoader spriteLoader;
    std::map<std::string, std::shared_ptr<AudioClip>> clips;  // by full path
};

State& S() {
    static State s;
    return s;
}

// No text asset comes near this; a larger one is not an asset.
constexpr std::size_t kMaxTextBytes = 16u << 20;

std::optional<std::string> ReadFile(const std::string& fullPath) {
    std::string text, error;
    if (RegularFile::Read(fullPath, kMaxTextBytes, text, error) != RegularFile::Status::Ok) {
        Log::Error("Resources: cannot read " + error);
        return std::nullopt;
    }
    return text;
}

}  // namespace

// Compares whole segments between slashes, so "a/../b" is refused while "a..b" passes. A NUL is
// refused because C file calls would end the path there and open another name than the one
// checked.
bool Resources::IsSafePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

std::string Resources::FullPath(const std::string& path) {
    if (!IsSafePath(path)) {
        Log::Error("Resources: refused the path '" + path +
                   "': it must be relative and stay inside the assets folder");
        return {};
    }
    return Application::dataPath() + "/" + path;
}

// The name is checked before the folder is put in front, because the prefix would hide some
// faults: "/x" would become "fonts//x", which FullPath() accepts, and an empty name would become
// "fonts/".
std::string Resources::FontPath(const std::string& fileName) {
    if (!IsSafePath(fileName)) {
        Log::Error("Resources: refused the font '" + fileName + "': it must be a file under fonts/");
        return {};
    }
    return FullPath("fonts/" + fileName);
}

std::optional<std::string> Resources::Find(const std::string& path,
                                           const std::vector<const char*>& extensions, const char* kind) {
    // An empty base means FullPath() has already logged the refusal, so nothing more is logged
    // here.
    std::string base = FullPath(path);
    if (base.empty()) return std::nullopt;
    std::error_code ec;
    std::string tried = "'" + path + "'";
    // The error_code overload reports a missing or unreachable file as false instead of throwing.
    // Extensions are appended, not swapped in, so a dot inside the asset name does no harm.
    if (fs::is_regular_file(base, ec)) return base;
    for (const char* ext : extensions) {
        std::string candidate = base + ext;
        if (fs::is_regular_file(candidate, ec)) return candidate;
        tried += std::string(", '") + path + ext + "'";
    }
    Log::Error(std::string("Resources: no ") + kind + " asset " + tried + " in " + Application::dataPath());
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto file = Find(path, {".txt", ".json"}, "text");
    return file ? ReadFile(*file) : std::nullopt;
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& path) {
    auto file = Find(path, {".json"}, "JSON");
    if (!file) return std::nullopt;
    auto text = ReadFile(*file);
    if (!text) return std::nullopt;
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        Log::Error("Resources: " + *file + " is not valid JSON (byte " + std::to_string(e.byte) +
                   "): " + e.what());
        return std::nullopt;
    }
}

std::shared_ptr<AudioClip> Resources::LoadClip(const std::string& path) {
    auto file = Find(path, {".wav", ".ogg"}, "audio");
    if (!file) return nullptr;
    auto& clips = S().clips;
    // The key is the file found, not the path asked for, so "hit" and "hit.wav" share one clip
    // when both lead to the same file. A failed load is not stored and is tried again next time.
    if (auto it = clips.find(*file); it != clips.end()) return it->second;
    std::shared_ptr<AudioClip> clip = AudioClip::Open(*file);
    if (clip) clips.emplace(*file, clip);
    return clip;
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& path, float pixelsPerUnit, Vector2 pivot,
                                              int pixelWidth, int pixelHeight) {
    auto file = Find(path, {".svg", ".png"}, "sprite");
    if (!file) return nullptr;
    if (!S().spriteLoader) {
        Log::Error("Resources: cannot load the sprite " + *file + ": no sprite loader is registered");
        return nullptr;
    }
    auto sprite = S().spriteLoader(*file, pixelsPerUnit, pivot, pixelWidth, pixelHeight);
    // Only vector files get art, which is what LoadSpriteAtDensity() needs to draw them again. It
    // keeps the asset path, not the full one, because that path goes back through LoadSprite().
    if (sprite && file->ends_with(".svg")) sprite->art({path, pivot, sprite->worldSize()});
    return sprite;
}

std::shared_ptr<Sprite> Resources::LoadSpriteAtDensity(const std::shared_ptr<Sprite>& sprite,
                                                       float pixelsPerUnit) {
    // Written as !(x > 0) so that NaN is turned away along with zero and negatives.
    if (!sprite || !sprite->art() || !(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) return sprite;
    const SpriteArt& art = *sprite->art();
    const Vector2 world = art.worldSize;
    // 0.64 units at 150 pixels per unit give 96 pixels. Tiny art still gets 1 pixel, and 8192 caps
    // the size of the raster.
    auto pixels = [&](float units) {
        return static_cast<int>(std::clamp(std::lround(units * pixelsPerUnit), 1L, 8192L));
    };
    const int width = pixels(world.x), height = pixels(world.y);
    if (sprite->pixelsPerUnit() == pixelsPerUnit && sprite->rect().width == static_cast<float>(width) &&
        sprite->rect().height == static_cast<float>(height))
        return sprite;
    // Testing the loader first avoids an error log where keeping the old sprite is an acceptable
    // result.
    auto again = S().spriteLoader ? LoadSprite(art.path, pixelsPerUnit, art.pivot, width, height) : nullptr;
    if (!again) return sprite;
    // LoadSprite() recorded the size of the new raster, which whole pixels may have rounded.
    // Putting the first art back keeps repeated changes of density from drifting.
    again->art(art);
    return again;
}

void Resources::SetSpriteLoader(SpriteLoader loader) {
    S().spriteLoader = std::move(loader);
}

// Clips still held elsewhere live on through their shared_ptr; the next LoadClip() opens a new
// one. The sprite loader stays registered.
void Resources::ClearCache() {
    S().clips.clear();
}

}  // namespace Engine
