/*
 * Checks how translated text gets from .po source to the screen: parsing catalogues, choosing
 * plural forms, filling placeholders, matching locale names and switching language at run time.
 * The table tests pass strings straight to the parser and static helpers, while the
 * LocalizationFiles fixture works on a temporary folder. The last test reads the real assets and
 * holds their text against the fonts. Environment variables, data path and log sink are shared by
 * the whole process, so tests that change them save the old value first and put it back.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Localization.h"
#include "engine/assets/MessageCatalog.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace {

using Engine::Localization;
using Engine::MessageCatalog;

const char* const kHeader =
    "msgid \"\"\n"
    "msgstr \"\"\n"
    "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
    "\"Plural-Forms: nplurals=2; plural=(n > 1);\\n\"\n\n";

MessageCatalog Parsed(const std::string& body) {
    std::string error;
    auto catalog = MessageCatalog::Parse(std::string(kHeader) + body, "t.po", error);
    EXPECT_TRUE(catalog) << error;
    return catalog ? *catalog : MessageCatalog{};
}

struct GoodCase {
    const char* name;
    const char* body;
    const char* msgid;
    const char* context;
    const char* expected;  // null: the catalogue has no translation
};
// Adjacent quoted strings join with nothing between them: "" + "Tap free " + "stones" is looked up
// as "Tap free stones". The two Close rows hold the same file text and differ only in the context
// asked for.
const GoodCase kGood[] = {
    {"plain", "msgid \"Play\"\nmsgstr \"Jouer\"\n", "Play", "", "Jouer"},
    {"continued lines", "msgid \"\"\n\"Tap free \"\n\"stones\"\nmsgstr \"\"\n\"Touchez \"\n\"les tuiles\"\n",
     "Tap free stones", "", "Touchez les tuiles"},
    {"escapes", "msgid \"a\\\"b\\\\c\\nd\\te\"\nmsgstr \"x\\\"y\\\\z\\nw\\tv\"\n", "a\"b\\c\nd\te", "", "x\"y\\z\nw\tv"},
    {"utf-8", "msgid \"Settings\"\nmsgstr \"Configurações\"\n", "Settings", "", "Configurações"},
    {"context tells two apart", "msgctxt \"button\"\nmsgid \"Close\"\nmsgstr \"Fermer\"\n\nmsgid \"Close\"\nmsgstr \"Proche\"\n",
     "Close", "button", "Fermer"},
    {"no context is another message", "msgctxt \"button\"\nmsgid \"Close\"\nmsgstr \"Fermer\"\n\nmsgid \"Close\"\nmsgstr \"Proche\"\n",
     "Close", "", "Proche"},
    {"comments and references are skipped", "# translator\n#: file.cpp:3\n#. note\nmsgid \"Play\"\nmsgstr \"Jouer\"\n",
     "Play", "", "Jouer"},
    {"an empty msgstr is untranslated", "msgid \"Play\"\nmsgstr \"\"\n", "Play", "", nullptr},
    {"a fuzzy entry is not used", "#, fuzzy\nmsgid \"Play\"\nmsgstr \"Jouer\"\n", "Play", "", nullptr},
    {"windows line ends", "msgid \"Play\"\r\nmsgstr \"Jouer\"\r\n", "Play", "", "Jouer"},
    {"no blank line between messages", "msgid \"A\"\nmsgstr \"1\"\nmsgid \"B\"\nmsgstr \"2\"\n", "B", "", "2"},
};

TEST(MessageCatalogTest, ReadsWhatGettextWrites) {
    for (const GoodCase& c : kGood) {
        SCOPED_TRACE(c.name);
        const MessageCatalog catalog = Parsed(c.body);
        const std::string* found = catalog.Find(c.msgid, c.context);
        if (!c.expected) {
            EXPECT_EQ(found, nullptr);
        } else {
            // The pointer is dereferenced next, so this check has to be fatal. It ends the whole
            // test, and later rows are not run.
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(*found, c.expected);
        }
    }
}

struct BrokenCase {
    const char* name;
    const char* text;
    const char* says;
};
const BrokenCase kBroken[] = {
    {"no header", "msgid \"Play\"\nmsgstr \"Jouer\"\n", "t.po:1: no header"},
    {"unterminated string", "msgid \"\"\nmsgstr \"\"\n\nmsgid \"Play\nmsgstr \"Jouer\"\n", "t.po:4: expected a quoted string"},
    {"msgstr without msgid", "msgid \"\"\nmsgstr \"\"\n\nmsgstr \"Jouer\"\n", "t.po:4: msgstr out of place"},
    {"msgid without msgstr", "msgid \"\"\nmsgstr \"\"\n\nmsgid \"Play\"\n\nmsgid \"Quit\"\nmsgstr \"Q\"\n",
     "t.po:5: a message without its msgid or msgstr"},
    {"unknown keyword", "msgid \"\"\nmsgstr \"\"\n\nmsgkey \"Play\"\n", "t.po:4: unknown keyword 'msgkey'"},
    {"unknown escape", "msgid \"\"\nmsgstr \"\"\n\nmsgid \"a\\qb\"\nmsgstr \"c\"\n", "t.po:4: unknown escape \\q"},
    {"stray quote", "msgid \"\"\nmsgstr \"\"\n\nmsgid \"a\"b\"\nmsgstr \"c\"\n", "t.po:4: unescaped quote"},
    {"string with no keyword", "\"loose\"\n", "t.po:1: a string that belongs to no keyword"},
    {"plural forms out of order",
     "msgid \"\"\nmsgstr \"\"\n\nmsgid \"a\"\nmsgid_plural \"as\"\nmsgstr[1] \"b\"\nmsgstr[0] \"c\"\n",
     "t.po:6: plural forms out of order"},
    {"msgstr[N] without a plural", "msgid \"\"\nmsgstr \"\"\n\nmsgid \"a\"\nmsgstr[0] \"b\"\n",
     "t.po:5: msgstr[N] without msgid_plural"},
    {"a message twice", "msgid \"\"\nmsgstr \"\"\n\nmsgid \"a\"\nmsgstr \"b\"\n\nmsgid \"a\"\nmsgstr \"c\"\n",
     "t.po:7: the message 'a' appears twice"},
    {"an unknown plural rule",
     "msgid \"\"\nmsgstr \"Plural-Forms: nplurals=3; plural=(n%10==1 ? 0 : n%10>=2 ? 1 : 2);\\n\"\n",
     "a Plural-Forms rule this game does not know"},
    {"cut off mid-message", "msgid \"\"\nmsgstr \"\"\n\nmsgid \"a\"", "the last message lacks its msgid or msgstr"},
    {"binary junk", "\x01\x02\xff\xfe", "t.po:1:"},
};

TEST(MessageCatalogTest, ABrokenFileIsRefusedSayingWhereAndWhy) {
    for (const BrokenCase& c : kBroken) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(MessageCatalog::Parse(c.text, "t.po", error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(MessageCatalogTest, PluralFormsFollowTheHeadersRule) {
    struct Case {
        const char* rule;
        long n;
        const char* expected;
    };
    // The rule's value is the index of the msgstr form to use. For n = 0, n != 1 is true and picks
    // form 1, "many", while n > 1 is false and picks form 0, "one". With plural=0 the form is 0
    // even for n = 5.
    const Case cases[] = {
        {"nplurals=2; plural=(n != 1);", 0, "many"}, {"nplurals=2; plural=(n != 1);", 1, "one"},
        {"nplurals=2; plural=(n != 1);", 2, "many"}, {"nplurals=2; plural=(n > 1);", 0, "one"},
        {"nplurals=2; plural=(n > 1);", 1, "one"},   {"nplurals=2; plural=(n > 1);", 2, "many"},
        {"nplurals=2; plural=n != 1;", 1, "one"},    {"nplurals=1; plural=0;", 5, "one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rule) + " n=" + std::to_string(c.n));
        // A rule that starts with nplurals=1 gets no msgstr[1], so the number of forms in the
        // message matches what its header declares.
        const std::string text = std::string("msgid \"\"\nmsgstr \"Plural-Forms: ") + c.rule +
                                 "\\n\"\n\nmsgid \"{0} coin\"\nmsgid_plural \"{0} coins\"\nmsgstr[0] \"one\"\n" +
                                 (std::string(c.rule).find("nplurals=1") == 0 ? "" : "msgstr[1] \"many\"\n");
        std::string error;
        auto catalog = MessageCatalog::Parse(text, "t.po", error);
        ASSERT_TRUE(catalog) << error;
        const std::string* found = catalog->FindPlural("{0} coin", c.n);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(*found, c.expected);
    }
}

TEST(LocalizationTest, PlaceholdersAreFilledByNumber) {
    struct Case {
        const char* pattern;
        std::vector<std::string> args;
        const char* expected;
    };
    // Numbers index the arguments from 0, so "{1} before {0}" with "a" and "b" gives "b before a".
    // A number past the end, such as {1} with one argument, stays as written, and so does a brace
    // that never closes. Doubled braces come out single, unfilled.
    const Case cases[] = {
        {"Level {0}", {"12"}, "Level 12"},
        {"{1} before {0}", {"a", "b"}, "b before a"},
        {"{0}{0}", {"x"}, "xx"},
        {"missing {1}", {"x"}, "missing {1}"},
        {"{{0}} is literal", {"x"}, "{0} is literal"},
        {"no placeholder", {"x"}, "no placeholder"},
        {"open {", {}, "open {"},
    };
    for (const Case& c : cases) EXPECT_EQ(Localization::Format(c.pattern, c.args), c.expected) << c.pattern;
}

TEST(LocalizationTest, ALocaleNameFindsItsShippedLanguage) {
    struct Case {
        const char* locale;
        const char* expected;
    };
    // Codeset and modifier do not affect the match. An unlisted territory falls back to its
    // language: de_AT gives de, and pt_PT gives pt_BR. No match gives an empty string rather than
    // English, which leaves the default to the caller.
    const Case cases[] = {
        {"de_DE.UTF-8", "de"}, {"de_AT", "de"},       {"es-MX", "es"}, {"fr_CA.UTF-8@euro", "fr"},
        {"pt_BR.UTF-8", "pt_BR"}, {"pt_PT", "pt_BR"}, {"en_GB", "en"}, {"C", ""},
        {"POSIX", ""},         {"ja_JP.UTF-8", ""},   {"", ""},        {"DE", "de"},
    };
    for (const Case& c : cases) EXPECT_EQ(Localization::MatchLanguage(c.locale), c.expected) << c.locale;
}

// The system's language from the environment, in the C library's order of precedence.
TEST(LocalizationTest, TheSystemLanguageFollowsTheEnvironment) {
    struct Case {
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    // A null leaves the variable unset. Row one walks the LANGUAGE list in order: ja matches
    // nothing, so fr wins before de is reached, and LANG is passed over. The last row matches
    // nothing and ends at "en", not "".
    const Case cases[] = {
        {"ja:fr:de", nullptr, nullptr, "es_ES.UTF-8", "fr"},
        {nullptr, "de_DE.UTF-8", "fr_FR", "es_ES", "de"},
        {nullptr, nullptr, "pt_BR.UTF-8", "es_ES", "pt_BR"},
        {nullptr, nullptr, nullptr, "es_ES.UTF-8", "es"},
        {nullptr, nullptr, nullptr, "ja_JP.UTF-8", "en"},
    };
    const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::string> saved;
    std::vector<bool> had;
    for (const char* n : names) {
        // A later setenv may invalidate the pointer getenv returns, so the value is copied. An
        // unset variable and an empty one both save as "", and had tells them apart.
        const char* v = std::getenv(n);
        had.push_back(v != nullptr);
        saved.emplace_back(v ? v : "");
    }
    for (const Case& c : cases) {
        const char* values[] = {c.language, c.lcAll, c.lcMessages, c.lang};
        for (int i = 0; i < 4; ++i) {
            if (values[i])
                setenv(names[i], values[i], 1);
            else
                unsetenv(names[i]);
        }
        // This check is not fatal, so after a failing row the loop that restores the environment
        // still runs.
        EXPECT_EQ(Localization::SystemLanguage(), c.expected) << c.expected;
    }
    for (int i = 0; i < 4; ++i) {
        if (had[i])
            setenv(names[i], saved[i].c_str(), 1);
        else
            unsetenv(names[i]);
    }
}

// A folder of assets with a locale/ of the test's own.
class LocalizationFiles : public ::testing::Test {
protected:
    // mkdtemp writes the final name over the X characters, so the pattern must be a writable
    // array. The old data path is read before it is replaced.
    void SetUp() override {
        char pattern[] = "/tmp/triotiles-locale-XXXXXX";
        _dir = mkdtemp(pattern);
        std::filesystem::create_directories(_dir / "locale");
        _previous = Engine::Application::dataPath();
        Engine::Application::dataPath(_dir.string());
        // SetSink hands back the sink it replaces, kept for TearDown. Messages are copied into
        // logged because a string_view does not own its text.
        _sink = Engine::Log::SetSink([this](Engine::LogLevel, std::string_view m) { logged.emplace_back(m); });
    }
    // The installed sink writes into this fixture, so it must be gone before the fixture is. The
    // data path stops naming the folder before the folder is deleted.
    void TearDown() override {
        Engine::Log::SetSink(std::move(_sink));
        Engine::Application::dataPath(_previous);
        std::filesystem::remove_all(_dir);
    }
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // later load. Binary mode keeps line ends as given.
    void Write(const std::string& code, const std::string& text) {
        std::ofstream(_dir / "locale" / (code + ".po"), std::ios::binary) << text;
    }

    std::vector<std::string> logged;

private:
    std::filesystem::path _dir;
    std::string _previous;
    Engine::Log::Sink _sink;
};

TEST_F(LocalizationFiles, ABrokenOrMissingCatalogueIsLoggedAndTheGameStaysInEnglish) {
    Write("de", std::string(kHeader) + "msgid \"Play\"\nmsgstr \"Spielen\"\n");
    Write("fr", std::string(kHeader) + "msgid \"Play\nmsgstr \"Jouer\"\n");
    int changes = 0;
    // The address of changes is the key that Remove uses at the end. The lambda refers to that
    // local, so it must not stay registered after the test.
    Localization::languageChanged().Add(&changes, [&changes] { ++changes; });

    ASSERT_TRUE(Localization::language("de"));
    EXPECT_EQ(Localization::Tr("Play"), "Spielen");
    EXPECT_EQ(Localization::Tr("Not in the file {0}", {"x"}), "Not in the file x") << "the English text stands in";

    struct Case {
        const char* code;
        const char* says;
    };
    const Case cases[] = {{"fr", "fr.po:6: expected a quoted string"}, {"es", "es.po: "}};
    for (const Case& c : cases) {
        logged.clear();
        // The call succeeds for a shipped language even when its catalogue cannot be used; the
        // fallback shows in the current language, which reads "en".
        EXPECT_TRUE(Localization::language(c.code));
        EXPECT_EQ(Localization::language(), "en") << c.code;
        EXPECT_EQ(Localization::Tr("Play"), "Play") << c.code;
        ASSERT_EQ(logged.size(), 1u) << c.code;
        EXPECT_NE(logged[0].find(c.says), std::string::npos) << logged[0];
        EXPECT_NE(logged[0].find("English"), std::string::npos) << logged[0];
    }
    EXPECT_FALSE(Localization::language("xx")) << "a language the game does not ship is refused";
    // One change each for de, fr and es. The es call counts although the language was "en" both
    // before and after it, and the refused "xx" adds none.
    EXPECT_EQ(changes, 3);
    Localization::languageChanged().Remove(&changes);
}

// Every shipped catalogue is whole: it reads, it translates every English text, and the game's
// fonts draw every character of it.
TEST(ShippedCatalogues, AreCompleteAndDrawnWithNoMissingGlyph) {
    const std::string previous = Engine::Application::dataPath();
    Engine::Application::dataPath(TRIO_SOURCE_ASSETS);
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    std::vector<TTF_Font*> fonts;
    for (const char* name : {"Quicksand-Regular.ttf", "Quicksand-Bold.ttf"}) {
        TTF_Font* font = TTF_OpenFont((std::string(TRIO_SOURCE_ASSETS) + "/fonts/" + name).c_str(), 32);
        ASSERT_NE(font, nullptr) << name << ": " << TTF_GetError();
        fonts.push_back(font);
    }
    std::optional<MessageCatalog> english = Localization::LoadCatalog("en");
    ASSERT_TRUE(english);
    for (const Localization::Language& language : Localization::Languages()) {
        SCOPED_TRACE(language.code);
        std::optional<MessageCatalog> catalog = Localization::LoadCatalog(language.code);
        ASSERT_TRUE(catalog);
        for (const std::string& key : english->AllKeys())
            EXPECT_NE(catalog->Find(key), nullptr) << "untranslated: " << key;
        std::vector<std::string> texts = catalog->AllTranslations();
        texts.emplace_back(language.name);
        for (const std::string& text : texts) {
            for (std::size_t i = 0; i < text.size();) {
                // UTF-8 to a code point.
                const auto b = static_cast<unsigned char>(text[i]);
                // The lead byte gives the length, and the mask keeps its payload bits. For "ç",
                // bytes C3 A7, the length is 2, C3 & 1F is 3, and (3 << 6) | 27 hex gives U+00E7.
                // The bound on i + k stops at the end of the text if a sequence is cut short.
                const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
                char32_t cp = length == 1 ? b : b & (0xFF >> (length + 1));
                for (int k = 1; k < length && i + k < text.size(); ++k)
                    cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
                i += static_cast<std::size_t>(length);
                // A line break has no glyph to draw, so the fonts are not asked for one.
                if (cp == '\n') continue;
                for (TTF_Font* font : fonts)
                    EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << "U+" << std::hex << static_cast<unsigned>(cp)
                                                                 << " in: " << text;
            }
        }
    }
    for (TTF_Font* font : fonts) TTF_CloseFont(font);
    TTF_Quit();
    Engine::Application::dataPath(previous);
}

}  // namespace
