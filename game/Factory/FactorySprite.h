#pragma once

#include <string_view>
#include <vector>

#include "framework/Runtime/Ultilities/Config/ScriptableObjectSingleton.h"
#include "game/Factory/StoneTileset.h"

namespace Game {

// The tile sets; the first is owned by every player. Read from
// ScriptableObjectSingletons/Game.FactorySprite.
class FactorySprite : public QorFramework::ScriptableObjectSingleton<FactorySprite> {
public:
    static constexpr std::string_view FullName = "Game.FactorySprite";

    FactorySprite() = default;

    static const std::vector<StoneTileset>& stoneTilesets() { return Get()._stoneTilesets; }

    template <class A>
    void Fields(A& a) {
        a("_stoneTilesets", _stoneTilesets);
    }

private:
    static const FactorySprite& Get();

    std::vector<StoneTileset> _stoneTilesets;
};

}  // namespace Game
