/*
 * Writes a translated message into the Text on the same object and shrinks its font to fit the
 * rect. Set and SetPlural store the message, adding the component if needed, then call Apply,
 * which also runs on Awake and on a language change. _written holds the string last written here:
 * when the text no longer matches it, Apply leaves both text and size alone.
 */
#include "engine/ui/LocalizedText.h"

#include <algorithm>

#include "engine/assets/Localization.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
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
    // Takes the current text as its own, so the check in Apply passes and the new message replaces
    // it.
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
    // Undoes the subscription made in Awake, so that the event does not call a destroyed
    // component.
    Localization::languageChanged().Remove(this, &LocalizedText::Localization_LanguageChanged);
}

void LocalizedText::Localization_LanguageChanged() { Apply(); }

void LocalizedText::Apply() {
    Text* text = gameObject()->GetComponent<Text>();
    if (!text || text->text() != _written) return;
    _written = _hasPlural ? Localization::TrN(_msgid, _plural, _n, _args) : Localization::Tr(_msgid, _args);
    text->text(_written);
    Fit(*text);
}

void LocalizedText::Fit(Text& text) {
    // A size someone set since the last fit is the new size to fit from.
    if (text.fontSize() != _fittedSize) _authoredSize = text.fontSize();
    // Each fit starts from the full size, so a short translation gets back what a longer one had
    // lost.
    text.fontSize(_authoredSize);
    _fittedSize = _authoredSize;
    RectTransform* rect = text.rectTransform();
    if (!rect || _written.empty()) return;
    const Rect box = rect->rect();
    if (box.width <= 0 || box.height <= 0) return;
    const bool wraps = text.horizontalOverflow() == HorizontalWrapMode::Wrap;
    // The floor is three fifths of the full size, rounded down: 24 gives 72 / 5 = 14. The loop
    // then tries 22, 20, 18, 16 and 14, and stays at 14 even if the text still overflows.
    const int minimum = std::max(1, _authoredSize * 3 / 5);
    auto overflows = [&] {
        // A line's box is a little taller than its letters: a quarter of the size is allowed.
        return wraps ? text.preferredHeight() > box.height + 0.25f * static_cast<float>(text.fontSize())
                     : text.preferredWidth() > box.width;
    };
    while (text.fontSize() > minimum && overflows()) text.fontSize(std::max(minimum, text.fontSize() - 2));
    // Lets the next fit tell this shrunken size from one set elsewhere.
    _fittedSize = text.fontSize();
}

}  // namespace Engine
