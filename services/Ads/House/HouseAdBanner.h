#pragma once

#include <functional>
#include <string>

#include "engine/core/Ptr.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Components/MonoCached.h"
#include "services/Ads/AdsSdkTypes.h"
#include "services/Ads/House/HouseInventory.h"

namespace Game {

// The house banner: a quiet strip across the bottom (or top) of the screen with one creative.
// Asked for as collapsible, it opens taller and folds down to the strip with its fold button.
class HouseAdBanner : public QorFramework::MonoCached {
public:
    static constexpr float kExpandedFactor = 2.5f;

    HouseAdBanner() { _receivesUpdates = false; }

    // Authored by the template.
    void strip(Engine::RectTransform* value) { _strip = value; }
    void title(Engine::Text* value) { _title = value; }
    void line(Engine::Text* value) { _line = value; }
    void image(Engine::Image* value) { _image = value; }
    void callToAction(Engine::Button* value) { _callToAction = value; }
    void callToActionLabel(Engine::Text* value) { _callToActionLabel = value; }
    void foldButton(Engine::Button* value) { _foldButton = value; }

    void Construct(const HouseCreative& creative, AdSize size, bool collapsible,
                   std::function<void(const std::string&)> onLink);
    void SetPosition(AdPosition position);
    void Fold();

    bool expanded() const { return _expanded; }
    float height() const;
    AdPosition position() const { return _position; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Layout();

    Engine::Ptr<Engine::RectTransform> _strip;
    Engine::Ptr<Engine::Text> _title;
    Engine::Ptr<Engine::Text> _line;
    Engine::Ptr<Engine::Image> _image;
    Engine::Ptr<Engine::Button> _callToAction;
    Engine::Ptr<Engine::Text> _callToActionLabel;
    Engine::Ptr<Engine::Button> _foldButton;

    HouseCreative _creative;
    AdSize _size;
    bool _expanded = false;
    AdPosition _position = AdPosition::Bottom;
    std::function<void(const std::string&)> _onLink;
};

}  // namespace Game
