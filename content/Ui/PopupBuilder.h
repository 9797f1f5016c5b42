#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace QorFramework {
class Popup;
}  // namespace QorFramework

namespace Game {

// Builds the frame every popup template shares: a full-screen object with a CanvasGroup and a
// Popup that dims what is behind it, fades in and pops its rounded panel up. The template adds
// its own content and buttons to the panel.
class PopupBuilder {
public:
    struct Look {
        std::string name;
        Engine::Vector2 panelSize;
        Engine::Color panelColor{1, 1, 1, 1};
        float openDuration = 0.3f;
        float closeDuration = 0.2f;
        // Kept (deactivated) when closed, to open again; otherwise destroyed.
        bool keep = false;
        // A tap on the dimmed backdrop closes it.
        bool backdropCloses = true;
    };

    PopupBuilder() = delete;

    static std::unique_ptr<Engine::GameObject> Build(const Look& look, QorFramework::Popup*& popup,
                                                     Engine::GameObject*& panel);
};

}  // namespace Game
