#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Engine {
class Camera;
class GameObject;
class Image;
class RectTransform;
class Sprite;
}  // namespace Engine

namespace Game {

// The building blocks every scene builder uses, kept in one place so the scenes agree on them:
// the main camera, UI children, the rounded panel.
class ContentUi {
public:
    ContentUi() = delete;

    // The scene's main camera: orthographic, looking down +z from z = -10, tagged "MainCamera".
    static std::unique_ptr<Engine::GameObject> MainCamera(float orthographicSize, Engine::Color background);

    // A UI child of `parent`, left where a new RectTransform puts it.
    static Engine::RectTransform* Rect(Engine::GameObject& parent, const std::string& name);
    // A UI child of `parent` anchored at one point of it.
    static Engine::RectTransform* Rect(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchor,
                                       Engine::Vector2 position, Engine::Vector2 size);
    // A UI child stretched over all of `parent`.
    static Engine::RectTransform* Fill(Engine::GameObject& parent, const std::string& name);

    // The rounded panel (sprites/ui/panel), sliced so it keeps its corners at any size; null when
    // the art cannot be loaded.
    static std::shared_ptr<Engine::Sprite> PanelSprite();
    // A sliced rounded panel image on a new UI child of `parent`.
    static Engine::Image* Panel(Engine::GameObject& parent, const std::string& name, Engine::Color color);
};

}  // namespace Game
