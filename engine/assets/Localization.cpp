/*
 * Picks the game's language, holds its catalogue and turns English source texts into finished
 * strings. One shared State carries the language code, the catalogue and the change event;
 * language(code) and Use() write it, and Tr() and TrN() read it through catalog(). A lookup hands
 * its result, or the English text when nothing is found, to Format(), which fills the
 * placeholders. SystemLanguage() only names a language; nothing is loaded until that name is
 * passed to language(code).
 */
#include "engine/assets/Localization.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/platform/RegularFile.h"

namespace Engine {

namespace {

constexpr std::size_t kMaxCatalogBytes = 1 << 20;

struct State {
    std::string language = "en";
    std::optional<MessageCatalog> catalog;
    Event<> changed;
};

void ResetState();

// The comma expression gives the Register call a bool value, so it runs once as a static's
// initialiser, after s_state exists. ResetState is declared ahead because each function refers to
// the other.
State& state() {
    static State s_state;
    static const bool s_registered = (Statics::Register(&ResetState), true);
    (void)s_registered;
    return s_state;
}

void ResetState() {
    State& s = state();
    s.language = "en";
    s.catalog.reset();
    s.changed.Clear();
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

const std::vector<Localization::Language>& Localization::Languages() {
    static const std::vector<Language> s_languages{
        {"en", "English"}, {"de", "Deutsch"}, {"es", "Español"}, {"fr", "Français"}, {"pt_BR", "Português (Brasil)"}};
    return s_languages;
}

// Only the part before '_' or '-' is compared, so "de_AT" gives "de" and "zh_CN" gives "". A code
// that holds a region can't match in the loop, so Portuguese is settled before it.
std::string Localization::MatchLanguage(std::string_view locale) {
    // "pt_BR.UTF-8@euro" -> language "pt", region "br".
    const std::size_t stop = locale.find_first_of(".@");
    const std::string name = Lower(locale.substr(0, stop));
    if (name.empty() || name == "c" || name == "posix") return "";
    const std::size_t sep = name.find_first_of("_-");
    const std::string lang = name.substr(0, sep);
    // Portuguese of any region reads the Brazilian catalogue, the only one shipped.
    if (lang == "pt") return "pt_BR";
    for (const Language& l : Languages())
        if (lang == l.code) return l.code;
    return "";
}

std::string Localization::SystemLanguage() {
    if (const char* list = std::getenv("LANGUAGE"); list && *list) {
        std::string_view rest(list);
        // Entries are tried in order: "zh_TW:de_DE" fails on the first and returns "de" on the
        // second. A list with no shipped language falls through to the variables below.
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            const std::string found = MatchLanguage(rest.substr(0, colon));
            if (!found.empty()) return found;
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (!value || !*value) continue;
        // The first of these that is set decides, as the C library's own lookup does.
        const std::string found = MatchLanguage(value);
        if (!found.empty()) return found;
        break;
    }
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string found;
        // SDL ends the array with an entry whose language is null. MatchLanguage returns a string
        // of its own, so found stays valid after the array is freed.
        for (SDL_Locale* l = locales; l->language && found.empty(); ++l)
            found = MatchLanguage(l->country ? std::string(l->language) + "_" + l->country : l->language);
        SDL_free(locales);
        if (!found.empty()) return found;
    }
    return "en";
}

const std::string& Localization::language() { return state().language; }

std::optional<MessageCatalog> Localization::LoadCatalog(const std::string& code) {
    const std::string path = Resources::FullPath("locale/" + code + ".po");
    if (path.empty()) return std::nullopt;
    std::string text;
    std::string error;
    if (RegularFile::Read(path, kMaxCatalogBytes, text, error) != RegularFile::Status::Ok) {
        Log::Error("Localization: " + error + "; the game stays in English");
        return std::nullopt;
    }
    std::optional<MessageCatalog> catalog = MessageCatalog::Parse(text, path, error);
    if (!catalog) Log::Error("Localization: " + error + "; the game stays in English");
    return catalog;
}

bool Localization::language(const std::string& code) {
    const auto& all = Languages();
    if (std::none_of(all.begin(), all.end(), [&](const Language& l) { return code == l.code; })) {
        Log::Warning("Localization: no language '" + code + "'; keeping " + state().language);
        return false;
    }
    State& s = state();
    // A failed load still counts as a switch: the state falls back to English and the call returns
    // true. Both fields are set before Raise, so a listener that calls Tr() gets the new texts.
    if (std::optional<MessageCatalog> loaded = LoadCatalog(code)) {
        s.catalog = std::move(loaded);
        s.language = code;
    } else {
        s.catalog.reset();
        s.language = "en";
    }
    s.changed.Raise();
    return true;
}

void Localization::Use(const std::string& code, MessageCatalog catalog) {
    State& s = state();
    s.catalog = std::move(catalog);
    s.language = code;
    s.changed.Raise();
}

// The pointer leads into the shared state, so it must not be kept across a language change or
// reset.
const MessageCatalog* Localization::catalog() {
    const State& s = state();
    return s.catalog ? &*s.catalog : nullptr;
}

std::string Localization::Tr(std::string_view msgid, const std::vector<std::string>& args) {
    const MessageCatalog* c = catalog();
    const std::string* found = c ? c->Find(msgid) : nullptr;
    return Format(found ? std::string_view(*found) : msgid, args);
}

std::string Localization::TrN(std::string_view singular, std::string_view plural, long n,
                              const std::vector<std::string>& args) {
    const MessageCatalog* c = catalog();
    if (const std::string* found = c ? c->FindPlural(singular, n) : nullptr) return Format(*found, args);
    // English fallback: only 1 takes the singular, so 0 and negative numbers take the plural,
    // whatever rule the catalogue has.
    return Format(n == 1 ? singular : plural, args);
}

std::string Localization::Format(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}" and is not
        // filled.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{' && i + 2 < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[i + 1])) &&
            pattern[i + 2] == '}') {
            const auto index = static_cast<std::size_t>(pattern[i + 1] - '0');
            if (index < args.size()) {
                // Arguments are appended without being scanned, so braces inside them stay as they
                // are. The 2 added here and the loop's own step pass over all three characters of
                // "{0}".
                out += args[index];
                i += 2;
                continue;
            }
        }
        out += c;
    }
    return out;
}

Event<>& Localization::languageChanged() { return state().changed; }

}  // namespace Engine
