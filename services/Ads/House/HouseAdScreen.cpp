#include "services/Ads/House/HouseAdScreen.h"

#include <cmath>
#include <utility>

#include "engine/assets/Localization.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LocalizedText.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace Game {

namespace {
const std::string kEmpty;
}

void HouseAdScreen::Awake() {
    if (_callToAction) _callToAction->onClick.Add(this, [this] { CallToAction_OnClick(); });
    if (_closeButton) _closeButton->onClick.Add(this, [this] { CloseButton_OnClick(); });
}

void HouseAdScreen::OnDestroy() {
    if (_callToAction) _callToAction->onClick.RemoveOwner(this);
    if (_closeButton) _closeButton->onClick.RemoveOwner(this);
    // Taken away by anything else (a test, the end of the run): still a close, so the game is
    // never left paused under a vanished ad.
    if (!_finished) {
        _finished = true;
        if (_setup.onClosed) _setup.onClosed();
    }
}

void HouseAdScreen::Construct(Setup setup) {
    _setup = std::move(setup);
    _elapsed = 0;
    _impressed = false;
    if (_title) Engine::LocalizedText::Set(*_title, _setup.creative.title);
    if (_line) Engine::LocalizedText::Set(*_line, _setup.creative.line);
    if (_callToActionLabel) Engine::LocalizedText::Set(*_callToActionLabel, _setup.creative.callToAction);
    if (_image && !_setup.creative.image.empty())
        _image->sprite(Engine::Resources::LoadSprite(_setup.creative.image, 100, {0.5f, 0.5f}, 720, 720));
    Refresh();
}

void HouseAdScreen::Update() {
    if (_finished) return;
    // The key is read through the block the ad holds; the close comes a frame later, when the
    // press is over, so nothing under the ad hears it once the keys are free again.
    if (_closeByBackKey) {
        _closeByBackKey = false;
        Close();
        if (_finished) return;
    }
    _elapsed += Engine::Time::unscaledDeltaTime();
    Refresh();
    // The ad holds the keys: once it may be closed, the back key or the pick key (a controller's
    // east or south button) closes it, as the close button does.
    using Engine::Input;
    using Engine::KeyCode;
    if (!closeVisible() || !_closeButton->IsInteractable()) return;
    for (KeyCode key : {KeyCode::Escape, KeyCode::PadEast, KeyCode::Return, KeyCode::Space, KeyCode::PadSouth})
        if (Input::GetKeyDownThroughBlock(key)) _closeByBackKey = true;
}

void HouseAdScreen::Refresh() {
    const bool rewarded = _setup.format == AdFormat::Rewarded;
    const double wait = rewarded ? _setup.minimumView : _setup.closeAfter;
    const double remain = wait - _elapsed;
    std::string text;
    if (rewarded) {
        if (remain > 0) {
            text = Engine::Localization::Tr("Reward in {0} s", {std::to_string(static_cast<int>(std::ceil(remain)))});
        } else {
            text = Engine::Localization::Tr("Reward earned");
            if (!_impressed) {
                _impressed = true;
                if (_setup.onImpression) _setup.onImpression();
            }
        }
    } else if (remain > 0) {
        text = std::to_string(static_cast<int>(std::ceil(remain)));
    }
    if (_countdown) {
        _countdown->text(text);
        _countdown->gameObject()->SetActive(!text.empty());
    }
    if (Engine::GameObject* pill = _countdownPill.get()) pill->SetActive(!text.empty());
    if (_closeButton) _closeButton->gameObject()->SetActive(rewarded || remain <= 0);
}

bool HouseAdScreen::closeVisible() const { return _closeButton && _closeButton->gameObject()->activeSelf(); }

const std::string& HouseAdScreen::countdownText() const { return _countdown ? _countdown->text() : kEmpty; }

void HouseAdScreen::Close() {
    if (closeVisible()) Finish();
}

void HouseAdScreen::CloseButton_OnClick() { Close(); }

void HouseAdScreen::CallToAction_OnClick() {
    const std::string& link = _setup.creative.link;
    if (link.empty()) return;
    if (!HouseInventory::IsGameLink(link)) {
        if (_setup.onLink) _setup.onLink(link);
        return;
    }
    // A screen of the game can only be seen once the ad is gone, and the countdown still holds:
    // the link waits for the close.
    _pendingLink = link;
    Close();
}

void HouseAdScreen::Finish() {
    if (_finished) return;
    _finished = true;
    if (_setup.onClosed) _setup.onClosed();
    if (!_pendingLink.empty() && _setup.onLink) _setup.onLink(_pendingLink);
    Engine::Object::Destroy(gameObject());
}

}  // namespace Game
