#include "game/Logic/Level/LevelGUIKeys.h"

#include <memory>

#include "engine/assets/Resources.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"
#include "game/Event/Booster/BoosterType.h"
#include "game/Event/Control/EventControlDown.h"
#include "game/Event/Control/EventControlUp.h"
#include "game/Logic/Booster/BoosterButton.h"
#include "game/Logic/Control/Control.h"
#include "game/Logic/Level/Level.h"
#include "game/Logic/Level/LevelGUI.h"
#include "game/Logic/Level/LevelGUIKeyButton.h"
#include "game/Logic/Stone/Stone.h"

namespace Game {

using Engine::Input;
using Engine::KeyCode;

namespace {

constexpr const char* kRingSprite = "sprites/ui/focus.svg";
// The ring stands a little outside what it marks: a stone is one unit wide, rasterised at 128
// pixels a unit.
constexpr int kStoneRingPixels = 148;
constexpr float kButtonRingMargin = 28;

// Walks from the end of the stack, where the top popup sits, and skips entries whose pointer is
// null, so a dead entry on top does not hide a live one below. Null means no popup is open.
QorFramework::Popup* TopPopup() {
    const auto& stack = QorFramework::PopupManager::mainStack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (QorFramework::Popup* popup = it->get()) return popup;
    return nullptr;
}

bool Pressed(KeyCode a, KeyCode b) { return Input::GetKeyDown(a) || Input::GetKeyDown(b); }

// A tap could reach it now: interactable, shown, and not scaled away (a button before its pop-in).
bool Reachable(const Engine::Button* button) {
    if (!button || !button->IsInteractable() || !button->gameObject()->activeInHierarchy()) return false;
    for (Engine::Transform* t = button->transform(); t; t = t->parent())
        if (t->localScale().x == 0 || t->localScale().y == 0) return false;
    return true;
}

bool FreeStone(const Stone* stone) {
    return stone && !stone->isCollected() && stone->gameObject()->activeInHierarchy() && stone->isPickable();
}

Engine::Vector2 PlaceOf(const Engine::Component* c) {
    Engine::Vector3 p = c->transform()->position();
    return {p.x, p.y};
}

// Where a button shows on screen: the middle of its rect, in screen pixels.
Engine::Vector2 ScreenPlaceOf(const Engine::Button* button) {
    Engine::Vector3 middle = button->transform()->position();
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(button->transform())) {
        Engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        middle = {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, corners[0].z};
    }
    // An overlay canvas lays out in screen pixels; a camera canvas in its camera's world.
    Engine::Canvas* canvas = button->GetComponentInParent<Engine::Canvas>();
    Engine::Camera* camera = canvas ? canvas->worldCamera() : nullptr;
    if (canvas && canvas->renderMode() == Engine::RenderMode::ScreenSpaceCamera && camera) {
        Engine::Vector3 s = camera->WorldToScreenPoint(middle);
        return {s.x, s.y};
    }
    return {middle.x, middle.y};
}

// A tap on its middle would land on it, not on something drawn over it (a popup's backdrop, a
// consent form above the popups).
bool TapReaches(const Engine::Button* button) {
    Engine::EventSystem* events = Engine::EventSystem::current();
    if (!events) return true;
    Engine::GameObject* hit = events->Raycast(ScreenPlaceOf(button));
    return hit && hit->transform()->IsChildOf(button->transform());
}

// The middle of a rect on screen.
Engine::Vector2 RectMiddle(const Engine::RectTransform* rect) {
    Engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// A row of a scrolling list scrolled out of its viewport: a tap cannot reach it now, but the list
// itself can be reached and scrolls to it.
bool InReachableList(const Engine::Button* button) {
    Engine::ScrollRect* list = button->GetComponentInParent<Engine::ScrollRect>();
    Engine::RectTransform* view = list ? list->viewport() : nullptr;
    Engine::EventSystem* events = Engine::EventSystem::current();
    if (!view || !events) return false;
    Engine::GameObject* hit = events->Raycast(RectMiddle(view));
    return hit && hit->transform()->IsChildOf(list->transform());
}

// The buttons a key may focus: those a tap could press now, and the rows of a list it can scroll.
std::vector<Engine::Button*> FocusableButtons() {
    std::vector<Engine::Button*> out;
    for (Engine::Button* b : Engine::FindObjectsOfType<Engine::Button>())
        if (Reachable(b) && (TapReaches(b) || InReachableList(b))) out.push_back(b);
    return out;
}

// Scrolls the list a button sits in so that the whole button shows.
void ScrollIntoView(const Engine::Button* button) {
    Engine::ScrollRect* list = button->GetComponentInParent<Engine::ScrollRect>();
    Engine::RectTransform* view = list ? list->viewport() : nullptr;
    Engine::RectTransform* content = list ? list->content() : nullptr;
    auto* rect = dynamic_cast<const Engine::RectTransform*>(button->transform());
    if (!view || !content || !rect || !content->parent()) return;
    Engine::Vector3 v[4], b[4];
    view->GetWorldCorners(v);
    rect->GetWorldCorners(b);
    float dx = 0, dy = 0;
    // Corners go bottom-left, top-left, top-right, bottom-right.
    if (b[1].y > v[1].y) dy = v[1].y - b[1].y;
    else if (b[0].y < v[0].y) dy = v[0].y - b[0].y;
    if (b[0].x < v[0].x) dx = v[0].x - b[0].x;
    else if (b[2].x > v[2].x) dx = v[2].x - b[2].x;
    if (dx == 0 && dy == 0) return;
    Engine::Vector3 scale = content->parent()->lossyScale();
    if (scale.x == 0 || scale.y == 0) return;
    Engine::Vector2 at = content->anchoredPosition();
    list->SetContentPosition({at.x + dx / scale.x, at.y + dy / scale.y});
}

}  // namespace

LevelGUIKeys::LevelGUIKeys() = default;

LevelGUIKeys::~LevelGUIKeys() = default;

Stone* LevelGUIKeys::focusedStone() const { return _stone.get(); }

Engine::Button* LevelGUIKeys::focusedButton() const { return _button.get(); }

void LevelGUIKeys::Update() {
    // A tap puts the focus away; keys bring it back where it was.
    for (const Engine::Pointer& p : Input::pointers())
        if (p.phase == Engine::PointerPhase::Began) Hide();
    // The focus follows what it marks: a stone gone to the tray, a button gone from screen.
    if (_stone && !FreeStone(_stone.get())) {
        // Picked (or covered by a shuffle): the focus moves on to the nearest stone left.
        DropRing();
        _stone = nullptr;
        if (BoardInPlay()) RefocusBoard();
    }
    if (_button && !Reachable(_button.get())) {
        DropRing();
        _button = nullptr;
    }

    if (Pressed(KeyCode::U, KeyCode::PadLeftShoulder)) PressBooster(static_cast<int>(BoosterType::Undo));
    if (Pressed(KeyCode::M, KeyCode::PadNorth)) PressBooster(static_cast<int>(BoosterType::Match));
    if (Pressed(KeyCode::S, KeyCode::PadRightShoulder)) PressBooster(static_cast<int>(BoosterType::Shuffle));
    if (Input::GetBackDown()) PressBack();
    if (Pressed(KeyCode::P, KeyCode::PadStart)) PressPause();
    if (Pressed(KeyCode::Up, KeyCode::PadUp)) Move(FocusDirection::Up);
    if (Pressed(KeyCode::Down, KeyCode::PadDown)) Move(FocusDirection::Down);
    if (Pressed(KeyCode::Left, KeyCode::PadLeft)) Move(FocusDirection::Left);
    if (Pressed(KeyCode::Right, KeyCode::PadRight)) Move(FocusDirection::Right);
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space) ||
        Input::GetKeyDown(KeyCode::PadSouth))
        Confirm();
}

