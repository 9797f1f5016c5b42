#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector2.h"

namespace Engine {
class GameObject;
}
namespace QorFramework {
class Popup;
}

namespace Game {

// The shared frame of the level's popups: a full-screen object with its CanvasGroup and Popup
// over a dimmed backdrop, and a white panel in the middle that grows in as the popup opens.
class LevelPopupStyle {
public:
    LevelPopupStyle() = delete;

    struct Look {
        std::string name;
        Engine::Vector2 panelSize;
        // A locked popup ignores the back key and its backdrop; only its own buttons close it.
        bool locked;
        bool backdropCloses;
    };
    struct Parts {
        std::unique_ptr<Engine::GameObject> root;
        QorFramework::Popup* popup = nullptr;
        Engine::GameObject* panel = nullptr;
    };

    static Parts Build(const Look& look);
};

}  // namespace Game
