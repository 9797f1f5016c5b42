/*
 * Steps through the shipped languages on each press and shows the current one's name. The label is
 * redrawn from the language-changed handler, not from the press itself, so a change made elsewhere
 * shows too. Awake subscribes and draws once; OnDestroy removes the subscription.
 */
#include "game/Logic/Settings/SettingsLanguage.h"

#include "engine/assets/Localization.h"
#include "engine/ui/RectTransform.h"
#include "game/Data/DataSettings.h"

namespace Game {

using Engine::Localization;

std::string SettingsLanguage::Next(const std::string& code) {
    const auto& all = Localization::Languages();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (code == all[i].code) return all[(i + 1) % all.size()].code;
    // A code that is not in the list starts again at the first language; the list must not be
    // empty.
    return all.front().code;
}

void SettingsLanguage::Awake() {
    UIButtonBase::Awake();
    Localization::languageChanged().Add(this, &SettingsLanguage::Localization_LanguageChanged);
    UpdateLook();
}

void SettingsLanguage::OnDestroy() {
    Localization::languageChanged().Remove(this, &SettingsLanguage::Localization_LanguageChanged);
    UIButtonBase::OnDestroy();
}

void SettingsLanguage::Button_OnClick() {
    const std::string next = Next(Localization::language());
    DataSettings::language().value(next);
    DataSettings::Save();
    // The start-up object follows the saved value; without it (a bare settings screen) switch here.
    if (Localization::language() != next) Localization::language(next);
}

void SettingsLanguage::Localization_LanguageChanged() { UpdateLook(); }

void SettingsLanguage::UpdateLook() {
    Engine::Text* text = _txtValue.get();
    if (!text) return;
    for (const Localization::Language& l : Localization::Languages())
        if (Localization::language() == l.code) text->text(l.name);
    // One line, smaller for a long name.
    if (_fontSize == 0) _fontSize = text->fontSize();
    // Start again from the size remembered at the first call, or a short name after a long one
    // would stay small.
    text->fontSize(_fontSize);
    const float width = text->rectTransform() ? text->rectTransform()->rect().width : 0;
    // From 40 the size drops by 2 until the name fits or reaches 20; a width of 0 skips the
    // fitting.
    while (width > 0 && text->fontSize() > _fontSize / 2 && text->preferredWidth() > width)
        text->fontSize(text->fontSize() - 2);
}

}  // namespace Game