void LevelGUIKeys::OnDisable() { Hide(); }

void LevelGUIKeys::PressBooster(int type) {
    // An open popup covers the buttons from taps, and so from keys.
    if (TopPopup()) return;
    for (const Engine::Ptr<BoosterButton>& booster : _boosterButtons) {
        BoosterButton* live = booster.get();
        if (!live || static_cast<int>(live->type()) != type) continue;
        Engine::Button* button = live->button();
        if (button && button->IsInteractable()) button->onClick.Raise();
    }
}

void LevelGUIKeys::PressBack() {
    // The top popup answers the back key itself.
    if (TopPopup()) return;
    LevelGUI* gui = _levelGUI.get();
    Engine::Button* back = gui ? gui->btnBack() : nullptr;
    if (back && back->IsInteractable()) back->onClick.Raise();
}

void LevelGUIKeys::PressPause() {
    LevelGUI* gui = _levelGUI.get();
    if (!gui) return;
    if (QorFramework::Popup* top = TopPopup()) {
        // The same key resumes, once the menu has opened (a popup takes no input before).
        if (top == gui->pauseMenu() && top->isOpened()) top->Close();
        return;
    }
    Engine::Button* pause = gui->btnPause();
    if (Reachable(pause)) pause->onClick.Raise();
}

