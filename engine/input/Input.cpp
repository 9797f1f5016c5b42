/*
 * Collects pointer, key and wheel events as they arrive and turns them into one steady picture per
 * frame. The Inject calls only append to a shared queue or add to the pending scroll. BeginFrame
 * drains both into the pointer list, the key tables and the frame's scroll, which the getters then
 * read. Between two BeginFrame calls the answers change only through key blocks, which act at
 * once, and Reset.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <deque>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Redraw.h"
#include "engine/core/Statics.h"

namespace Engine {

std::vector<Pointer> Input::s_pointers;
Vector2 Input::s_mousePosition;

namespace {

// Sizes the key tables, so PadBack must stay the last enumerator: a key added after it would fail
// ValidKey.
constexpr int kKeyCount = static_cast<int>(KeyCode::PadBack) + 1;

struct Injected {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
    Kind kind;
    int id = 0;  // pointer id or key code
    Vector2 position;
};

struct State {
    std::deque<Injected> queue;
    // Lasts across frames until a release or Reset, while down and up mark changes for a single
    // frame.
    std::array<bool, kKeyCount> held{};
    std::array<bool, kKeyCount> down{};
    std::array<bool, kKeyCount> up{};
    Vector2 pendingScroll;
    Vector2 scroll;
    int keyBlocks = 0;
};

State& S() {
    static State state;
    // Initialised once, on the first call, so Reset is registered a single time. Register must not
    // run Reset on the spot, since Reset calls S() and would re-enter this initialiser.
    static const bool registered = (Statics::Register(&Input::Reset), true);
    (void)registered;
    return state;
}

constexpr std::pair<std::string_view, KeyCode> kNamedKeys[] = {
    {"None", KeyCode::None},
    {"Escape", KeyCode::Escape},
    {"Esc", KeyCode::Escape},
    {"Space", KeyCode::Space},
    {"Return", KeyCode::Return},
    {"Enter", KeyCode::Return},
    {"Backspace", KeyCode::Backspace},
    {"Tab", KeyCode::Tab},
    {"Left", KeyCode::Left},
    {"Right", KeyCode::Right},
    {"Up", KeyCode::Up},
    {"Down", KeyCode::Down},
    {"LeftArrow", KeyCode::Left},
    {"RightArrow", KeyCode::Right},
    {"UpArrow", KeyCode::Up},
    {"DownArrow", KeyCode::Down},
    {"PadUp", KeyCode::PadUp},
    {"PadDown", KeyCode::PadDown},
    {"PadLeft", KeyCode::PadLeft},
    {"PadRight", KeyCode::PadRight},
    {"PadSouth", KeyCode::PadSouth},
    {"PadEast", KeyCode::PadEast},
    {"PadWest", KeyCode::PadWest},
    {"PadNorth", KeyCode::PadNorth},
    {"PadLeftShoulder", KeyCode::PadLeftShoulder},
    {"PadRightShoulder", KeyCode::PadRightShoulder},
    {"PadStart", KeyCode::PadStart},
    {"PadBack", KeyCode::PadBack},
};

// Sizes are compared first because std::equal reads as many characters from b as a has. The casts
// keep negative chars away from tolower, where they are undefined.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool ValidKey(KeyCode key) {
    int k = static_cast<int>(key);
    return key != KeyCode::None && k >= 0 && k < kKeyCount;
}

// The result points into the vector, so it holds only until an element is added or erased.
Pointer* FindPointer(std::vector<Pointer>& pointers, int id) {
    for (Pointer& p : pointers)
        if (p.id == id) return &p;
    return nullptr;
}

}  // namespace

// Blocks are checked on reading, while the tables keep recording. A key pressed in an earlier
// blocked frame and still held therefore reads as held after the last unblock, with no down edge.
bool Input::GetKeyDown(KeyCode key) {
    return ValidKey(key) && !keysBlocked() && S().down[static_cast<int>(key)];
}
bool Input::GetKey(KeyCode key) {
    return ValidKey(key) && !keysBlocked() && S().held[static_cast<int>(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return ValidKey(key) && !keysBlocked() && S().up[static_cast<int>(key)];
}

bool Input::GetKeyDownThroughBlock(KeyCode key) {
    return ValidKey(key) && S().down[static_cast<int>(key)];
}

void Input::BlockKeys() {
    ++S().keyBlocks;
}

void Input::UnblockKeys() {
    // Stops at zero, since a negative count would swallow a later BlockKeys.
    if (S().keyBlocks > 0) --S().keyBlocks;
}

bool Input::keysBlocked() {
    return S().keyBlocks > 0;
}

// Whatever the player does may change the picture (a press, a hover, a key).
void Input::InjectPointerDown(int id, Vector2 p) {
    Redraw::Mark();
    S().queue.push_back({Injected::Kind::PointerDown, id, p});
}
void Input::InjectPointerMove(int id, Vector2 p) {
    Redraw::Mark();
    S().queue.push_back({Injected::Kind::PointerMove, id, p});
}
void Input::InjectPointerUp(int id, Vector2 p) {
    Redraw::Mark();
    S().queue.push_back({Injected::Kind::PointerUp, id, p});
}

Vector2 Input::mouseScrollDelta() {
    return S().scroll;
}

void Input::InjectScroll(Vector2 delta) {
    S().pendingScroll = S().pendingScroll + delta;
}

void Input::InjectKeyDown(KeyCode key) {
    // Checked before queueing because BeginFrame indexes the key tables with this id unchecked.
    if (!ValidKey(key)) {
        Log::Warning("Input: key down of an unknown key ignored");
        return;
    }
    Redraw::Mark();
    S().queue.push_back({Injected::Kind::KeyDown, static_cast<int>(key), {}});
}

void Input::InjectKeyUp(KeyCode key) {
    if (!ValidKey(key)) {
        Log::Warning("Input: key up of an unknown key ignored");
        return;
    }
    Redraw::Mark();
    S().queue.push_back({Injected::Kind::KeyUp, static_cast<int>(key), {}});
}

KeyCode Input::KeyFromName(const std::string& name) {
    // Relies on A to Z and Alpha0 to Alpha9 being consecutive in KeyCode: "c" gives A + 2, which
    // is C, and "7" gives Alpha0 + 7.
    if (name.size() == 1) {
        unsigned char c = static_cast<unsigned char>(name[0]);
        if (std::isalpha(c))
            return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (std::toupper(c) - 'A'));
        if (std::isdigit(c)) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
    }
    if (name.size() == 6 && SameName(std::string_view(name).substr(0, 5), "Alpha") &&
        std::isdigit(static_cast<unsigned char>(name[5])))
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[5] - '0'));
    for (const auto& [known, key] : kNamedKeys)
        if (SameName(name, known)) return key;
    Log::Warning("Input.KeyFromName: no key is called \"" + name + "\"");
    return KeyCode::None;
}

// One frame of input: last frame's ended pointers go, the rest turn stationary, then the queued
// events apply in order. A pointer or key that already began or ended this frame keeps its
// later events for the next frame, so a press and release inside one frame are both seen.
void Input::BeginFrame() {
    State& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.scroll = s.pendingScroll;
    s.pendingScroll = {};
    // Ended pointers stay readable for one frame. Dropping them before the queue is read lets the
    // same id go down again in this one.
    std::erase_if(s_pointers, [](const Pointer& p) {
        return p.phase == PointerPhase::Ended || p.phase == PointerPhase::Canceled;
    });
    for (Pointer& p : s_pointers) {
        p.phase = PointerPhase::Stationary;
        p.delta = {};
    }

    std::vector<int> settledPointers;
    std::array<bool, kKeyCount> settledKeys{};
    std::deque<Injected> later;
    bool hoverMoved = false;
    Vector2 hover;

    while (!s.queue.empty()) {
        Injected e = s.queue.front();
        s.queue.pop_front();
        const bool isKey = e.kind == Injected::Kind::KeyDown || e.kind == Injected::Kind::KeyUp;
        if (isKey) {
            // This test must precede the held comparison. With down, up, down queued for one key,
            // the first down settles it and the others wait, giving up next frame and down the
            // frame after. Comparing first would drop the last down as a repeat.
            if (settledKeys[e.id]) {
                later.push_back(e);
                continue;
            }
            bool pressed = e.kind == Injected::Kind::KeyDown;
            if (s.held[e.id] == pressed) continue;  // key repeat, or a release of a key never pressed
            s.held[e.id] = pressed;
            (pressed ? s.down : s.up)[e.id] = true;
            settledKeys[e.id] = true;
            continue;
        }

        if (std::find(settledPointers.begin(), settledPointers.end(), e.id) != settledPointers.end()) {
            later.push_back(e);
            continue;
        }
        Pointer* p = FindPointer(s_pointers, e.id);
        switch (e.kind) {
            case Injected::Kind::PointerDown:
                if (p) {
                    Log::Warning("Input: pointer " + std::to_string(e.id) +
                                 " went down twice; taken as a move");
                    // The id is not settled here, so its release can still apply this frame.
                    p->delta += e.position - p->position;
                    p->position = e.position;
                    p->phase = PointerPhase::Moved;
                } else {
                    s_pointers.push_back({e.id, e.position, {}, PointerPhase::Began});
                    settledPointers.push_back(e.id);
                }
                break;
            case Injected::Kind::PointerMove:
                if (p) {
                    // Deltas add up, and each is taken before the position is overwritten: moves
                    // from x 10 to 13 to 18 give 3 + 5 = 8.
                    p->delta += e.position - p->position;
                    p->position = e.position;
                    // A move to the same spot stays Stationary, but going out and back within a
                    // frame stays Moved with a zero delta.
                    if (p->delta.x != 0 || p->delta.y != 0) p->phase = PointerPhase::Moved;
                } else {
                    // No pointer with this id is down, so this is a hover: it adds no pointer, and
                    // the last one in the frame wins.
                    hoverMoved = true;
                    hover = e.position;
                }
                break;
            case Injected::Kind::PointerUp:
                if (p) {
                    p->delta += e.position - p->position;
                    p->position = e.position;
                    // Replaces Moved, so a drag and release in one frame reads as Ended carrying
                    // the whole delta.
                    p->phase = PointerPhase::Ended;
                    settledPointers.push_back(e.id);
                } else {
                    Log::Warning("Input: pointer " + std::to_string(e.id) +
                                 " went up without going down; ignored");
                }
                break;
            default:
                break;
        }
    }
    // Deferred events return only after the loop, in their original order; putting them back
    // inside it would keep the queue from ever emptying.
    s.queue = std::move(later);

    // A listed pointer outranks a hover, even one that ended this frame. The front is the oldest,
    // as new ones are appended and erasing keeps order. With neither, the last position stands.
    if (!s_pointers.empty())
        s_mousePosition = s_pointers.front().position;
    else if (hoverMoved)
        s_mousePosition = hover;
}

// Held keys are let go without an up edge, and a release arriving later for one of them is dropped
// because it already reads as not held.
void Input::Reset() {
    State& s = S();
    s.queue.clear();
    s.held.fill(false);
    s.down.fill(false);
    s.up.fill(false);
    s_pointers.clear();
    s_mousePosition = {};
    s.pendingScroll = {};
    s.scroll = {};
    s.keyBlocks = 0;
}

}  // namespace Engine
