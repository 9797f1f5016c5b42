#pragma once

#include <functional>
#include <string>

namespace Engine {
struct Prefab;
}

namespace Game {

// What the ad policy reads from outside the ads: the remote pacing values, and from the game the
// player notification and the break popup's template. The game hands those two in at start-up
// (`SetNotify`, `SetBreakPopup`), so the services never include a widget; until then a
// notification is only logged and a break has no popup. Forgotten with the framework's statics.
class AdsPacing {
public:
    using NotifyFn = std::function<void(const std::string& message)>;
    // The break popup's template; null when there is none (the game logs why).
    using BreakPopupFn = std::function<const Engine::Prefab*()>;

    AdsPacing() = delete;

    static float adsInterTimeStart();
    static float adsInterTimeBetween();
    static void Notify(const std::string& message);
    static const Engine::Prefab* breakPopup();

    static void SetNotify(NotifyFn notify);
    static void SetBreakPopup(BreakPopupFn breakPopup);

private:
    static void Reset();

    static inline NotifyFn _notify;
    static inline BreakPopupFn _breakPopup;
};

}  // namespace Game
