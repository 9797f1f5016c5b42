/*
 * Creates a missing tile set index as 0, then unlocks the first listed set.
 */
#include "game/Data/DataPlayer.h"

#include "game/Factory/FactorySprite.h"

namespace Game {

void DataPlayer::Init() {
    QorDataBlock::Init();
    if (!_stoneTilesetIndex) _stoneTilesetIndex = std::make_unique<QorFramework::QorValue<int>>(0);
    const auto& tilesets = FactorySprite::stoneTilesets();
    if (tilesets.empty()) {
        QOR_LOG_ERROR_T(DataPlayer,
                        "FactorySprite lists no tile set, so there is none to own from the start");
        return;
    }
    // Works on this record directly, whereas GetStoneTileset would go through instance().
    TilesetEntry(tilesets.front().title()).Unlock();
}

}  // namespace Game
