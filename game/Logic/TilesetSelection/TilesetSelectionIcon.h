#pragma once

#include <vector>

#include "engine/core/Ptr.h"
#include "engine/ui/Image.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace Game {

class StoneTileset;

// A row of sample icons of one tile set; a set with fewer icons than images starts over.
class TilesetSelectionIcon : public QorFramework::MonoCached {
public:
    TilesetSelectionIcon() { _receivesUpdates = false; }

    void icons(std::vector<Engine::Ptr<Engine::Image>> value) { _icons = std::move(value); }
    const std::vector<Engine::Ptr<Engine::Image>>& icons() const { return _icons; }

    void Construct(const StoneTileset& tileset);

private:
    std::vector<Engine::Ptr<Engine::Image>> _icons;
};

}  // namespace Game
