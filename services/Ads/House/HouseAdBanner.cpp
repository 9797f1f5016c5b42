/*
 * Fills the banner template with one creative and lays its strip along a screen edge. Construct,
 * SetPosition and Fold each change the stored state and end in Layout, which works out the
 * placement from it. Template parts are optional, and a missing one is skipped.
 */
#include "services/Ads/House/HouseAdBanner.h"

#include <utility>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LocalizedText.h"

namespace Game {

void HouseAdBanner::Awake() {
    if (_callToAction) _callToAction->onClick.Add(this, [this] {
        // Reads the creative at the click, so a handler added before Construct still opens the
        // right link.
        if (_onLink && !_creative.link.empty()) _onLink(_creative.link);
    });
    if (_foldButton) _foldButton->onClick.Add(this, [this] { Fold(); });
}

void HouseAdBanner::OnDestroy() {
    if (_callToAction) _callToAction->onClick.RemoveOwner(this);
    if (_foldButton) _foldButton->onClick.RemoveOwner(this);
}

void HouseAdBanner::Construct(const HouseCreative& creative, AdSize size, bool collapsible,
                              std::function<void(const std::string&)> onLink) {
    _creative = creative;
    _size = size;
    _expanded = collapsible;
    _onLink = std::move(onLink);
    if (_title) Engine::LocalizedText::Set(*_title, creative.title);
    if (_line) Engine::LocalizedText::Set(*_line, creative.line);
    if (_callToActionLabel) Engine::LocalizedText::Set(*_callToActionLabel, creative.callToAction);
    if (_image && !creative.image.empty())
        _image->sprite(Engine::Resources::LoadSprite(creative.image, 100, {0.5f, 0.5f}, 256, 256));
    Layout();
}

void HouseAdBanner::SetPosition(AdPosition position) {
    _position = position;
    Layout();
}

void HouseAdBanner::Fold() {
    _expanded = false;
    Layout();
}

// A strip 160 high opens at 160 * 2.5 = 400 and returns to 160 after Fold.
float HouseAdBanner::height() const { return _size.height * (_expanded ? kExpandedFactor : 1); }

void HouseAdBanner::Layout() {
    if (_foldButton) _foldButton->gameObject()->SetActive(_expanded);
    Engine::RectTransform* strip = _strip.get();
    if (!strip) return;
    // Anchors and pivot share this y, so the strip grows inward: upwards from the bottom edge,
    // downwards from the top.
    const float y = _position == AdPosition::Bottom ? 0.0f : 1.0f;
    strip->anchorMin({0, y});
    strip->anchorMax({1, y});
    strip->pivot({0.5f, y});
    strip->anchoredPosition({0, 0});
    strip->sizeDelta({0, height()});
}

}  // namespace Game
