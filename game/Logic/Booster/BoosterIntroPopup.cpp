/*
 * Fills a popup for one booster type, pairing icon and type by position: the array given to
 * icons() must follow the enum's numeric order. The icons and texts need to be set before
 * Construct runs, as it writes to them once. Each reference is checked separately, so one left
 * unset does not stop the others from being filled.
 */
#include "game/Logic/Booster/BoosterIntroPopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/LocalizedText.h"
#include "game/Data/DataBooster.h"

namespace Game {

void BoosterIntroPopup::icons(std::array<Engine::GameObject*, 3> value) {
    for (size_t i = 0; i < value.size(); ++i) _icons[i] = value[i];
}

const char* BoosterIntroPopup::NameOf(BoosterType type) {
    switch (type) {
        case BoosterType::Undo:
            return "Undo";
        case BoosterType::Match:
            return "Match";
        case BoosterType::Shuffle:
            return "Shuffle";
    }
    return "";
}

const char* BoosterIntroPopup::DescriptionOf(BoosterType type) {
    switch (type) {
        case BoosterType::Undo:
            return "Takes your last stone back to the board.";
        case BoosterType::Match:
            return "Pulls the stones that finish a triple into the tray.";
        case BoosterType::Shuffle:
            return "Deals the stones on the board anew.";
    }
    return "";
}

void BoosterIntroPopup::Construct(BoosterType type) {
    _type = type;
    // All icons are switched, not just the matching one, so constructing again with another type
    // hides the icon shown before.
    for (size_t i = 0; i < _icons.size(); ++i)
        if (Engine::GameObject* icon = _icons[i].get())
            icon->SetActive(static_cast<int>(i) == static_cast<int>(type));
    if (Engine::Text* name = _txtName.get()) Engine::LocalizedText::Set(*name, NameOf(type));
    if (Engine::Text* body = _txtBody.get()) Engine::LocalizedText::Set(*body, DescriptionOf(type));
    // A type without a stock record is shown as 0.
    const QorFramework::QorValue<int>* stock = DataBooster::Get(type);
    if (Engine::Text* text = _txtStock.get())
        Engine::LocalizedText::Set(*text, "Free to start: {0}", {std::to_string(stock ? stock->value() : 0)});
}

}  // namespace Game
