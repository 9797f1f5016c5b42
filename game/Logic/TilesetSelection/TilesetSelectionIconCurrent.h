#pragma once

#include "game/Logic/TilesetSelection/TilesetSelectionIcon.h"

namespace Game {

// The preview of the selected tile set; an index past either end shows the nearest set.
class TilesetSelectionIconCurrent : public TilesetSelectionIcon {
protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void StoneTilesetIndex_EventValueChanged(int index);
    void UpdateIcons();
};

}  // namespace Game
