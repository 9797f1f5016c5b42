/*
 * Fills the list once, at start: each created item gets its place in the factory's list as its
 * index and looks its set up by it.
 */
#include "game/Logic/TilesetSelection/TilesetSelection.h"

#include "game/Factory/FactorySprite.h"
#include "game/Logic/TilesetSelection/TilesetSelectionItem.h"

namespace Game {

void TilesetSelection::Start() {
    if (!_itemPrefab || !_root) return;
    const int count = static_cast<int>(FactorySprite::stoneTilesets().size());
    for (int i = 0; i < count; ++i)
        if (auto* item = Engine::Instantiate<TilesetSelectionItem>(*_itemPrefab, _root.get(), false))
            item->Construct(i);
}

}  // namespace Game
