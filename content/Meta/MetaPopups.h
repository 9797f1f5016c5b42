#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Engine {
class GameObject;
class RectTransform;
struct Prefab;
}  // namespace Engine

namespace QorFramework {
class Popup;
}

namespace Game {

// The popups of the screens around the board: loading, settings (with the debug panel of
// development builds), the tile-set list and one of its rows, and the quit question.
class MetaPopups {
public:
    MetaPopups() = delete;

    static const Engine::Prefab& LoadingPopup();
    static const Engine::Prefab& SettingsPopup();
    static const Engine::Prefab& TilesetPopup();
    static const Engine::Prefab& TilesetItem();
    static const Engine::Prefab& DebugPopup();
    static const Engine::Prefab& QuitPopup();

    // Height of one row of the settings popup's list below the toggles.
    static constexpr float kRowHeight = 150;
    // A new row at the end of a settings-style list (`list` stacks its rows from the top): more
    // settings rows are added this way.
    static Engine::RectTransform* AddRow(Engine::GameObject& list, const std::string& name);

    // A centred panel popup on a dimmed backdrop, with a title and a close button; `panel` is
    // where its content goes.
    static std::unique_ptr<Engine::GameObject> Panel(const std::string& name, const std::string& title,
                                                     float width, float height, QorFramework::Popup*& popup,
                                                     Engine::GameObject*& panel);
};

}  // namespace Game
