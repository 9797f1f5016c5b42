#pragma once

#include "engine/math/Color.h"
#include "framework/Runtime/Components/MonoCached.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectConfig.h"

namespace QorFramework {

// An authoring aid: names the configuration whose sample positions an editor would draw over
// this rectangle, shading them from the start colour to the end colour. It does nothing in the
// running game.
class QorCollectPreview : public MonoCached {
public:
    QorCollectPreview() { _receivesUpdates = false; }

    const QorCollectConfig* config() const { return _config; }
    void config(const QorCollectConfig* value) { _config = value; }
    Engine::Color colorStart() const { return _colorStart; }
    void colorStart(Engine::Color value) { _colorStart = value; }
    Engine::Color colorEnd() const { return _colorEnd; }
    void colorEnd(Engine::Color value) { _colorEnd = value; }

private:
    const QorCollectConfig* _config = nullptr;
    Engine::Color _colorStart{0, 1, 0, 1};
    Engine::Color _colorEnd{1, 0, 0, 1};
};

}  // namespace QorFramework
