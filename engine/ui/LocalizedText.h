#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace Engine {

class Text;

// Keeps a Text in the current language: the English text (and its arguments, and its plural
// when there is one) is looked up again at every change of language, so open screens follow the
// Language setting at once. A Text whose words someone else has written since is left alone.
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
    void Localization_LanguageChanged();

    std::string _msgid;
    std::string _plural;
    long _n = 0;
    bool _hasPlural = false;
    std::vector<std::string> _args;
    std::string _written;
};

}  // namespace Engine
