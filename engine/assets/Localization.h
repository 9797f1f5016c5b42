#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/MessageCatalog.h"
#include "engine/core/Event.h"

namespace Engine {

// The language the game speaks and its catalogue (locale/<code>.po under the assets folder).
// Texts are looked up by their English text; a text the catalogue lacks stays English.
// Placeholders {0}, {1} ... are filled after the lookup, so a translation may move them.
class Localization {
public:
    struct Language {
        const char* code;
        const char* name;  // in its own language, for the settings row
    };
    // The languages the game ships, English first.
    static const std::vector<Language>& Languages();
    // The shipped language a locale name means ("de_DE.UTF-8" -> "de", "pt" -> "pt_BR"), or "".
    static std::string MatchLanguage(std::string_view locale);
    // The first shipped language among LANGUAGE (a colon list), LC_ALL, LC_MESSAGES and LANG,
    // then SDL's preferred locales; English when none is shipped.
    static std::string SystemLanguage();

    static const std::string& language();
    // Switches to a shipped language and raises languageChanged. A catalogue that is missing or
    // broken is logged and English is used; an unknown code is logged and refused (false).
    static bool language(const std::string& code);
    // Tests put in a catalogue of their own.
    static void Use(const std::string& code, MessageCatalog catalog);

    static std::string Tr(std::string_view msgid, const std::vector<std::string>& args = {});
    // The plural form for n; {0} is usually n itself, passed in args.
    static std::string TrN(std::string_view singular, std::string_view plural, long n,
                           const std::vector<std::string>& args = {});
    // Fills {0} ... {9} with args; "{{" and "}}" are braces; a missing argument stays as written.
    static std::string Format(std::string_view pattern, const std::vector<std::string>& args);

    // Raised after every change of language, so open screens write their texts again.
    static Event<>& languageChanged();

    // The catalogue in use; none before the first switch or after a broken file (English).
    static const MessageCatalog* catalog();
    // Reads the shipped catalogue of a language; logs and gives nullopt when it is broken.
    static std::optional<MessageCatalog> LoadCatalog(const std::string& code);
};

}  // namespace Engine
