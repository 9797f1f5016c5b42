#include "game/Factory/StoneTileset.h"

#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"

namespace Game {

const std::vector<std::shared_ptr<Engine::Sprite>>& StoneTileset::icons() const {
    if (!_iconSprites) {
        std::vector<std::shared_ptr<Engine::Sprite>> sprites;
        sprites.reserve(_icons.size());
        for (const std::string& path : _icons)
            sprites.push_back(
                Engine::Resources::LoadSprite(path, kIconPixels, {0.5f, 0.5f}, kIconPixels, kIconPixels));
        _iconSprites = std::move(sprites);
    }
    return *_iconSprites;
}

}  // namespace Game
