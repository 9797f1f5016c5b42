#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ptr.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Ultilities/UI/UIGroup.h"

namespace Game {

// The showcase's "Hide" / "Show" button for its UI group, which plays in when the scene starts.
// A tap while the group is on its way turns it around.
class ShowcaseGroupToggle final : public Engine::Behaviour {
public:
    ShowcaseGroupToggle() { _receivesUpdates = false; }

    Engine::Ptr<Engine::Button> button;
    Engine::Ptr<Engine::Text> label;
    Engine::Ptr<QorFramework::UIGroup> group;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Button_OnClick();

    bool _shown = true;
};

}  // namespace Game
