/*
 * Turns the icon paths into sprites on request, with a weak slot per path so callers share a
 * sprite still in use.
 */
#include "game/Factory/StoneTileset.h"

#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "framework/Runtime/Extensions/Collections/ExtensionsArray.h"

namespace Game {

std::shared_ptr<Engine::Sprite> StoneTileset::Resolve(size_t i) const {
    // The slots follow the path list, which Fields can fill after construction, so they are sized
    // before one is indexed.
    _iconSprites.resize(_icons.size());
    std::shared_ptr<Engine::Sprite> sprite = _iconSprites[i].lock();
    if (!sprite) {
        sprite = Engine::Resources::LoadSprite(_icons[i], kIconPixels, {0.5f, 0.5f}, kIconPixels, kIconPixels);
        _iconSprites[i] = sprite;
    }
    return sprite;
}

std::vector<std::shared_ptr<Engine::Sprite>> StoneTileset::icons() const {
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    sprites.reserve(_icons.size());
    for (size_t i = 0; i < _icons.size(); ++i) sprites.push_back(Resolve(i));
    return sprites;
}

std::shared_ptr<Engine::Sprite> StoneTileset::icon(int k) const {
    // With no icons there is no index to wrap k onto.
    if (_icons.empty()) return nullptr;
    return Resolve(static_cast<size_t>(QorFramework::ExtensionsArray::GetLoopIndex(_icons, k)));
}

}  // namespace Game
