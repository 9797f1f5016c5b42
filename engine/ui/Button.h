#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ptr.h"
#include "engine/math/Color.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace Engine {

class Graphic;

// A clickable UI control. A click (a press and a release over the button) raises onClick while
// the button is interactable: its own flag, its enabled state and every canvas group above it.
//
// With the ColorTint transition the target graphic is tinted: pressed while a pointer that pressed it is over
// it, highlighted while a pointer is over it, disabled while not interactable, normal otherwise. The tint
// multiplies the graphic's own colour, so game code may still set that.
class Button : public Behaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    Button() = default;

    Event<> onClick;

    bool interactable() const { return _interactable; }
    void interactable(bool value);
    // Interactable, enabled, and not held back by a canvas group.
    bool IsInteractable() const;

    Transition transition() const { return _transition; }
    void transition(Transition value);
    // The Graphic on the button's own object until one is set (null: no tint at all).
    Graphic* targetGraphic() const;
    void targetGraphic(Graphic* value);

    Color normalColor() const { return _normalColor; }
    void normalColor(Color value);
    Color highlightedColor() const { return _highlightedColor; }
    void highlightedColor(Color value);
    Color pressedColor() const { return _pressedColor; }
    void pressedColor(Color value);
    Color disabledColor() const { return _disabledColor; }
    void disabledColor(Color value);

    // What the transition shows now.
    State currentState() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    // Canvas groups change without telling anyone; the tint catches up each frame.
    void Update() override;
    void OnDisable() override;

private:
    void ApplyTint();
    static void Drop(std::vector<int>& ids, int id);
    static bool Has(const std::vector<int>& ids, int id);

    bool _interactable = true;
    Transition _transition = Transition::ColorTint;
    Ptr<Graphic> _targetGraphic;
    bool _targetSet = false;
    // The graphic the tint was last put on, so a replaced target gets its tint back.
    Ptr<Graphic> _tinted;
    Color _normalColor = Color::white();
    Color _highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color _pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color _disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    std::vector<int> _pressedBy;  // pointers that went down on the button and are still down
    std::vector<int> _over;       // pointers over the button
};

}  // namespace Engine
