#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ptr.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {
struct Prefab;
}

namespace Game {

// The showcase's pooled spawner: every tap takes a spark from its template's pool, sends it up
// from one of five spots of the area, and parks it again after its short flight, so copies are
// made only while every parked one is in the air.
class ShowcaseSpawner final : public Engine::Behaviour {
public:
    ShowcaseSpawner() { _receivesUpdates = false; }

    Engine::Ptr<Engine::Button> button;
    Engine::Ptr<Engine::RectTransform> area;
    Engine::Ptr<Engine::Text> label;

    // A coin that rises, grows and fades, then waits to be parked.
    static const Engine::Prefab& Spark();
    static constexpr float kFlight = 0.7f;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Button_OnClick();
    void ShowCounts();

    int _next = 0;
    std::vector<std::shared_ptr<Engine::Sequence>> _returns;
};

}  // namespace Game
