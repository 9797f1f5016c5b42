#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/Runtime/Core/QorValue.h"
#include "framework/Runtime/Data/QorDataBlock.h"
#include "game/Data/StoneTilesetData.h"

namespace Game {

// Wisdom, the chosen tile set and which tile sets the player owns. The first tile set of
// FactorySprite is unlocked every time the record becomes live, whatever the file says.
class DataPlayer : public QorFramework::QorDataBlock<DataPlayer> {
public:
    static constexpr std::string_view FullName = "Game.DataPlayer";

    DataPlayer() = default;

    static int wisdom() { return instance()->_wisdom; }
    static void wisdom(int value) { instance()->_wisdom = value; }
    // Index into FactorySprite.stoneTilesets of the set the stones show.
    static QorFramework::QorValue<int>& stoneTilesetIndex() { return *instance()->_stoneTilesetIndex; }
    // The unlock state of the tile set titled `name`, made (locked) on first ask; not saved here.
    static StoneTilesetData& GetStoneTileset(const std::string& name) {
        return instance()->TilesetEntry(name);
    }

    // Whether this record owns the tile set titled `name`, without making an entry for it.
    bool IsTilesetUnlocked(const std::string& name) const {
        auto it = _stoneTilesetData.find(name);
        return it != _stoneTilesetData.end() && it->second.isUnlocked();
    }

    template <class A>
    void Fields(A& a) {
        a("_wisdom", _wisdom);
        a("_stoneTilesetIndex", _stoneTilesetIndex);
        a("_stoneTilesetData", _stoneTilesetData);
    }

protected:
    void Init() override;

private:
    StoneTilesetData& TilesetEntry(const std::string& name) { return _stoneTilesetData[name]; }

    int _wisdom = 0;
    std::unique_ptr<QorFramework::QorValue<int>> _stoneTilesetIndex;
    std::map<std::string, StoneTilesetData> _stoneTilesetData;
};

}  // namespace Game
