/*
 * Parses .po text into a map from message key to translated forms, and answers lookups against it.
 * Parse() walks the text line by line, building one Entry at a time, and its finish step moves
 * each complete entry to a list. A second pass over that list reads the header's plural rule,
 * drops fuzzy entries, refuses duplicates and fills the map. Find() and FindPlural() build their
 * key with the same Key() as Parse(), so the two sides must stay in step. An error at any point
 * gives no catalogue at all, not a partial one.
 */
#include "engine/assets/MessageCatalog.h"

#include <cctype>
#include <cstdlib>

namespace Engine {

namespace {

// One message while it is being read. The flags tell a keyword that was given an empty string from
// one that never appeared, which matters because the header is the entry with an empty msgid. The
// line is where the message starts, for errors found in the second pass.
struct Entry {
    std::string context;
    std::string msgid;
    std::string plural;
    std::vector<std::string> forms;
    bool hasContext = false;
    bool hasId = false;
    bool hasPlural = false;
    bool fuzzy = false;
    int line = 0;
};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Reads one quoted string ("..." with C escapes) that makes up the whole of `s`.
bool ReadQuoted(std::string_view s, std::string& out, std::string& why) {
    s = Trim(s);
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') {
        why = "expected a quoted string";
        return false;
    }
    // With the outer quotes gone, any bare quote left is an error, so two strings on one line ("a"
    // "b") are refused. Text is appended to out, which may hold part of a string when this fails.
    s = s.substr(1, s.size() - 2);
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') {
            why = "unescaped quote inside a string";
            return false;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // Steps onto the character after the backslash. The end is reached when the closing quote
        // was itself escaped, as in "abc\", where the backslash is the last character left.
        if (++i == s.size()) {
            why = "a string ends in a lone backslash";
            return false;
        }
        switch (s[i]) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case 'a': out += '\a'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'v': out += '\v'; break;
            default:
                why = std::string("unknown escape \\") + s[i];
                return false;
        }
    }
    return true;
}

// Finds the value of a "Name: value" line in the header text. The name must match exactly,
// including case, and be followed directly by the colon; an absent field and an empty one both
// give an empty string.
std::string HeaderField(const std::string& header, std::string_view field) {
    std::size_t at = 0;
    while (at < header.size()) {
        std::size_t end = header.find('\n', at);
        if (end == std::string::npos) end = header.size();
        std::string_view line(header.data() + at, end - at);
        if (line.size() > field.size() && line.substr(0, field.size()) == field && line[field.size()] == ':')
            return std::string(Trim(line.substr(field.size() + 1)));
        at = end + 1;
    }
    return {};
}

// The rule a Plural-Forms value names, ignoring spaces and outer brackets.
bool ReadPluralRule(const std::string& value, MessageCatalog::PluralRule& rule) {
    std::string compact;
    for (char c : value)
        if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
    while (!compact.empty() && compact.back() == ';') compact.pop_back();
    // "nplurals=2; plural=(n != 1);" has become "nplurals=2;plural=(n!=1)" by now. The search
    // skips the first word, since "nplurals=" has an 's' before its '='. The count is then "2" and
    // the expression, once its brackets are off, "n!=1".
    const std::size_t p = compact.find("plural=");
    if (compact.rfind("nplurals=", 0) != 0 || p == std::string::npos) return false;
    const std::string count = compact.substr(9, compact.find(';') - 9);
    std::string expr = compact.substr(p + 7);
    while (expr.size() >= 2 && expr.front() == '(' && expr.back() == ')') expr = expr.substr(1, expr.size() - 2);
    if (count == "2" && expr == "n!=1") rule = MessageCatalog::PluralRule::NotOne;
    else if (count == "2" && expr == "n>1") rule = MessageCatalog::PluralRule::MoreThanOne;
    else if (count == "1" && expr == "0") rule = MessageCatalog::PluralRule::Single;
    else return false;
    return true;
}

}  // namespace

