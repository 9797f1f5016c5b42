/*
 * Builds the advertising screens in code, as trees of UI objects. Each builder makes a popup frame
 * or a canvas of its own, draws the fixed parts, then, for all but the ad break, adds the
 * component that runs the screen and hands it the labels, images and buttons it works with. Labels
 * made with empty text are among those handed over. The builders are wrapped in prefabs, which
 * Register gives to FactoryPrefab, so a tree is built when a prefab is instantiated and not at
 * registration.
 */
#include "content/Ads/AdsTemplates.h"

#include <memory>
#include <string>

#include "content/Ui/GameUi.h"
#include "content/Ui/PopupBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "game/Factory/FactoryPrefab.h"
#include "game/Logic/Level/LevelGUIKeyButton.h"
#include "services/Ads/House/HouseAdBanner.h"
#include "services/Ads/House/HouseAdScreen.h"
#include "services/Ads/House/HouseAdsSdk.h"
#include "services/Ads/House/HouseConsentSdk.h"
#include "services/Ads/House/UIPopupConsent.h"
#include "services/Factory/ServicesConfig.h"

namespace Game {

using namespace Engine;

namespace {

// Alpha 1, so the full-screen ad hides the game completely; the badges' 0.9 lets a little of what
// is behind them through.
constexpr Color kAdBackdrop{0.11f, 0.13f, 0.22f, 1};
constexpr Color kBadge{0.2f, 0.23f, 0.33f, 0.9f};
constexpr Color kStrip{0.98f, 0.97f, 0.93f, 1};

// The ads' popups: the game's frame, opening quickly, that only their own buttons close.
PopupBuilder::Parts PopupBase(const std::string& name, Vector2 panelSize) {
    // No title is passed, so each caller draws its own Title label on the panel.
    return PopupBuilder::Build({.name = name,
                                .panelSize = panelSize,
                                .panelColor = GameUi::kPanel,
                                .openDuration = 0.2f,
                                .closeDuration = 0.2f,
                                .backdropCloses = false,
                                .locked = true});
}

// The game's button with the smaller label the ads' dense screens need.
Button* AdButton(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                 const std::string& text, bool primary = true) {
    return GameUi::Button(parent, name, anchor, position, size, text, primary, GameUi::kButtonLabelSmall);
}

// A screen-space canvas of its own above the game, scaled from the portrait reference.
std::unique_ptr<GameObject> OverlayRoot(const std::string& name, int sortingOrder) {
    auto root = GameObject::New(name, true);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder(sortingOrder);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->referenceResolution({1080, 1920});
    // Expand keeps the whole reference area visible and gives the spare room to one axis. A 1536
    // by 2048 screen scales by the smaller of 1.42 and 1.07, which leaves a canvas of 1440 by 1920
    // units, so layouts may count on at least 1080 by 1920.
    scaler->screenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    return root;
}

// Returns the label and not the pill around it; a caller that needs the pill goes through the
// label's parent, as BuildFullScreen does for the countdown.
Text* Badge(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
            const std::string& text) {
    Image* badge = GameUi::Panel(parent, name, anchor, position, size, kBadge);
    // The pill is only decoration, so it must not catch presses meant for what lies under it.
    badge->raycastTarget(false);
    return GameUi::Label(*badge->gameObject(), "Label", {0.5f, 0.5f}, {0, 0}, size, text, 40, Color::white());
}

// Offsets run from the panel's centre with y upward: in a panel 460 high, reaching 230 each way,
// the icon at 110 and 150 tall spans 35 to 185, above the title.
std::unique_ptr<GameObject> BuildBreak() {
    // Locked: the break closes itself when the ad comes; the player cannot wave it away.
    PopupBuilder::Parts parts = PopupBase("AdsBreakPopup", {760, 460});
    GameObject* panel = parts.panel;
    GameUi::Icon(*panel, "Icon", "tv", {0.5f, 0.5f}, {0, 110}, 150);
    GameUi::Label(*panel, "Title", {0.5f, 0.5f}, {0, -30}, {640, 90}, "Ad break", 68, GameUi::kInk);
    GameUi::Label(*panel, "Body", {0.5f, 0.5f}, {0, -120}, {640, 70}, "An ad starts in a moment", 40,
                      GameUi::kInkSoft);
    // The move has to be written out: root is a member of parts, not a local of its own, so it
    // would not be moved implicitly, and a unique_ptr cannot be copied.
    return std::move(parts.root);
}

std::unique_ptr<GameObject> BuildConsent() {
    // The popup gets a canvas of its own, which becomes the root of the prefab; this is what
    // places the form at kConsentSortingOrder.
    auto canvas = OverlayRoot("ConsentCanvas", AdsTemplates::kConsentSortingOrder);
    // Locked: an answer is needed, neither the back key nor the backdrop closes it.
    PopupBuilder::Parts parts = PopupBase("ConsentPopup", {900, 980});
    GameObject* panel = parts.panel;
    // Taken before the move below, which leaves parts.root null. The popup object itself lives on
    // as the canvas's child, so this pointer stays good for adding the form component.
    GameObject* root = parts.root.get();
    canvas->transform()->AddChild(std::move(parts.root));
    GameUi::Label(*panel, "Title", {0.5f, 0.5f}, {0, 380}, {800, 90}, "Ads and your data", 64,
                      GameUi::kInk);
    // Read once, while the form is being built. With an analytics address the longer text is set
    // at size 31, without one the shorter text at 38, both in the same 780 by 440 box.
    const bool analytics = !ServicesConfig::analyticsUrl().empty();
    GameUi::Label(*panel, "Body", {0.5f, 0.5f}, {0, 110}, {780, 440}, AdsTemplates::ConsentText(analytics),
                  analytics ? 31 : 38, GameUi::kInkSoft);
    Button* accept = AdButton(*panel, "Accept", {0.5f, 0.5f}, {0, -220}, {600, 130}, "Accept");
    accept->gameObject()->AddComponent<LevelGUIKeyButton>();
    Button* decline = AdButton(*panel, "Decline", {0.5f, 0.5f}, {0, -380}, {600, 130}, "Decline", false);
    Text* current = GameUi::Label(*panel, "Current", {0.5f, 0.5f}, {0, -118}, {780, 60}, "", 36, GameUi::kInk);
    // The form sits on the popup's root, not on the canvas above it.
    auto* form = root->AddComponent<UIPopupConsent>();
    form->accept(accept);
    form->decline(decline);
    form->txtCurrent(current);
    return canvas;
}

std::unique_ptr<GameObject> BuildFullScreen() {
    // Children are drawn in the order they are added, so the backdrop has to come first to lie
    // behind the badges, the button and the card.
    auto root = OverlayRoot("HouseAdFullScreen", AdsTemplates::kFullScreenSortingOrder);
    // Takes every press: nothing under the ad can be reached.
    auto* backdrop = GameUi::Fill(*root, "Backdrop")->gameObject()->AddComponent<Image>();
    backdrop->color(kAdBackdrop);
    backdrop->raycastTarget(true);

    Badge(*root, "AdLabel", {0, 1}, {100, -90}, {120, 72}, "Ad");
    Text* countdown = Badge(*root, "Countdown", {0.5f, 1}, {0, -90}, {420, 72}, "");
    // The top row keeps clear of the card. On a canvas 1920 high this button's centre is 870 above
    // the middle and its lower edge 822, while the card, 1400 high and centred at -20, ends at
    // 680.
    Button* close = AdButton(*root, "Close", {1, 1}, {-130, -90}, {200, 96}, "Close", false);

    GameObject* card = GameUi::Panel(*root, "Card", {0.5f, 0.5f}, {0, -20}, {920, 1400}, GameUi::kPanel)
                           ->gameObject();
    auto* art = GameUi::Rect(*card, "Image", {0.5f, 0.5f}, {0, 250}, {760, 760})->gameObject()->AddComponent<Image>();
    art->preserveAspect(true);
    // The art takes no presses itself; the ad's link is offered by the call to action button
    // below.
    art->raycastTarget(false);
    Text* title = GameUi::Label(*card, "Title", {0.5f, 0.5f}, {0, -230}, {820, 100}, "", 72, GameUi::kInk);
    Text* line = GameUi::Label(*card, "Line", {0.5f, 0.5f}, {0, -340}, {820, 110}, "", 42, GameUi::kInkSoft);
    Button* cta = AdButton(*card, "CallToAction", {0.5f, 0.5f}, {0, -530}, {640, 140}, "");

    auto* screen = root->AddComponent<HouseAdScreen>();
    screen->title(title);
    screen->line(line);
    screen->image(art);
    screen->callToAction(cta);
    // The button helper creates the label as a child and returns only the button, so the label is
    // searched for here.
    screen->callToActionLabel(cta->gameObject()->GetComponentInChildren<Text>());
    screen->closeButton(close);
    screen->countdown(countdown);
    // The countdown is the label inside its badge, so the parent is the pill; the screen receives
    // both the text and the shape around it.
    screen->countdownPill(countdown->transform()->parent()->gameObject());
    return root;
}

std::unique_ptr<GameObject> BuildBanner() {
    auto root = OverlayRoot("HouseAdBanner", AdsTemplates::kBannerSortingOrder);
    // Built to fill the canvas; its rect is handed to HouseAdBanner along with the contents.
    GameObject* strip = GameUi::Fill(*root, "Strip")->gameObject();
    auto* face = strip->AddComponent<Image>();
    face->color(kStrip);
    // Art hangs from the left edge, the call to action from the right and the text from the
    // centre. At 1080 wide the art spans 50 to 170, the text 200 to 720 and the button 770 to
    // 1060; a wider canvas only widens the gaps.
    auto* art = GameUi::Rect(*strip, "Image", {0, 0.5f}, {110, 0}, {120, 120})->gameObject()->AddComponent<Image>();
    art->preserveAspect(true);
    art->raycastTarget(false);
    Text* title = GameUi::Label(*strip, "Title", {0.5f, 0.5f}, {-80, 24}, {520, 60}, "", 40, GameUi::kInk);
    title->alignment(TextAnchor::MiddleLeft);
    Text* line = GameUi::Label(*strip, "Line", {0.5f, 0.5f}, {-80, -28}, {520, 50}, "", 28, GameUi::kInkSoft);
    line->alignment(TextAnchor::MiddleLeft);
    Button* cta = AdButton(*strip, "CallToAction", {1, 0.5f}, {-165, 0}, {290, 96}, "");
    // Set afterwards, because AdButton gives every label the size kButtonLabelSmall.
    cta->gameObject()->GetComponentInChildren<Text>()->fontSize(34);
    Button* fold = AdButton(*strip, "Fold", {1, 1}, {-90, -50}, {140, 64}, "Hide", false);
    // Badge labels start at size 40, too big for a pill only 40 high, hence the smaller size set
    // on the returned label.
    Badge(*strip, "AdLabel", {0, 1}, {40, -26}, {64, 40}, "Ad")->fontSize(30);

    auto* banner = root->AddComponent<HouseAdBanner>();
    banner->strip(strip->rectTransform());
    banner->title(title);
    banner->line(line);
    banner->image(art);
    banner->callToAction(cta);
    banner->callToActionLabel(cta->gameObject()->GetComponentInChildren<Text>());
    banner->foldButton(fold);
    return root;
}

}  // namespace

const Prefab& AdsTemplates::breakPopup() {
    // Made on the first call and kept until the program ends, so each call returns the same
    // object. It stores the builder's address and runs nothing yet.
    static const Prefab s_prefab{"AdsBreakPopup", &BuildBreak};
    return s_prefab;
}

const Prefab& AdsTemplates::consentPopup() {
    // The name comes from the consent service's own constant, so the registered name and the
    // service's cannot drift apart; the two house ad prefabs below do the same with HouseAdsSdk.
    static const Prefab s_prefab{HouseConsentSdk::kFormTemplate, &BuildConsent};
    return s_prefab;
}

const Prefab& AdsTemplates::fullScreen() {
    static const Prefab s_prefab{HouseAdsSdk::kFullScreenTemplate, &BuildFullScreen};
    return s_prefab;
}

const Prefab& AdsTemplates::banner() {
    static const Prefab s_prefab{HouseAdsSdk::kBannerTemplate, &BuildBanner};
    return s_prefab;
}

// The flag is a parameter rather than read from the configuration here, so either text can be had
// at any time. The second text lists exactly what is sent: a change to the statistics has to be
// matched in it, and in its translations.
std::string AdsTemplates::ConsentText(bool analyticsConfigured) {
    // Two whole texts, not one joined from parts, so each translates as a whole; the English is
    // the key the form's label looks up.
    if (!analyticsConfigured)
        return std::string(
            "Trio Tiles shows ads for its own tile sets and boosters: a banner in levels, a short ad between "
            "levels and, when you ask, one that pays a booster. The ads are not personalised and nothing about "
            "you is sent anywhere; only your answer is kept on this device.");
    return std::string(
        "Trio Tiles shows ads for its own tile sets and boosters: a banner in levels, a short ad between levels "
        "and, when you ask, one that pays a booster. The ads are not personalised. If you accept, the game also "
        "sends play statistics to its makers: a random id made for this device, when you start playing, and each "
        "level you win or lose, with its time. Nothing else about you is sent, and if you decline, nothing at "
        "all. Your answer is kept on this device; change it any time in the settings.");
}

void AdsTemplates::Register() {
    FactoryPrefab::Register(breakPopup());
    FactoryPrefab::Register(consentPopup());
    FactoryPrefab::Register(fullScreen());
    FactoryPrefab::Register(banner());
}

}  // namespace Game
