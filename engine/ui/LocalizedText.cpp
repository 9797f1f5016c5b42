#include "engine/ui/LocalizedText.h"

#include "engine/assets/Localization.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {

LocalizedText& Of(Text& text) {
    LocalizedText* localized = text.gameObject()->GetComponent<LocalizedText>();
    return localized ? *localized : *text.gameObject()->AddComponent<LocalizedText>();
}

}  // namespace

void LocalizedText::Set(Text& text, std::string msgid, std::vector<std::string> args) {
    LocalizedText& l = Of(text);
    l._msgid = std::move(msgid);
    l._args = std::move(args);
    l._hasPlural = false;
    l._written = text.text();
    l.Apply();
}

void LocalizedText::SetPlural(Text& text, std::string singular, std::string plural, long n,
                              std::vector<std::string> args) {
    LocalizedText& l = Of(text);
    l._msgid = std::move(singular);
    l._plural = std::move(plural);
    l._n = n;
    l._hasPlural = true;
    l._args = std::move(args);
    l._written = text.text();
    l.Apply();
}

void LocalizedText::Awake() {
    Localization::languageChanged().Add(this, &LocalizedText::Localization_LanguageChanged);
    // The language may have changed while this object waited inactive.
    Apply();
}

void LocalizedText::OnDestroy() {
    Localization::languageChanged().Remove(this, &LocalizedText::Localization_LanguageChanged);
}

void LocalizedText::Localization_LanguageChanged() { Apply(); }

void LocalizedText::Apply() {
    Text* text = gameObject()->GetComponent<Text>();
    if (!text || text->text() != _written) return;
    _written = _hasPlural ? Localization::TrN(_msgid, _plural, _n, _args) : Localization::Tr(_msgid, _args);
    text->text(_written);
}

}  // namespace Engine
