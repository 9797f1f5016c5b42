/*
 * Spreads a set's icons over the row of images, wrapping round: with 3 icons and 5 images they
 * show icons 0, 1, 2, 0, 1.
 */
#include "game/Logic/TilesetSelection/TilesetSelectionIcon.h"

#include "framework/Runtime/Extensions/Collections/ExtensionsList.h"
#include "game/Factory/StoneTileset.h"

namespace Game {

void TilesetSelectionIcon::Construct(const StoneTileset& tileset) {
    const auto& sprites = tileset.icons();
    if (sprites.empty()) return;
    for (size_t k = 0; k < _icons.size(); ++k)
        if (Engine::Image* image = _icons[k].get())
            image->sprite(QorFramework::ExtensionsList::GetLoop(sprites, static_cast<int>(k)));
}

}  // namespace Game
