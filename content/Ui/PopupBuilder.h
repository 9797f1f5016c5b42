#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Ease.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace QorFramework {
class Popup;
}  // namespace QorFramework

namespace Game {

// Builds the frame every popup template shares: a full-screen object with a CanvasGroup and a
// Popup that dims what is behind it, fades in and pops its rounded panel up. The template adds
// its own content and buttons to the panel. Each area of the game picks its look once (the meta
// screens', the level's, the ads') and passes it for each of its popups.
class PopupBuilder {
public:
    struct Look {
        std::string name{};
        // None: no panel and nothing scales; the content goes on the full-screen root.
        Engine::Vector2 panelSize{};
        Engine::Color panelColor{1, 1, 1, 1};
        float openDuration = 0.3f;
        float closeDuration = 0.2f;
        // Kept (deactivated) when closed, to open again; otherwise destroyed.
        bool keep = false;
        // A tap on the dimmed backdrop closes it.
        bool backdropCloses = true;
        // Only its own buttons close it: the back key and the backdrop do not.
        bool locked = false;
        // The dimmed backdrop's colour; none: no backdrop at all.
        std::optional<Engine::Color> backdrop = Engine::Color{0, 0, 0, 0.5f};
        // The part of the open the fade takes, as fractions of openDuration.
        Engine::Vector2 fadeRange{0, 0.6f};
        // The panel grows from this scale to 1.
        float scaleStart = 0.6f;
        Engine::Ease ease = Engine::Ease::OutBack;
        // A title across the panel's top; empty: none.
        std::string title{};
        // A round close button in the panel's top right corner.
        bool closeButton = false;
        // The appear sound and buzz (UIPopupFx).
        bool fx = false;
    };
    struct Parts {
        std::unique_ptr<Engine::GameObject> root;
        QorFramework::Popup* popup = nullptr;
        // Where the content goes: the panel, or the root of a popup without one.
        Engine::GameObject* panel = nullptr;
    };

    PopupBuilder() = delete;

    static Parts Build(const Look& look);

    // A click on `button` closes `popup` (unless it is locked).
    static void CloseOnClick(Engine::Button* button, QorFramework::Popup* popup);
};

}  // namespace Game