// Joins context and msgid with \x04, the separator gettext uses in compiled catalogues, so the
// same msgid can stand under several contexts. An empty context gives the plain msgid.
std::string MessageCatalog::Key(std::string_view msgid, std::string_view context) {
    if (context.empty()) return std::string(msgid);
    std::string key(context);
    key += '\x04';
    key += msgid;
    return key;
}

std::optional<MessageCatalog> MessageCatalog::Parse(std::string_view text, const std::string& name,
                                                    std::string& error) {
    MessageCatalog catalog;
    std::vector<Entry> entries;
    Entry current;
    // Where a continuation line goes: 0 none, 1 msgctxt, 2 msgid, 3 msgid_plural, 4 msgstr.
    int target = 0;
    int lineNumber = 0;
    std::string why;
    auto fail = [&](int line, const std::string& what) {
        error = name + ":" + std::to_string(line) + ": " + what;
        return std::nullopt;
    };
    // Closes the current message. Nothing started counts as success and leaves current untouched,
    // so a fuzzy mark read just before msgctxt or msgid survives until its message begins. A
    // started message needs a msgid and at least one form, which is what lets later code read
    // forms[0].
    auto finish = [&]() -> bool {
        if (!current.hasId && !current.hasContext && current.forms.empty()) return true;
        if (!current.hasId || current.forms.empty()) return false;
        entries.push_back(std::move(current));
        current = Entry{};
        target = 0;
        return true;
    };

    // A UTF-8 byte order mark would otherwise become part of the first line and spoil its first
    // character test.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::size_t at = 0;
    // The bound includes text.size(), so empty text and text ending in a newline get one last
    // empty line. The checks for end == text.size() leave the loop after the final line.
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = Trim(text.substr(at, end - at));
        at = end + 1;
        ++lineNumber;
        if (line.empty()) {
            if (!finish()) return fail(lineNumber, "a message without its msgid or msgstr");
            if (end == text.size()) break;
            continue;
        }
        if (line[0] == '#') {
            // A fuzzy flag belongs to the message that follows, so the one before it is closed
            // first, even without a blank line between them. Other comment lines are skipped and
            // close nothing.
            if (line.rfind("#,", 0) == 0 && line.find("fuzzy") != std::string_view::npos) {
                if (!finish()) return fail(lineNumber, "a message without its msgid or msgstr");
                current.fuzzy = true;
            }
            if (end == text.size()) break;
            continue;
        }
        if (line[0] == '"') {
            std::string piece;
            if (!ReadQuoted(line, piece, why)) return fail(lineNumber, why);
            switch (target) {
                case 1: current.context += piece; break;
                case 2: current.msgid += piece; break;
                case 3: current.plural += piece; break;
                case 4: current.forms.back() += piece; break;
                default: return fail(lineNumber, "a string that belongs to no keyword");
            }
            if (end == text.size()) break;
            continue;
        }
        const std::size_t space = line.find_first_of(" \t");
        if (space == std::string_view::npos) return fail(lineNumber, "a keyword without a string");
        const std::string_view keyword = line.substr(0, space);
        std::string value;
        if (!ReadQuoted(line.substr(space), value, why)) return fail(lineNumber, why);
        if (keyword == "msgctxt") {
            // A context opens a new message, so the previous one must be complete. Without this
            // call its text would replace the context of the message still being held.
            if (!finish()) return fail(lineNumber, "msgctxt inside an unfinished message");
            current.context = std::move(value);
            current.hasContext = true;
            current.line = lineNumber;
            target = 1;
        } else if (keyword == "msgid") {
            if (current.hasId && !finish()) return fail(lineNumber, "msgid inside an unfinished message");
            if (current.hasId) return fail(lineNumber, "two msgids in one message");
            current.msgid = std::move(value);
            current.hasId = true;
            if (!current.line) current.line = lineNumber;
            target = 2;
        } else if (keyword == "msgid_plural") {
            if (!current.hasId || current.hasPlural || !current.forms.empty())
                return fail(lineNumber, "msgid_plural out of place");
            current.plural = std::move(value);
            current.hasPlural = true;
            target = 3;
        } else if (keyword == "msgstr") {
            if (!current.hasId || current.hasPlural || !current.forms.empty())
                return fail(lineNumber, "msgstr out of place");
            current.forms.push_back(std::move(value));
            target = 4;
        } else if (keyword.rfind("msgstr[", 0) == 0 && keyword.back() == ']') {
            // "msgstr[1]" has 9 characters, so one is taken from position 7: "1". Empty brackets
            // give -1, which never equals a form count and is refused below.
            const std::string digits(keyword.substr(7, keyword.size() - 8));
            char* stop = nullptr;
            const long index = digits.empty() ? -1 : std::strtol(digits.c_str(), &stop, 10);
            if (!current.hasPlural) return fail(lineNumber, "msgstr[N] without msgid_plural");
            // The index must equal the number of forms read so far, so forms run 0, 1, 2 without
            // gaps and their position in the vector is their plural index. Trailing characters, as
            // in "1x", are refused too.
            if (index != static_cast<long>(current.forms.size()) || (stop && *stop))
                return fail(lineNumber, "plural forms out of order");
            current.forms.push_back(std::move(value));
            target = 4;
        } else {
            return fail(lineNumber, "unknown keyword '" + std::string(keyword) + "'");
        }
        if (end == text.size()) break;
    }
    // Text may end without a blank line, so the last message is closed here.
    if (!finish()) return fail(lineNumber, "the last message lacks its msgid or msgstr");

    bool sawHeader = false;
    for (Entry& e : entries) {
        // The header is recognised before the fuzzy test, so a header marked fuzzy still sets the
        // plural rule. Without a Plural-Forms field the default rule, NotOne, stays.
        if (e.msgid.empty() && !e.hasContext) {
            sawHeader = true;
            const std::string forms = HeaderField(e.forms[0], "Plural-Forms");
            if (!forms.empty() && !ReadPluralRule(forms, catalog._rule))
                return fail(e.line, "a Plural-Forms rule this game does not know: " + forms);
            continue;
        }
        if (e.fuzzy) continue;
        // The plural text is not part of the key, so a plain message and a plural one with the
        // same msgid and context count as duplicates.
        const std::string key = Key(e.msgid, e.context);
        if (catalog._messages.count(key)) return fail(e.line, "the message '" + e.msgid + "' appears twice");
        catalog._messages.emplace(key, std::move(e.forms));
    }
    if (!sawHeader) return fail(1, "no header entry (msgid \"\")");
    return catalog;
}

