#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace Engine {

class AudioClip;
class Sprite;

// Loads assets by their path inside the assets folder (Application::dataPath()), with or without
// the extension: "ScriptableObjectSingletons/Game.FactoryConfig" finds
// "ScriptableObjectSingletons/Game.FactoryConfig.json". Paths come from data files, so they must
// stay inside the folder: absolute paths and ".." are refused. Whatever fails is logged once,
// naming the file and the reason, and gives an empty result.
class Resources {
public:
    using SpriteLoader = std::function<std::shared_ptr<Sprite>(
        const std::string& fullPath, float pixelsPerUnit, Vector2 pivot, int pixelWidth, int pixelHeight)>;

    // Tries the path as given, then with .txt and .json.
    static std::optional<std::string> LoadText(const std::string& path);
    // Tries the path as given, then with .json.
    static std::optional<nlohmann::json> LoadJson(const std::string& path);
    // Tries the path as given, then with .wav and .ogg. Cached: the same path gives the same clip.
    // A long OGG tune streams as it plays (AudioClip::Open).
    static std::shared_ptr<AudioClip> LoadClip(const std::string& path);
    // Tries the path as given, then with .svg and .png, and hands the file to the sprite loader
    // the render side registered, which logs its own failures (it knows why a file would not
    // decode). pixelWidth/Height: the size to rasterise an SVG at (0: its own).
    static std::shared_ptr<Sprite> LoadSprite(const std::string& path, float pixelsPerUnit = 100,
                                              Vector2 pivot = {0.5f, 0.5f}, int pixelWidth = 0,
                                              int pixelHeight = 0);
    static void SetSpriteLoader(SpriteLoader loader);
    // The same vector art rasterised for a camera that shows `pixelsPerUnit` pixels per world
    // unit: its size rounds to whole pixels, so at scale 1 each texel lands on one pixel, which
    // keeps small art sharp and lets software drawing copy it instead of resampling it. Gives the
    // sprite itself when it already fits, when it is not vector art, or when loading fails.
    static std::shared_ptr<Sprite> LoadSpriteAtDensity(const std::shared_ptr<Sprite>& sprite,
                                                       float pixelsPerUnit);

    // The full path of a font file under fonts/; "" (logged) when the name is refused.
    static std::string FontPath(const std::string& fileName);
    // The full path under the assets folder; "" (logged) when the path is refused.
    static std::string FullPath(const std::string& path);
    // Whether a relative path stays inside the assets folder.
    static bool IsSafePath(const std::string& path);

    // Forgets cached clips (tests, and when the assets folder changes).
    static void ClearCache();

private:
    static std::optional<std::string> Find(const std::string& path,
                                           const std::vector<const char*>& extensions, const char* kind);
};

}  // namespace Engine
