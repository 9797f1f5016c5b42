/*
 * Builds two popups on the frame from PopupBuilder and offers them as prefabs. The first leads to
 * the second: its lower button opens Leave(), whose own Leave button is handed to LevelLeave.
 * LevelPause goes on the root of both, and in each popup one button also carries
 * LevelGUIKeyButton.
 */
#include "content/Level/LevelPausePopups.h"

#include <memory>

#include "content/Meta/MetaPopups.h"
#include "content/Ui/GameUi.h"
#include "content/Ui/PopupBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Ultilities/Popup/UIButtonOpenPopup.h"
#include "game/Logic/Level/LevelGUIKeyButton.h"
#include "game/Logic/Level/LevelLeave.h"
#include "game/Logic/Level/LevelPause.h"

namespace Game {

using namespace Engine;

namespace {

constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kBottom{0.5f, 0};

// The pause menu from its top: the title, the switches, then Resume and Leave level.
constexpr float kPauseWidth = 860;
constexpr float kPauseTitle = 190;
constexpr float kPauseGap = 50;
constexpr float kPauseButton = 130;
constexpr float kPauseButtonGap = 30;
constexpr float kPauseFooter = 60;

std::unique_ptr<GameObject> BuildPause() {
    const float toggles = MetaPopups::SwitchesHeight(/*language=*/false);
    // The panel grows with the switches: the fixed parts come to 190 + 50 + 260 + 30 + 60 = 590,
    // and the height of the switches is added.
    const float height =
        kPauseTitle + toggles + kPauseGap + 2 * kPauseButton + kPauseButtonGap + kPauseFooter;
    PopupBuilder::Parts parts =
        PopupBuilder::Build(MetaPopups::PanelLook("PopupPause", "Paused", {kPauseWidth, height}));
    GameObject& panel = *parts.panel;
    parts.root->AddComponent<LevelPause>();
    // The language flag must match the one given to SwitchesHeight above, or the panel's height no
    // longer fits its rows.
    MetaPopups::AddSwitches(panel, kPauseTitle, kPauseWidth - 100, /*language=*/false);

    // The buttons are placed by their centres from the bottom edge: Leave level at 60 + 65 = 125,
    // Resume at 60 + 195 + 30 = 285, so 30 stays free between them.
    const float resumeY = kPauseFooter + kPauseButton * 1.5f + kPauseButtonGap;
    Button* resume = GameUi::WithSfx(
        GameUi::Button(panel, "Resume", kBottom, {0, resumeY}, {kPauseWidth - 100, kPauseButton}, "Resume"));
    resume->gameObject()->AddComponent<LevelGUIKeyButton>();
    PopupBuilder::CloseOnClick(resume, parts.popup);
    Button* leave =
        GameUi::WithSfx(GameUi::Button(panel, "LeaveLevel", kBottom, {0, kPauseFooter + kPauseButton / 2},
                                       {kPauseWidth - 100, kPauseButton}, "Leave level", false));
    // Only opens the question; unlike Resume, this button gets no close handler here.
    leave->gameObject()->AddComponent<QorFramework::UIButtonOpenPopup>()->popup(&LevelPausePopups::Leave());
    // The root is a member of a local, which return would not move by itself, so the move has to
    // be written out.
    return std::move(parts.root);
}

std::unique_ptr<GameObject> BuildLeave() {
    PopupBuilder::Parts parts =
        PopupBuilder::Build(MetaPopups::PanelLook("PopupLeave", "Leave the level?", {920, 560}));
    GameObject& panel = *parts.panel;
    parts.root->AddComponent<LevelPause>();
    GameUi::Label(panel, "Body", kTop, {0, -230}, {800, 90}, "This board will be lost", 48, GameUi::kInkSoft);
    Button* stay =
        GameUi::WithSfx(GameUi::Button(panel, "Stay", kBottom, {-190, 120}, {340, 130}, "Stay", false));
    PopupBuilder::CloseOnClick(stay, parts.popup);
    Button* leave = GameUi::WithSfx(GameUi::Button(panel, "Leave", kBottom, {190, 120}, {340, 130}, "Leave"));
    // The key goes to the button that confirms leaving, not to Stay.
    leave->gameObject()->AddComponent<LevelGUIKeyButton>();
    parts.root->AddComponent<LevelLeave>()->btnLeave(leave);
    return std::move(parts.root);
}

}  // namespace

const Prefab& LevelPausePopups::Pause() {
    static const Prefab prefab{"PopupPause", BuildPause};
    return prefab;
}

const Prefab& LevelPausePopups::Leave() {
    static const Prefab prefab{"PopupLeave", BuildLeave};
    return prefab;
}

}  // namespace Game
