#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ptr.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "framework/Runtime/Ultilities/Popup/PopupAnimation.h"

namespace Engine {
class Image;
}

namespace QorFramework {

// The dimmed backdrop behind a popup: a full-size image spawned directly behind the popup when
// its sequence is built, faded in to the colour's alpha. With closeOnClick a tap on it closes
// the popup (unless locked). It follows the popup: deactivated with a popup kept by
// deactiveOnClosed and shown again on its next open, destroyed with any other, and always
// destroyed with its popup.
class PopupAnimationBackground final : public PopupAnimation {
public:
    PopupAnimationBackground() = default;
    ~PopupAnimationBackground() override;

    std::string displayName() const override { return "Background"; }
    bool closeOnClick() const { return _closeOnClick; }
    void closeOnClick(bool value) { _closeOnClick = value; }
    const std::shared_ptr<Engine::Sprite>& sprite() const { return _sprite; }
    void sprite(std::shared_ptr<Engine::Sprite> value) { _sprite = std::move(value); }
    Engine::Color color() const { return _color; }
    void color(Engine::Color value) { _color = value; }
    // The spawned backdrop; null before the popup's first open.
    Engine::GameObject* objBG() const { return _objBG.get(); }

    std::shared_ptr<Engine::Tween> GetTween(Popup& popup, float duration) override;
    void PopupDestroyed() override;

private:
    std::shared_ptr<Engine::Tween> Fade(Engine::Image& image, float duration);
    void Popup_OnCloseEnd();
    void Popup_OnOpenStart();

    bool _closeOnClick = true;
    std::shared_ptr<Engine::Sprite> _sprite;
    Engine::Color _color{0, 0, 0, 0.5f};
    Engine::Ptr<Engine::GameObject> _objBG;
    Engine::Ptr<Popup> _popup;
};

}  // namespace QorFramework
