/*
 * Builds the meta screens' popups in code. Each accessor keeps one function-local static Prefab,
 * set up on the first call, which pairs a name with a builder lambda. A builder assembles an
 * object tree, wires the game components to the parts they use, and gives up ownership of the root
 * as its result. The titled popups start from MetaPanel, which passes PanelLook to PopupBuilder;
 * the loading popup describes its own look, and the tile-set item is a bare row. In the settings
 * popup the switch table sets the panel's starting height, and AddRow then adds to it for each
 * button row.
 */
#include "content/Meta/MetaPopups.h"

#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Ui/GameUi.h"
#include "content/Ui/PopupBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ptr.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "framework/Runtime/Ultilities/Popup/UIButtonOpenPopup.h"
#include "game/Data/DataSettings.h"
#include "game/Logic/Debug/DebugButtonCurrency.h"
#include "services/Ads/UIButtonAdsPrivacy.h"
#include "game/Logic/Debug/DebugToggleAdsInterSkip.h"
#include "game/Logic/Debug/DebugToggleAdsRewardSkip.h"
#include "game/Logic/Loading/Loading.h"
#include "game/Logic/Settings/Settings.h"
#include "game/Logic/Settings/SettingsLanguage.h"
#include "game/Logic/Settings/SettingsToggle.h"
#include "game/Logic/TilesetSelection/TilesetSelection.h"
#include "game/Logic/TilesetSelection/TilesetSelectionIcon.h"
#include "game/Logic/TilesetSelection/TilesetSelectionItem.h"
#include "game/Logic/UI/Credits.h"
#include "game/Logic/UI/UITextVersion.h"

