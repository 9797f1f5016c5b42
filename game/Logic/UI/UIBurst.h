#pragma once

#include <vector>

#include "engine/core/Ptr.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Logic/UI/UIEffect.h"

namespace Game {

// Sparks flying out of a point and a ring that swells and fades behind them: the clear of a
// triple. The sparks' directions are authored; each spark shrinks and fades as it goes.
class UIBurst : public UIEffect {
public:
    struct Spark {
        Engine::Ptr<Engine::RectTransform> rect;
        Engine::Ptr<Engine::Image> image;
        // Where it ends, in canvas units from the centre.
        Engine::Vector2 to;
        float size = 40;
    };

    std::vector<Spark>& sparks() { return _sparks; }
    void ring(Engine::Image* value, float size) {
        _ring = value;
        _ringSize = size;
    }

protected:
    void Show(float t) override;

private:
    std::vector<Spark> _sparks;
    Engine::Ptr<Engine::Image> _ring;
    float _ringSize = 200;
};

}  // namespace Game
