#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ptr.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenTypes.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace QorFramework {

// Plays a list of sprites on the first sprite renderer of its object or below it, as a frame
// animation on game time; it starts again from the first frame each time it is enabled.
class SpriteRendererAnimated : public MonoCached {
public:
    SpriteRendererAnimated() { _receivesUpdates = false; }

    // Authored before the object comes to life.
    void frames(std::vector<std::shared_ptr<Engine::Sprite>> value) { _frames = std::move(value); }
    const std::vector<std::shared_ptr<Engine::Sprite>>& frames() const { return _frames; }
    int fps() const { return _fps; }
    void fps(int value) { _fps = value < 1 ? 1 : value; }
    int loopCount() const { return _loopCount; }
    void loopCount(int value) { _loopCount = value; }
    Engine::LoopType loopType() const { return _loopType; }
    void loopType(Engine::LoopType value) { _loopType = value; }

    // The frame sequence, built first if there is none.
    const std::shared_ptr<Engine::Sequence>& sequence();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void InitSequence();
    void SetFrame(int frameIndex);

    std::vector<std::shared_ptr<Engine::Sprite>> _frames;
    int _fps = 30;
    int _loopCount = 0;
    Engine::LoopType _loopType = Engine::LoopType::Restart;
    Engine::Ptr<Engine::SpriteRenderer> _spriteRenderer;
    std::shared_ptr<Engine::Sequence> _sequence;
};

}  // namespace QorFramework
