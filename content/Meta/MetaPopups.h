#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Engine {
class GameObject;
class RectTransform;
struct Prefab;
}  // namespace Engine

namespace Game {

// The popups of the screens around the board: loading, settings (with the credits and, in
// development builds, the debug panel), the tile-set list and one of its rows, and the quit
// question.
class MetaPopups {
public:
    MetaPopups() = delete;

    static const Engine::Prefab& LoadingPopup();
    static const Engine::Prefab& SettingsPopup();
    static const Engine::Prefab& TilesetPopup();
    static const Engine::Prefab& TilesetItem();
    static const Engine::Prefab& CreditsPopup();
    static const Engine::Prefab& DebugPopup();
    static const Engine::Prefab& QuitPopup();

    // Height of one row of the settings popup's list below the toggles.
    static constexpr float kRowHeight = 150;
    // A new row at the end of a settings-style list (`list` stacks its rows from the top): the
    // buttons below the settings' switches are added this way, each making the panel taller.
    static Engine::RectTransform* AddRow(Engine::GameObject& list, const std::string& name);
};

}  // namespace Game
