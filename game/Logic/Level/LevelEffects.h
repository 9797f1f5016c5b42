#pragma once

#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Ptr.h"
#include "engine/core/Transform.h"
#include "framework/Runtime/Components/MonoCached.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioConfig.h"

namespace Game {

class EventLevelResult;
class EventStoneScore;
class UIEffect;

// The level's moments of joy, on an overlay canvas above the board: a burst where a triple
// vanishes from the tray, with a soft sound, and confetti on a win. The effects are pooled
// copies of their templates, parked again as soon as they end.
class LevelEffects : public QorFramework::MonoCached {
public:
    LevelEffects() { _receivesUpdates = false; }

    // Authored.
    void burst(const Engine::Prefab* value) { _burst = value; }
    void confetti(const Engine::Prefab* value) { _confetti = value; }
    void sfxClear(const QorFramework::AudioConfig* value) { _sfxClear = value; }
    const Engine::Prefab* burst() const { return _burst; }
    const Engine::Prefab* confetti() const { return _confetti; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Running {
        Engine::Ptr<UIEffect> effect;
        const Engine::Prefab* prefab = nullptr;
        // Where a burst goes: the stone of the triple it starts from.
        Engine::Ptr<Engine::Transform> anchor;
    };

    void StaticBus_StoneScore(const EventStoneScore& e);
    void StaticBus_LevelResult(const EventLevelResult& e);
    void Effect_EventBegin(UIEffect* effect);
    void Effect_EventEnd(UIEffect* effect);

    UIEffect* Spawn(const Engine::Prefab& prefab, Engine::Transform* anchor, float delay);
    Running* Find(const UIEffect* effect);

    const Engine::Prefab* _burst = nullptr;
    const Engine::Prefab* _confetti = nullptr;
    const QorFramework::AudioConfig* _sfxClear = nullptr;
    std::vector<Running> _running;
    // Every copy this component listens to, so that a copy is subscribed once however often it
    // comes back from the pool.
    std::vector<Engine::Ptr<UIEffect>> _known;
};

}  // namespace Game
