#pragma once

#include <vector>

#include "engine/core/Ptr.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Logic/UI/UIEffect.h"

namespace Game {

// Paper bits falling from above the top edge through the screen, each tumbling and swaying on
// its own authored course. Each bit hangs from a point of the top edge (its anchor).
class UIConfetti : public UIEffect {
public:
    struct Bit {
        Engine::Ptr<Engine::RectTransform> rect;
        Engine::Ptr<Engine::Image> image;
        // When it starts and how long it falls, as fractions of the duration.
        float start = 0;
        float length = 1;
        // How far it falls and drifts sideways, in canvas units; its sway and its turns.
        float fall = 2400;
        float drift = 0;
        float sway = 40;
        float turns = 2;
        float phase = 0;
    };

    std::vector<Bit>& bits() { return _bits; }

protected:
    void Show(float t) override;

private:
    std::vector<Bit> _bits;
};

}  // namespace Game