// For n = 0, NotOne gives form 1 and MoreThanOne gives form 0; for n = 1 both give 0.
int MessageCatalog::PluralIndex(long n) const {
    switch (_rule) {
        case PluralRule::NotOne: return n != 1 ? 1 : 0;
        case PluralRule::MoreThanOne: return n > 1 ? 1 : 0;
        case PluralRule::Single: return 0;
    }
    return 0;
}

// For a plural message this gives form 0. The pointer leads into the map, so it is valid only
// while this catalogue lives unchanged.
const std::string* MessageCatalog::Find(std::string_view msgid, std::string_view context) const {
    auto it = _messages.find(Key(msgid, context));
    if (it == _messages.end() || it->second.empty() || it->second[0].empty()) return nullptr;
    return &it->second[0];
}

// The msgid here is the singular text, since that is what Parse() stores the message under.
const std::string* MessageCatalog::FindPlural(std::string_view msgid, long n, std::string_view context) const {
    auto it = _messages.find(Key(msgid, context));
    if (it == _messages.end()) return nullptr;
    const auto index = static_cast<std::size_t>(PluralIndex(n));
    // The number of forms is not checked against the rule while parsing, so a message may lack the
    // form asked for; null lets the caller fall back.
    if (index >= it->second.size() || it->second[index].empty()) return nullptr;
    return &it->second[index];
}

std::vector<std::string> MessageCatalog::AllTranslations() const {
    std::vector<std::string> all;
    for (const auto& [key, forms] : _messages)
        for (const std::string& form : forms) all.push_back(form);
    return all;
}

std::vector<std::string> MessageCatalog::AllKeys() const {
    std::vector<std::string> all;
    for (const auto& [key, forms] : _messages) all.push_back(key);
    return all;
}

}  // namespace Engine