bool LevelGUIKeys::PressPopupMainButton() {
    // The top popup's, or that of the consent form drawn over every popup: the hit test leaves
    // only the main button a tap could reach now.
    for (LevelGUIKeyButton* key : Engine::FindObjectsOfType<LevelGUIKeyButton>()) {
        Engine::Button* button = key->GetComponent<Engine::Button>();
        if (button && !TapReaches(button)) continue;
        if (key->Press()) return true;
    }
    return false;
}

bool LevelGUIKeys::BoardInPlay() const {
    if (TopPopup()) return false;
    // The level screen's own controls are up (not at home, not frozen at a result) and the
    // board takes presses.
    LevelGUI* gui = _levelGUI.get();
    Engine::Button* back = gui ? gui->btnBack() : nullptr;
    if (!Reachable(back)) return false;
    Control* control = Engine::FindObjectOfType<Control>();
    return control && control->enabled();
}

void LevelGUIKeys::Move(FocusDirection direction) {
    if (BoardInPlay())
        MoveOnBoard(direction);
    else
        MoveOverButtons(direction);
}

void LevelGUIKeys::MoveOnBoard(FocusDirection direction) {
    Level* level = Engine::FindObjectOfType<Level>();
    if (!level) return;
    std::vector<Stone*> free;
    std::vector<Engine::Vector2> places;
    for (const Engine::Ptr<Stone>& entry : level->stones())
        if (Stone* s = entry.get(); FreeStone(s)) {
            free.push_back(s);
            places.push_back(PlaceOf(s));
        }
    if (free.empty()) return;
    int next = -1;
    if (_stone) {
        int at = -1;
        for (int i = 0; i < static_cast<int>(free.size()); ++i)
            if (free[i] == _stone.get()) at = i;
        next = FocusRule::Next(places, places[at], direction, at);
        // Nothing further that way: the focus stays.
        if (next < 0) next = at;
    } else if (_hasCursor) {
        // The stone went to the tray: the key moves on from where it stood, or to the nearest.
        next = FocusRule::Next(places, _cursor, direction);
        if (next < 0) next = FocusRule::Nearest(places, _cursor);
    } else {
        // The first key shows the focus on the stone nearest the middle of those free.
        Engine::Vector2 middle;
        for (Engine::Vector2 p : places) middle = {middle.x + p.x / places.size(), middle.y + p.y / places.size()};
        next = FocusRule::Nearest(places, middle);
    }
    ShowOn(free[next]);
}

void LevelGUIKeys::RefocusBoard() {
    Level* level = Engine::FindObjectOfType<Level>();
    if (!level || !_hasCursor) return;
    Stone* best = nullptr;
    std::vector<Stone*> free;
    std::vector<Engine::Vector2> places;
    for (const Engine::Ptr<Stone>& entry : level->stones())
        if (Stone* s = entry.get(); FreeStone(s)) {
            free.push_back(s);
            places.push_back(PlaceOf(s));
        }
    int at = FocusRule::Nearest(places, _cursor);
    if (at >= 0) best = free[at];
    if (best) ShowOn(best);
}

