#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ptr.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace Game {

// The floating message over everything: the panel (the first child) grows and rises while the
// whole fades in, waits, and fades out. One notification serves every push, so a push while one
// is showing restarts it with the new text. It runs on unscaled time, so it plays while paused.
class UINotificationText : public QorFramework::MonoCached {
public:
    static constexpr std::string_view FullName = "Game.UINotificationText";

    UINotificationText() { _receivesUpdates = false; }

    // Shows `msg` in the one notification (made from FactoryPrefab.uiNotificationText on first
    // use, and again if it was destroyed) on top of the popup root.
    static void Push(const std::string& msg);

    void Show(const std::string& msg);

    // Authored, before the object comes to life.
    void txtMain(Engine::Text* value) { _txtMain = value; }
    Engine::Text* txtMain() const { return _txtMain.get(); }
    void fadeInDuration(float value) { _fadeInDuration = value; }
    void scaleDuration(float value) { _scaleDuration = value; }
    void scaleEase(Engine::Ease value) { _scaleEase = value; }
    void anchorY(Engine::Vector2 value) { _anchorY = value; }
    void moveDuration(float value) { _moveDuration = value; }
    void moveEase(Engine::Ease value) { _moveEase = value; }
    void fadeOutDelay(float value) { _fadeOutDelay = value; }
    void fadeOutDuration(float value) { _fadeOutDuration = value; }

    const std::shared_ptr<Engine::Sequence>& sequence() const { return _sequence; }
    // The live notification, if one has been made.
    static UINotificationText* current();

protected:
    void OnDestroy() override;

private:
    void BuildSequence();

    static std::array<Engine::Ptr<UINotificationText>, 1>& _pool();
    static int& _poolIndex();

    Engine::Ptr<Engine::Text> _txtMain;
    float _fadeInDuration = 0.35f;
    float _scaleDuration = 0.25f;
    Engine::Ease _scaleEase = Engine::Ease::Linear;
    Engine::Vector2 _anchorY{0.7f, 0.75f};
    float _moveDuration = 0.4f;
    Engine::Ease _moveEase = Engine::Ease::Linear;
    float _fadeOutDelay = 0.5f;
    float _fadeOutDuration = 0.9f;
    std::shared_ptr<Engine::Sequence> _sequence;
};

}  // namespace Game
