#pragma once

#include <functional>
#include <string>

#include "engine/core/Ptr.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Components/MonoCached.h"
#include "services/Ads/House/HouseInventory.h"

namespace Game {

// A full-screen house ad as the player sees it: the creative, a small "Ad" label, a countdown
// and a close button. Interstitial and app-open ads show the close button once their countdown
// has run; a rewarded ad can be closed at any time but counts only after its minimum view time.
// The back key (Escape) closes it whenever its close button shows, as on a phone. Its button
// opens a web link at once; a game link opens once the ad has closed, and a tap during the
// countdown does not close the ad. Runs on unscaled time, since the game is paused underneath.
class HouseAdScreen : public QorFramework::MonoCached {
public:
    struct Setup {
        HouseCreative creative;
        AdFormat format = AdFormat::Interstitial;
        float closeAfter = 3;
        float minimumView = 5;
        std::function<void()> onImpression;
        std::function<void()> onClosed;
        std::function<void(const std::string&)> onLink;
    };

    // Authored by the template.
    void title(Engine::Text* value) { _title = value; }
    void line(Engine::Text* value) { _line = value; }
    void image(Engine::Image* value) { _image = value; }
    void callToAction(Engine::Button* value) { _callToAction = value; }
    void callToActionLabel(Engine::Text* value) { _callToActionLabel = value; }
    void closeButton(Engine::Button* value) { _closeButton = value; }
    void countdown(Engine::Text* value) { _countdown = value; }
    // The pill behind the countdown, hidden with it.
    void countdownPill(Engine::GameObject* value) { _countdownPill = value; }

    void Construct(Setup setup);
    // What the close button does.
    void Close();

    bool closeVisible() const;
    const std::string& countdownText() const;
    bool impressed() const { return _impressed; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CallToAction_OnClick();
    void CloseButton_OnClick();
    void Refresh();
    void Finish();

    Engine::Ptr<Engine::Text> _title;
    Engine::Ptr<Engine::Text> _line;
    Engine::Ptr<Engine::Image> _image;
    Engine::Ptr<Engine::Button> _callToAction;
    Engine::Ptr<Engine::Text> _callToActionLabel;
    Engine::Ptr<Engine::Button> _closeButton;
    Engine::Ptr<Engine::Text> _countdown;
    Engine::Ptr<Engine::GameObject> _countdownPill;
    // A game link tapped: opened once the ad has closed.
    std::string _pendingLink;
    bool _closeByBackKey = false;

    Setup _setup;
    double _elapsed = 0;
    bool _impressed = false;
    bool _finished = false;
};

}  // namespace Game
