#pragma once

namespace Engine {
struct Prefab;
}

namespace Game {

// The notification's template: a rectangle over the whole canvas (so the panel's rise is a share
// of the screen height) that never catches a press, with a dark rounded panel and its text.
class NotificationTemplate {
public:
    NotificationTemplate() = delete;

    static const Engine::Prefab& prefab();
};

}  // namespace Game
