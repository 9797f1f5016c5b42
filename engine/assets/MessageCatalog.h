#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A catalogue of translated messages read from gettext's .po text: msgid / msgstr, msgctxt,
// msgid_plural with msgstr[N], C escapes and strings continued over several lines. The
// Plural-Forms header picks the plural rule; the rules of the languages the game ships are
// known ("n != 1", "n > 1", a single form), any other is refused.
class MessageCatalog {
public:
    enum class PluralRule { NotOne, MoreThanOne, Single };

    // Parses `text`; nullopt with `error` ("<name>:<line>: <what>") when the file is broken.
    static std::optional<MessageCatalog> Parse(std::string_view text, const std::string& name, std::string& error);

    // The translation, or null when the catalogue has none (or it is empty: untranslated).
    const std::string* Find(std::string_view msgid, std::string_view context = {}) const;
    // The plural form for `n`, or null when the catalogue has none.
    const std::string* FindPlural(std::string_view msgid, long n, std::string_view context = {}) const;

    PluralRule pluralRule() const { return _rule; }
    int PluralIndex(long n) const;
    std::size_t size() const { return _messages.size(); }
    // Every translated string, for checks over a whole catalogue (glyphs, lengths).
    std::vector<std::string> AllTranslations() const;
    // Every message's key as msgid (and context, when there is one, before a \x04).
    std::vector<std::string> AllKeys() const;

private:
    static std::string Key(std::string_view msgid, std::string_view context);

    std::map<std::string, std::vector<std::string>, std::less<>> _messages;
    PluralRule _rule = PluralRule::NotOne;
};

}  // namespace Engine
