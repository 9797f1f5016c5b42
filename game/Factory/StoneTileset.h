#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Sprite;
}

namespace Game {

// One set of stone icons: the icon of stone id k is icons.GetLoop(k). Authored tuning knows no
// records: a set's unlock state is DataPlayer::GetStoneTileset(title).
class StoneTileset {
public:
    // Icons are rasterised this many pixels square and shown one unit wide.
    static constexpr int kIconPixels = 128;

    // Shown on the tile-set screen; also the key of the set's unlock state.
    const std::string& title() const { return _title; }
    // The icon sprites, loaded from the paths in the asset. The set keeps none of them itself:
    // the stones and the tile-set list showing an icon keep it, and an icon nothing shows is the
    // texture cache's to let go, and is loaded again when next asked for. An icon that cannot be
    // loaded is none (and logged by the loader).
    std::vector<std::shared_ptr<Engine::Sprite>> icons() const;
    // The icon of stone id k, icons().GetLoop(k), loading only that one; none when the set has
    // no icons.
    std::shared_ptr<Engine::Sprite> icon(int k) const;
    // Coins needed to buy the set.
    int price() const { return _price; }

    // The icon paths as the asset lists them.
    const std::vector<std::string>& iconPaths() const { return _icons; }

    template <class A>
    void Fields(A& a) {
        a("_title", _title);
        a("_icons", _icons);
        a("_price", _price);
    }

private:
    std::shared_ptr<Engine::Sprite> Resolve(size_t i) const;

    std::string _title;
    std::vector<std::string> _icons;
    int _price = 0;
    mutable std::vector<std::weak_ptr<Engine::Sprite>> _iconSprites;
};

}  // namespace Game
