#pragma once

#include <functional>
#include <memory>
#include <string>

#include "content/Ui/PopupBuilder.h"
#include "engine/math/Vector2.h"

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

    // The meta screens' popup look: a centred panel of `size` on a dimmed backdrop, with `title`
    // and a close button, the appear sound and buzz. The level's pause menu wears it too.
    static PopupBuilder::Look PanelLook(const std::string& name, const std::string& title,
                                        Engine::Vector2 size);
    // The settings' switch rows (music, sound, vibration and, with `language`, the language row)
    // on a soft panel of `width`, its top `top` below the top of `panel`; returns that panel.
    // Its height is SwitchesHeight(language).
    static Engine::RectTransform* AddSwitches(Engine::GameObject& panel, float top, float width,
                                              bool language);
    static float SwitchesHeight(bool language);

    // Height of one row of the settings popup's list below the toggles.
    static constexpr float kRowHeight = 150;
    // A new row at the end of a settings-style list (`list` stacks its rows from the top): the
    // buttons below the settings' switches are added this way, each making the panel taller.
    static Engine::RectTransform* AddRow(Engine::GameObject& list, const std::string& name);
};

}  // namespace Game
