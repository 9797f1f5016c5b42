#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace Engine {

class Text;

// Keeps a Text in the current language: the English text (and its arguments, and its plural
// when there is one) is looked up again at every change of language, so open screens follow the
// Language setting at once. A Text whose words someone else has written since is left alone.
// A translation longer than its box is drawn smaller, down to three fifths of the text's size,
// until it fits: wrapped lines by their height, an unwrapped line by its width.
class LocalizedText : public Behaviour {
public:
    // Writes the translation of msgid with args into text, and keeps it translated.
    static void Set(Text& text, std::string msgid, std::vector<std::string> args = {});
    // The same for a text with a plural: n picks the form.
    static void SetPlural(Text& text, std::string singular, std::string plural, long n,
                          std::vector<std::string> args = {});

    const std::string& msgid() const { return _msgid; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Apply();
    void Fit(Text& text);
    void Localization_LanguageChanged();

    std::string _msgid;
    std::string _plural;
    long _n = 0;
    bool _hasPlural = false;
    std::vector<std::string> _args;
    std::string _written;
    // The size the text was given, and the one it was last drawn at after fitting.
    int _authoredSize = 0;
    int _fittedSize = 0;
};

}  // namespace Engine