void LevelGUIKeys::MoveOverButtons(FocusDirection direction) {
    std::vector<Engine::Button*> buttons = FocusableButtons();
    if (buttons.empty()) return;
    std::vector<Engine::Vector2> places;
    int at = -1;
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        places.push_back(ScreenPlaceOf(buttons[i]));
        if (buttons[i] == _button.get()) at = i;
    }
    int next = -1;
    if (at >= 0) {
        next = FocusRule::Next(places, places[at], direction, at);
        if (next < 0) next = at;
    } else {
        // The first key shows the focus on the popup's main button, else on the first button.
        next = 0;
        for (int i = 0; i < static_cast<int>(buttons.size()); ++i)
            if (buttons[i]->GetComponent<LevelGUIKeyButton>()) {
                next = i;
                break;
            }
    }
    ShowOn(buttons[next]);
}

void LevelGUIKeys::Confirm() {
    if (Engine::Button* button = _button.get(); button && Reachable(button) && TapReaches(button)) {
        // A button left under a newer popup is not pressed through it.
        button->onClick.Raise();
        return;
    }
    if (Stone* stone = _stone.get(); stone && BoardInPlay()) {
        // Exactly a tap: a press and a release on the stone, through the board's own path.
        Engine::Vector3 at = stone->transform()->position();
        QorFramework::StaticBus<EventControlDown>::Post(EventControlDown(at, kKeyPointerId));
        QorFramework::StaticBus<EventControlUp>::Post(EventControlUp(at, kKeyPointerId));
        return;
    }
    if (PressPopupMainButton() || TopPopup()) return;
    // Nothing focused yet on a screen without a popup: the key shows the focus first.
    if (BoardInPlay())
        MoveOnBoard(FocusDirection::Right);
    else
        MoveOverButtons(FocusDirection::Right);
}

void LevelGUIKeys::ShowOn(Stone* stone) {
    if (_stone.get() == stone && _ring) return;
    DropRing();
    _button = nullptr;
    _stone = stone;
    _cursor = PlaceOf(stone);
    _hasCursor = true;
    auto ring = Engine::GameObject::New("KeyFocus");
    ring->layer(stone->gameObject()->layer());
    // A hair nearer the camera than the stone's icon, so it draws over the stone.
    ring->transform()->localPosition({0, 0, -0.002f});
    auto* renderer = ring->AddComponent<Engine::SpriteRenderer>();
    renderer->sprite(Engine::Resources::LoadSprite(kRingSprite, 128, {0.5f, 0.5f}, kStoneRingPixels,
                                                   kStoneRingPixels));
    if (Engine::SpriteRenderer* face = stone->sprBase()) renderer->sortingOrder(face->sortingOrder());
    _ring = stone->transform()->AddChild(std::move(ring));
}

void LevelGUIKeys::ShowOn(Engine::Button* button) {
    if (_button.get() == button && _ring) return;
    DropRing();
    _stone = nullptr;
    _button = button;
    auto ring = Engine::GameObject::New("KeyFocus");
    ring->layer(button->gameObject()->layer());
    auto* rect = ring->AddComponent<Engine::RectTransform>();
    rect->anchorMin({0, 0});
    rect->anchorMax({1, 1});
    rect->sizeDelta({kButtonRingMargin, kButtonRingMargin});
    auto* image = ring->AddComponent<Engine::Image>();
    // Sliced: the corners keep their round and the line its width on buttons of any shape.
    if (auto plain = Engine::Resources::LoadSprite(kRingSprite, 100, {0.5f, 0.5f}, 128, 128)) {
        image->sprite(plain->Sliced(Engine::Vector4{40, 40, 40, 40}, "focus"));
        image->type(Engine::Image::Type::Sliced);
        image->fillCenter(false);
    }
    image->raycastTarget(false);
    _ring = button->transform()->AddChild(std::move(ring));
    ScrollIntoView(button);
}

void LevelGUIKeys::Hide() {
    DropRing();
    _stone = nullptr;
    _button = nullptr;
}

void LevelGUIKeys::DropRing() {
    if (Engine::GameObject* ring = _ring.get()) Engine::Object::Destroy(ring);
    _ring = nullptr;
}

}  // namespace Game
