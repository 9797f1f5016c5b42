/*
 * Defines two popup templates as function-local statics, each a name and a lambda that builds the
 * object tree. The lambda describes itself in a Look, BuildPopup turns that into the shared frame
 * with icon and texts, and the lambda then hangs its buttons on the returned panel. The first
 * template refers to the second through its "Another" button; the second knows nothing of the
 * first.
 */
#include "content/Showcase/ShowcasePopups.h"

#include <memory>
#include <string>

#include "content/Showcase/ShowcaseClaimButton.h"
#include "content/Showcase/ShowcaseUi.h"
#include "content/Ui/PopupBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ptr.h"
#include "engine/ui/Button.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "framework/Runtime/Ultilities/Popup/UIButtonOpenPopup.h"

namespace Game {

using namespace Engine;
using QorFramework::Popup;

namespace {

// The templates fill this by position, so the field order matters: swapping the two durations, or
// two of the strings, would still compile.
struct Look {
    std::string name;
    Vector2 panelSize;
    std::string icon;
    std::string title;
    std::string body;
    float openDuration;
    float closeDuration;
    bool keep;
};

// The shared popup frame with the showcase's icon, title and body; the buttons come after.
PopupBuilder::Parts BuildPopup(const Look& look) {
    // The frame's own title stays unset because the title here sits below the icon. Fields not
    // named keep the builder's defaults, such as a backdrop that closes the popup on a tap.
    PopupBuilder::Parts parts = PopupBuilder::Build({.name = look.name,
                                                     .panelSize = look.panelSize,
                                                     .panelColor = ShowcaseUi::kPanel,
                                                     .openDuration = look.openDuration,
                                                     .closeDuration = look.closeDuration,
                                                     .keep = look.keep});
    GameObject* panel = parts.panel;
    // Offsets count down from the panel's top edge but are measured from its centre: at a height
    // of 560, top is 280, which puts the icon at 130, the title at -10 and the body at -100.
    const float top = look.panelSize.y / 2;
    ShowcaseUi::Icon(*panel, "Icon", look.icon, {0.5f, 0.5f}, {0, top - 150}, 170);
    ShowcaseUi::Label(*panel, "Title", {0.5f, 0.5f}, {0, top - 290}, {600, 90}, look.title, 72,
                      ShowcaseUi::kInk);
    ShowcaseUi::Label(*panel, "Body", {0.5f, 0.5f}, {0, top - 380}, {600, 70}, look.body, 40,
                      ShowcaseUi::kInkSoft);
    return parts;
}

}  // namespace

const Prefab& ShowcasePopups::First() {
    static const Prefab prefab{
        "WellDonePopup", [] {
            PopupBuilder::Parts parts = BuildPopup({"WellDonePopup",
                                    {800, 760},
                                    "gift",
                                    "Well done!",
                                    "Claim 50 coins, or open another",
                                    0.3f,
                                    0.2f,
                                    true});
            GameObject* panel = parts.panel;
            Button* another =
                ShowcaseUi::Button(*panel, "Another", {0.5f, 0.5f}, {-190, -250}, {340, 130}, "Another");
            // Second() hands out a static, so its address stays valid however often this lambda
            // runs.
            another->gameObject()->AddComponent<QorFramework::UIButtonOpenPopup>()->popup(&Second());
            ShowcaseUi::Button(*panel, "Claim", {0.5f, 0.5f}, {190, -250}, {340, 130}, "Claim", false)
                ->gameObject()
                ->AddComponent<ShowcaseClaimButton>();
            // A member of a local is not moved implicitly on return, and a unique_ptr cannot be
            // copied.
            return std::move(parts.root);
        }};
    return prefab;
}

const Prefab& ShowcasePopups::Second() {
    static const Prefab prefab{
        "StarPopup", [] {
            PopupBuilder::Parts parts = BuildPopup(
                {"StarPopup", {640, 560}, "star", "One more", "On top of the first", 0.25f, 0.15f, false});
            PopupBuilder::CloseOnClick(
                ShowcaseUi::Button(*parts.panel, "Close", {0.5f, 0.5f}, {0, -200}, {340, 130}, "Close"), parts.popup);
            return std::move(parts.root);
        }};
    return prefab;
}

}  // namespace Game
