#pragma once

#include <vector>

#include "engine/core/Ptr.h"
#include "engine/math/Vector2.h"
#include "framework/Runtime/Components/MonoCached.h"
#include "game/Logic/UI/FocusRule.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace Game {

class BoosterButton;
class LevelGUI;
class Stone;

// Keyboard and controller play, through the same buttons and the same board path a tap uses.
// U / M / S or the left shoulder / north / right shoulder buttons press Undo, Match and Shuffle;
// Escape or the east button is the back key (the top popup closes itself; with none open the
// level screen's back button is pressed). The arrows or the d-pad (or the left stick) move a
// drawn focus: over the free stones while a level is played, else over the buttons of the top
// popup or, with none open, of the screen. Enter, Space or the south button picks the focused
// stone as a tap would, or presses the focused button; with no focus shown they press the top
// popup's main button. The focus shows once a key is used and hides at the next tap.
class LevelGUIKeys : public QorFramework::MonoCached {
public:
    // The pointer id a key pick posts its press and release with; taps never use it.
    static constexpr int kKeyPointerId = -100;

    LevelGUIKeys();
    ~LevelGUIKeys() override;

    // Authored.
    void levelGUI(LevelGUI* value) { _levelGUI = value; }
    std::vector<Engine::Ptr<BoosterButton>>& boosterButtons() { return _boosterButtons; }

    // What the focus is on now (null when hidden or on the other kind).
    Stone* focusedStone() const;
    Engine::Button* focusedButton() const;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void PressBooster(int type);
    void PressBack();
    bool PressPopupMainButton();
    bool BoardInPlay() const;
    void Move(FocusDirection direction);
    void MoveOnBoard(FocusDirection direction);
    void MoveOverButtons(FocusDirection direction);
    void RefocusBoard();
    void Confirm();
    void ShowOn(Stone* stone);
    void ShowOn(Engine::Button* button);
    void Hide();
    void DropRing();

    Engine::Ptr<LevelGUI> _levelGUI;
    std::vector<Engine::Ptr<BoosterButton>> _boosterButtons;
    Engine::Ptr<Stone> _stone;
    Engine::Ptr<Engine::Button> _button;
    Engine::Ptr<Engine::GameObject> _ring;
    // Where the board focus last stood, so the next move starts from there once its stone is
    // gone to the tray.
    Engine::Vector2 _cursor;
    bool _hasCursor = false;
};

}  // namespace Game
