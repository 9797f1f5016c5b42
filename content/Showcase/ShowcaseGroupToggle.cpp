#include "content/Showcase/ShowcaseGroupToggle.h"

namespace Game {

void ShowcaseGroupToggle::Awake() {
    if (button) button->onClick.Add(this, &ShowcaseGroupToggle::Button_OnClick);
}

void ShowcaseGroupToggle::Start() {
    if (!group) return;
    // As the game's screens do: hidden at once first, so the show has its whole way to play.
    group->Hide(nullptr, true);
    group->Show();
}

void ShowcaseGroupToggle::OnDestroy() {
    if (button) button->onClick.Remove(this, &ShowcaseGroupToggle::Button_OnClick);
}

void ShowcaseGroupToggle::Button_OnClick() {
    if (!group) return;
    _shown = !_shown;
    if (_shown)
        group->Show();
    else
        group->Hide();
    if (label) label->text(_shown ? "Hide" : "Show");
}

}  // namespace Game
