#pragma once

#include "engine/core/Ptr.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace QorFramework {

// Base of the game's texts: keeps the text widget of its object at hand. Subclasses that
// override Awake call the base first.
class UITextBase : public MonoCached {
public:
    // The cached text widget, looked up on this object when there is none.
    Engine::Text* text();

protected:
    void Awake() override;

private:
    Engine::Ptr<Engine::Text> _text;
};

}  // namespace QorFramework
