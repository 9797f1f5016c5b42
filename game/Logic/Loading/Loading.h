#pragma once

#include <memory>

#include "engine/core/Ptr.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace Game {

// The loading popup's bar: fills on game time, then closes the popup it sits on.
class Loading : public QorFramework::MonoCached {
public:
    Loading() { _receivesUpdates = false; }

    // Authored, before the object comes to life.
    void imgProgress(Engine::Image* value) { _imgProgress = value; }
    float duration() const { return _duration; }
    void duration(float value) { _duration = value; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void KillTween();

    Engine::Ptr<Engine::Image> _imgProgress;
    float _duration = 1.5f;
    std::shared_ptr<Engine::Tween> _tween;
};

}  // namespace Game