namespace Game {

using namespace Engine;

namespace {

// Anchor points as fractions of the parent, with y pointing up: offsets from kTop are therefore
// negative to go down into the parent, and offsets from kBottom positive to go up.
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kBottom{0.5f, 0};
// The same colour as the home screen's backdrop in MetaScreens.cpp, so the background does not
// change as the loading popup fades out over home. Change the two together.
const Color kScreen{0.80f, 0.88f, 0.94f, 1};

// The settings popup's rows, top to bottom: the label (and row name), the icon
// (sprites/ui/ICON) and the saved value it turns on and off, or the language, which a press
// moves on to the next one. The panel grows with the table.
struct SettingsRow {
    const char* name;
    const char* icon;
    // Left empty for the language row: AddSwitches gives that row its own button and moves on
    // before it would read the value.
    SettingsToggle::Value value;
    bool language = false;
};
const SettingsRow kSettingsRows[] = {
    {"Music", "music", SettingsToggle::Volume(&DataSettings::musicVolume)},
    {"Sound", "sound", SettingsToggle::Volume(&DataSettings::soundVolume)},
    {"Vibration", "vibration", SettingsToggle::Flag(&DataSettings::vibration)},
    {"Language", "language", {}, true},
};

// The settings popup's buttons below the switches, top to bottom: the row's name (and label) and
// what a click on its button does, given to the button as it is made. Each row makes the panel
// taller.
struct SettingsButtonRow {
    const char* name;
    void (*make)(Button*);
};
// The button gets the popup's address, not a copy, so the prefab has to outlive it. The accessors
// of MetaPopups meet this because they return function-local statics.
void OpensPopup(Button* button, const Prefab& popup) {
    button->gameObject()->AddComponent<QorFramework::UIButtonOpenPopup>()->popup(&popup);
}
const SettingsButtonRow kSettingsButtons[] = {
    // The ad consent form again, to change the answer.
    {"Privacy", [](Button* b) { b->gameObject()->AddComponent<Game::UIButtonAdsPrivacy>(); }},
    {"Credits", [](Button* b) { OpensPopup(b, MetaPopups::CreditsPopup()); }},
#ifdef QOR_DEVELOPMENT
    {"Debug", [](Button* b) { OpensPopup(b, MetaPopups::DebugPopup()); }},
#endif
};

// The language row's button: the language's own name on a soft face.
void AddLanguageButton(GameObject& row) {
    Image* face = GameUi::Panel(row, "Language", {1, 0.5f}, {-175, 0}, {310, 88}, GameUi::kAccentSoft);
    auto* button = face->gameObject()->AddComponent<Button>();
    button->targetGraphic(face);
    GameUi::WithSfx(button);
    Text* name = GameUi::Label(*face->gameObject(), "Label", kCentre, {0, 0}, {286, 84}, "", 42, GameUi::kAccent);
    // The name comes from SettingsLanguage at run time, so its length is not known here. A long
    // one runs past the 286-unit box on the same line instead of wrapping onto a second line that
    // the 88-unit face has no room for.
    name->horizontalOverflow(HorizontalWrapMode::Overflow);
    auto* language = face->gameObject()->AddComponent<SettingsLanguage>();
    language->txtValue(name);
}

// The settings popup from its top: the title, the switches, a gap, the button rows, and the
// version at the bottom.
constexpr float kSettingsTitle = 190;
constexpr float kSettingsGap = 30;
constexpr float kSettingsFooter = 150;
// One line of the credits list.
constexpr float kCreditsLine = 56;

// The meta screens' popups, in their look; `panel` is where the content goes.
PopupBuilder::Parts MetaPanel(const std::string& name, const std::string& title, Vector2 size) {
    return PopupBuilder::Build(MetaPopups::PanelLook(name, title, size));
}

// The settings rows a popup shows: all of them, or the switches alone.
int SwitchRowCount(bool language) {
    // Counts from the table, so a new entry in kSettingsRows changes the panel heights by itself.
    // With the four present entries the result is 4 with the language row and 3 without.
    int rows = 0;
    for (const SettingsRow& entry : kSettingsRows)
        if (language || !entry.language) ++rows;
    return rows;
}

// A list that scrolls under the panel's title, masked to its viewport; the rows go under the
// content it returns, stacked from the top.
RectTransform* ScrollList(GameObject& panel, Vector2 panelSize) {
    // The viewport leaves 190 units for the title and 60 below. For a panel 1300 high the height
    // is 1300 - 210 - 40 = 1050 and the centre 40 + 1090 / 2 = 585 above the bottom edge, so it
    // spans 60 to 1110.
    RectTransform* view = GameUi::Rect(panel, "Viewport", kBottom, {0, 40 + (panelSize.y - 210) / 2},
                                       {panelSize.x - 80, panelSize.y - 210 - 40});
    view->gameObject()->AddComponent<RectMask2D>();
    // Catches presses between the rows, so the list can be dragged from anywhere in it.
    view->gameObject()->AddComponent<Image>()->color({1, 1, 1, 0});
    RectTransform* content = GameUi::Rect(*view->gameObject(), "Content", {0, 1}, {0, 0}, {panelSize.x - 80, 0});
    // Anchor and pivot are both the top left corner, so when the content's height changes from its
    // initial 0 the top edge stays at the top of the viewport and the list extends downwards.
    content->pivot({0, 1});
    content->gameObject()->AddComponent<VerticalLayoutGroup>()->padding(10);
    view->gameObject()->AddComponent<ScrollRect>()->content(content);
    return content;
}

}  // namespace

// Fields not named here keep the defaults of Look. That includes `locked`, which the loading popup
// sets for itself.
PopupBuilder::Look MetaPopups::PanelLook(const std::string& name, const std::string& title, Vector2 size) {
    return {.name = name,
            .panelSize = size,
            .panelColor = GameUi::kPanel,
            .openDuration = 0.25f,
            .closeDuration = 0.18f,
            .backdrop = Color{0.1f, 0.13f, 0.2f, 0.55f},
            .fadeRange = {0, 1},
            .scaleStart = 0.8f,
            .title = title,
            .closeButton = true,
            .fx = true};
}

// AddSwitches sizes its panel with this and SettingsPopup reserves room with it, so both have to
// pass the same `language`; otherwise the rows below the switches would overlap them or leave a
// gap.
float MetaPopups::SwitchesHeight(bool language) {
    return Game::Settings::PanelHeight(SwitchRowCount(language));
}

// The rect is placed by its centre, so half the height is added to `top`: with a top of 190 and a
// height of 400 the centre is at -390 and the upper edge at -190. The rows are then laid out from
// that upper edge, in table order.
RectTransform* MetaPopups::AddSwitches(GameObject& panel, float top, float width, bool language) {
    const float height = SwitchesHeight(language);
    RectTransform* toggles =
        GameUi::Panel(panel, "Toggles", kTop, {0, -top - height / 2}, {width, height}, GameUi::kPanelSoft)
            ->rectTransform();
    toggles->gameObject()->GetComponent<Image>()->raycastTarget(false);
    int i = 0;
    for (const SettingsRow& entry : kSettingsRows) {
        if (entry.language && !language) continue;
        // The centre of row i is i + 0.5 row heights below the padding: half a row for the first,
        // one and a half for the second. The counter advances only here, after the skip above, so
        // a hidden language row leaves no empty slot.
        const float y =
            -Game::Settings::kPadding - Game::Settings::kRowHeight * (static_cast<float>(i++) + 0.5f);
        RectTransform* row = GameUi::Rect(*toggles->gameObject(), entry.name, kTop, {0, y},
                                          {width, Game::Settings::kRowHeight});
        GameUi::Icon(*row->gameObject(), "Icon", entry.icon, {0, 0.5f}, {100, 0}, 96);
        Text* label = GameUi::Label(*row->gameObject(), "Label", {0, 0.5f}, {340, 0}, {300, 100}, entry.name,
                                    54, GameUi::kInk);
        label->alignment(TextAnchor::MiddleLeft);
        // The language row has a name to show instead of an on and off state, so it gets its own
        // button and skips the toggle below, which would need a saved value.
        if (entry.language) {
            AddLanguageButton(*row->gameObject());
            continue;
        }
        // One image serves both components: it is the button's target graphic and the picture that
        // SettingsToggle holds together with its on and off sprites. The sprites are asked for at
        // 160, the width of this rect.
        auto* face = GameUi::Rect(*row->gameObject(), "Toggle", {1, 0.5f}, {-130, 0}, {160, 88})
                         ->gameObject()
                         ->AddComponent<Image>();
        auto* button = face->gameObject()->AddComponent<Button>();
        button->targetGraphic(face);
        GameUi::WithSfx(button);
        auto* toggle = face->gameObject()->AddComponent<SettingsToggle>();
        toggle->imgToggle(face);
        toggle->sprOn(GameUi::IconSprite("toggle_on", 160));
        toggle->sprOff(GameUi::IconSprite("toggle_off", 160));
        toggle->value(entry.value);
    }
    // The panel takes its rows' height when it first shows.
    toggles->gameObject()->AddComponent<Game::Settings>()->panelRect(toggles);
    return toggles;
}

// `list` must be a direct child of the panel that is to grow, and must contain nothing but rows,
// since the child count decides where the next one goes. If the parent is not a RectTransform,
// only the list grows. Calling this is not repeatable without effect: each call adds another
// kRowHeight to both.
RectTransform* MetaPopups::AddRow(GameObject& list, const std::string& name) {
    auto* rows = list.rectTransform();
    // Read before the new row is created, as that row would count itself. The first row has index
    // 0, its centre at -75 and a list height of 150; the second has index 1, its centre at -225
    // and a list height of 300.
    const int index = rows->childCount();
    RectTransform* row = GameUi::Rect(list, name, {0.5f, 1}, {0, -kRowHeight * (static_cast<float>(index) + 0.5f)},
                                      {rows->sizeDelta().x, kRowHeight});
    rows->sizeDelta({rows->sizeDelta().x, kRowHeight * static_cast<float>(index + 1)});
    // The panel grows with its list.
    if (auto* panel = dynamic_cast<RectTransform*>(rows->parent()))
        panel->sizeDelta({panel->sizeDelta().x, panel->sizeDelta().y + kRowHeight});
    return row;
}

// Built without MetaPanel, as it has neither title nor close button. The contents hang directly on
// the root, so they fade with it, and the locked popup stays until Loading, which holds the
// progress image, is done with it.
const Prefab& MetaPopups::LoadingPopup() {
    static const Prefab s_prefab{"LoadingPopup", [] {
        // No panel and no backdrop: the screen itself fades. Nothing but the bar closes it.
        PopupBuilder::Parts parts = PopupBuilder::Build({.name = "LoadingPopup",
                                                         .panelSize = {0, 0},
                                                         .openDuration = 0.01f,
                                                         .closeDuration = 0.35f,
                                                         .locked = true,
                                                         .backdrop = std::nullopt,
                                                         .fadeRange = {0, 1}});
        std::unique_ptr<GameObject>& root = parts.root;

        auto* backdrop = GameUi::Fill(*root, "Backdrop")->gameObject()->AddComponent<Image>();
        backdrop->color(kScreen);
        GameUi::Icon(*root, "Logo", "app_icon", kCentre, {0, 330}, 360);
        GameUi::Label(*root, "Title", kCentre, {0, 40}, {1000, 170}, "Trio Tiles", 140, GameUi::kInk);
        GameUi::Label(*root, "Tagline", kCentre, {0, -70}, {1000, 80}, "Three alike, and they are yours", 46,
                      GameUi::kInkSoft);

        Image* track = GameUi::Panel(*root, "Track", kCentre, {0, -300}, {720, 64}, GameUi::kPanel);
        track->raycastTarget(false);
        // The fill is inset by 12 units on each side of the 720 by 64 track. It keeps its full
        // size throughout: progress is shown by the fill amount, which starts at 0, so nothing has
        // to resize the rect.
        auto* fill = GameUi::Rect(*track->gameObject(), "Fill", kCentre, {0, 0}, {696, 40})
                         ->gameObject()
                         ->AddComponent<Image>();
        fill->sprite(GameUi::PanelSprite());
        fill->type(Image::Type::Filled);
        fill->fillMethod(Image::FillMethod::Horizontal);
        fill->fillAmount(0);
        fill->color(GameUi::kAccent);
        fill->raycastTarget(false);
        GameUi::Label(*root, "Status", kCentre, {0, -390}, {720, 70}, "Loading...", 42, GameUi::kInkSoft);
        root->AddComponent<Game::Loading>()->imgProgress(fill);
        // `root` is a reference to the member of `parts`, not a local of its own, so the return
        // would try to copy the unique_ptr without the explicit move.
        return std::move(root);
    }};
    return s_prefab;
}

const Prefab& MetaPopups::SettingsPopup() {
    static const Prefab s_prefab{"SettingsPopup", [] {
        constexpr float kWidth = 860;
        const float kToggles = SwitchesHeight(/*language=*/true);
        // The height covers only the fixed parts: 190 for the title, the switches, a gap of 30 and
        // 150 for the footer. The button rows are left out because AddRow adds their 150 each;
        // counting them here too would make the panel too tall.
        PopupBuilder::Parts parts =
            MetaPanel("SettingsPopup", "Settings",
                      {kWidth, kSettingsTitle + kToggles + kSettingsGap + kSettingsFooter});
        std::unique_ptr<GameObject>& root = parts.root;
        GameObject* panel = parts.panel;
        AddSwitches(*panel, kSettingsTitle, kWidth - 100, /*language=*/true);

        // Further rows stack below the toggles; each makes the panel taller.
        RectTransform* list = GameUi::Rect(*panel, "Rows", kTop, {0, -kSettingsTitle - kToggles - kSettingsGap},
                                           {kWidth - 100, 0});
        // With the pivot on the top edge the list grows downwards as rows are added. A centred
        // pivot would push it up by 75 units per row, into the switches.
        list->pivot({0.5f, 1});
        for (const SettingsButtonRow& entry : kSettingsButtons) {
            RectTransform* row = AddRow(*list->gameObject(), entry.name);
            // The table's name is used three times: for the row, as the caption, and with "Button"
            // added for the button object. At 120 units in a 150-unit row, neighbouring buttons
            // are 30 apart.
            entry.make(GameUi::WithSfx(GameUi::Button(*row->gameObject(), std::string(entry.name) + "Button", kCentre,
                                                      {0, 0}, {kWidth - 100, 120}, entry.name, false)));
        }
        // Anchored to the bottom edge, so it follows that edge as AddRow makes the panel taller.
        // It occupies 35 to 105 units above the edge, inside the 150 kept for the footer. The text
        // is left empty for UITextVersion.
        GameUi::Label(*panel, "Version", kBottom, {0, 70}, {kWidth - 100, 70}, "", 38, GameUi::kInkSoft)
            ->gameObject()
            ->AddComponent<UITextVersion>();
        return std::move(root);
    }};
    return s_prefab;
}

// One row of the tile-set list, used by TilesetPopup as the item prefab. It carries no data of its
// own: title and icons start empty, and the components on the root get pointers to the parts to
// fill or switch.
const Prefab& MetaPopups::TilesetItem() {
    static const Prefab s_prefab{"TilesetItem", [] {
        constexpr float kHeight = 290;
        auto root = GameObject::New("TilesetItem", true);
        root->rectTransform()->sizeDelta({800, kHeight});
        auto* face = GameUi::Fill(*root, "Face")->gameObject()->AddComponent<Image>();
        face->sprite(GameUi::PanelSprite());
        face->type(Image::Type::Sliced);
        face->color(GameUi::kPanelSoft);
        // Presses on the row reach the list for dragging, not the game behind.
        face->raycastTarget(true);

        Text* title = GameUi::Label(*root, "Title", {0, 1}, {230, -60}, {400, 80}, "", 52, GameUi::kInk);
        title->alignment(TextAnchor::MiddleLeft);
        std::vector<Ptr<Image>> icons;
        // Five tiles at a step of 108, each 98 wide, so 10 units lie between them. The last is
        // centred at 85 + 4 * 108 = 517 and ends at 566, just short of the right-hand corner
        // parts, which start at 800 - 130 - 100 = 570. A sixth tile or a wider step would run
        // under them.
        for (int k = 0; k < 5; ++k) {
            Image* tile = GameUi::Panel(*root, "Icon" + std::to_string(k), {0, 0}, {85.0f + 108 * k, 95}, {98, 98},
                                        GameUi::kPanel);
            tile->raycastTarget(false);
            auto* icon = GameUi::Rect(*tile->gameObject(), "Sprite", kCentre, {0, 0}, {78, 78})
                             ->gameObject()
                             ->AddComponent<Image>();
            icon->preserveAspect(true);
            icon->raycastTarget(false);
            icons.emplace_back(icon);
        }
        root->AddComponent<TilesetSelectionIcon>()->icons(std::move(icons));

        // Price badge, selected look and select button share the right-hand corner.
        Image* purchase = GameUi::Panel(*root, "Purchase", {1, 0.5f}, {-130, -30}, {200, 110}, GameUi::kGold);
        auto* buy = purchase->gameObject()->AddComponent<Button>();
        buy->targetGraphic(purchase);
        GameUi::WithSfx(buy);
        GameUi::Icon(*purchase->gameObject(), "Coin", "coin", {0, 0.5f}, {44, 0}, 60);
        GameUi::Label(*purchase->gameObject(), "Price", {0, 0.5f}, {132, 0}, {120, 90}, "", 44, GameUi::kInk);

        Image* selected = GameUi::Panel(*root, "Selected", {1, 0.5f}, {-130, -30}, {200, 110}, GameUi::kGreen);
        selected->raycastTarget(false);
        GameUi::Label(*selected->gameObject(), "Label", kCentre, {0, 0}, {190, 90}, "In use", 44, Color::white());

        // Has the same anchor, offset and size as the two parts above, so only one of the three
        // can sensibly be visible at a time. All three are handed to TilesetSelectionItem below;
        // move or resize them together.
        Button* select = GameUi::WithSfx(GameUi::Button(*root, "Select", {1, 0.5f}, {-130, -30}, {200, 110}, "Use"));

        auto* item = root->AddComponent<TilesetSelectionItem>();
        item->txtTitle(title);
        item->objPurchase(purchase->gameObject());
        item->objSelected(selected->gameObject());
        item->objNotSelected(select->gameObject());
        return root;
    }};
    return s_prefab;
}

const Prefab& MetaPopups::TilesetPopup() {
    static const Prefab s_prefab{"TilesetPopup", [] {
        constexpr float kWidth = 920;
        constexpr float kHeight = 1300;
        PopupBuilder::Parts parts = MetaPanel("TilesetPopup", "Tile sets", {kWidth, kHeight});
        std::unique_ptr<GameObject>& root = parts.root;
        GameObject* panel = parts.panel;

        // The list is left empty here. TilesetSelection receives the content to put rows under and
        // the prefab to make them from.
        RectTransform* content = ScrollList(*panel, {kWidth, kHeight});
        content->GetComponent<VerticalLayoutGroup>()->spacing(24);

        auto* selection = root->AddComponent<TilesetSelection>();
        selection->root(content);
        selection->itemPrefab(&TilesetItem());
        return std::move(root);
    }};
    return s_prefab;
}

const Prefab& MetaPopups::CreditsPopup() {
    static const Prefab s_prefab{"CreditsPopup", [] {
        constexpr float kWidth = 920;
        constexpr float kHeight = 1300;
        PopupBuilder::Parts parts = MetaPanel("CreditsPopup", "Credits", {kWidth, kHeight});
        GameObject* panel = parts.panel;

        // A scroll list as the tile sets' holds the attributions, a text a line.
        RectTransform* content = ScrollList(*panel, {kWidth, kHeight});
        int index = 0;
        // The running index gives each line an object name of its own, Line0, Line1 and so on,
        // even when two lines have the same text. The layout group stacks them, so they are all
        // created at the same position.
        for (const std::string& line : Credits::Lines()) {
            Text* text = GameUi::Label(*content->gameObject(), "Line" + std::to_string(index++), {0.5f, 1}, {0, 0},
                                       {kWidth - 120, kCreditsLine}, line, 40, GameUi::kInk);
            // Keeps the text from taking the press, so that it falls through to the transparent
            // image of the viewport and the list can also be dragged by its lines.
            text->raycastTarget(false);
        }
        return std::move(parts.root);
    }};
    return s_prefab;
}

// Compiled into every build, but the settings row that opens it exists only where QOR_DEVELOPMENT
// is defined.
const Prefab& MetaPopups::DebugPopup() {
    static const Prefab s_prefab{"DebugPopup", [] {
        PopupBuilder::Parts parts = MetaPanel("DebugPopup", "Debug", {800, 760});
        GameObject* panel = parts.panel;
        // The three buttons are 130 high at a step of 160, leaving 30 between them; the last ends
        // 635 units down the 760-unit panel. The amount below has to agree with the number in the
        // caption, as neither is derived from the other.
        Button* coins = GameUi::WithSfx(GameUi::Button(*panel, "AddCoins", kTop, {0, -250}, {640, 130}, "+1000 coins"));
        coins->gameObject()->AddComponent<DebugButtonCurrency>()->amount(1000);
        Button* inter = GameUi::WithSfx(GameUi::Button(*panel, "InterSkip", kTop, {0, -410}, {640, 130}, "Skip interstitials"));
        inter->gameObject()->AddComponent<DebugToggleAdsInterSkip>();
        Button* reward = GameUi::WithSfx(GameUi::Button(*panel, "RewardSkip", kTop, {0, -570}, {640, 130}, "Skip rewarded ads"));
        reward->gameObject()->AddComponent<DebugToggleAdsRewardSkip>();
        return std::move(parts.root);
    }};
    return s_prefab;
}

const Prefab& MetaPopups::QuitPopup() {
    static const Prefab s_prefab{"QuitPopup", [] {
        PopupBuilder::Parts parts = MetaPanel("QuitPopup", "Leaving?", {820, 560});
        GameObject* panel = parts.panel;
        GameUi::Label(*panel, "Body", kTop, {0, -230}, {700, 90}, "Quit Trio Tiles now?", 48, GameUi::kInkSoft);
        // The two buttons lie at -175 and 175 and are 320 wide, which leaves 30 between them and
        // 75 to each side of the 820-unit panel.
        Button* stay = GameUi::WithSfx(GameUi::Button(*panel, "Stay", kBottom, {-175, 120}, {320, 130}, "Stay", false));
        // Needs the popup from `parts`, the same one the title's close button belongs to, so
        // staying and closing come to the same thing.
        PopupBuilder::CloseOnClick(stay, parts.popup);
        Button* quit = GameUi::WithSfx(GameUi::Button(*panel, "Quit", kBottom, {175, 120}, {320, 130}, "Quit"));
        quit->onClick.Add(quit, [] { Application::Quit(); });
        return std::move(parts.root);
    }};
    return s_prefab;
}

}  // namespace Game
