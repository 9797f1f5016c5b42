/*
 * Keeps a row of icons in step with the player's chosen tile set. It listens to the stored index
 * from Awake to OnDestroy, draws once in Start and again on each change, and reads the index
 * afresh instead of using the event's argument.
 */
#include "game/Logic/TilesetSelection/TilesetSelectionIconCurrent.h"

#include "framework/Runtime/Extensions/Collections/ExtensionsList.h"
#include "game/Data/DataPlayer.h"
#include "game/Factory/FactorySprite.h"

namespace Game {

void TilesetSelectionIconCurrent::Awake() {
    DataPlayer::stoneTilesetIndex().eventValueChanged.Add(
        this, &TilesetSelectionIconCurrent::StoneTilesetIndex_EventValueChanged);
}

void TilesetSelectionIconCurrent::Start() {
    UpdateIcons();
}

void TilesetSelectionIconCurrent::OnDestroy() {
    DataPlayer::stoneTilesetIndex().eventValueChanged.Remove(
        this, &TilesetSelectionIconCurrent::StoneTilesetIndex_EventValueChanged);
}

void TilesetSelectionIconCurrent::StoneTilesetIndex_EventValueChanged(int) {
    UpdateIcons();
}

void TilesetSelectionIconCurrent::UpdateIcons() {
    const auto& tilesets = FactorySprite::stoneTilesets();
    // With no sets there is no nearest one to clamp to, so the images stay as they are.
    if (tilesets.empty()) return;
    Construct(QorFramework::ExtensionsList::GetClamp(tilesets, DataPlayer::stoneTilesetIndex().value()));
}

}  // namespace Game
