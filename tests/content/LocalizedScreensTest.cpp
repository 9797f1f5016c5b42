/*
 * Takes the game through its screens in each language at several screen shapes and measures the
 * texts against their boxes. Check does the measuring: it gathers the texts under the given root
 * paths and in the open popups, then reports overflows and missing translations without stopping
 * the run. A screen must have settled before Check, and its popups must be closed afterwards, or
 * they would be measured again with the next screen. Each round of the language loop starts on a
 * level, passes through the win, home, popups and ads, and ends on level 1 for the next language.
 * A smaller test taps the language row and reads the open screens after each tap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "PlayBot.h"
#include "PlayFixture.h"
#include "content/Ads/AdsTemplates.h"
#include "content/Level/LevelPausePopups.h"
#include "content/Level/BoosterIntroTemplate.h"
#include "content/Level/LevelPopups.h"
#include "content/Meta/MetaPopups.h"
#include "engine/assets/Localization.h"
#include "engine/core/Find.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "game/Data/DataLevel.h"
#include "game/Logic/Booster/BoosterIntroPopup.h"
#include "game/Data/DataSettings.h"
#include "game/Event/Home/EventHomeStart.h"
#include "game/Logic/Home/Home.h"
#include "game/Logic/Level/Result/LevelResultWin.h"
#include "game/Logic/Settings/SettingsLanguage.h"
#include "services/Ads/House/HouseAdBanner.h"
#include "services/Ads/House/HouseAdScreen.h"
#include "services/Ads/House/HouseInventory.h"

namespace {

using namespace Engine;
using PlayTest::PlayFixture;

// One screen shape to run the whole walk at; the name shows up in failure traces, screenshot files
// and the test's name.
struct Aspect {
    const char* name;
    Vector2Int size;
};
// The sizes follow the names: at 360 wide, 9 parts are 40 each, so 19.5 parts give 780 and 16 give
// 640. 480 x 640 is the widest shape for its height.
const Aspect kAspects[] = {{"9x19.5", {360, 780}}, {"9x16", {360, 640}}, {"3x4", {480, 640}}};

// The screens a player meets, in every shipped language, with every visible text measured
// against its box.
class LocalizedScreens : public PlayFixture, public ::testing::WithParamInterface<Aspect> {
public:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam can already be
    // used here.
    LocalizedScreens() : PlayFixture(GetParam().size) {}

protected:
    // Every visible text that spills out of its box: wrapped texts by their height at the box's
    // width, unwrapped ones by their width.
    std::vector<std::string> Overflowing(const std::vector<std::string>& roots) {
        std::vector<std::string> out;
        for (Text* text : FindObjectsOfType<Text>()) {
            if (text->text().empty() || !text->enabled() || !Under(text->transform(), roots)) continue;
            const Rect box = text->rectTransform()->rect();
            const float height = text->preferredHeight();
            const float width = text->preferredWidth();
            // Example for a font size of 40 in a box 50 high: a wrapped text 60 high still passes,
            // as 50 + 10 are allowed, and one 61 high is reported. An unwrapped text gets 1 unit
            // of slack in its width, and its height is not tested. A wrapped text in a box without
            // width is reported on its own, even if its height would pass.
            const bool wraps = text->horizontalOverflow() == HorizontalWrapMode::Wrap;
            // A line's box is a little taller than its letters: a single line may pass its box by
            // a quarter of the size, a second line never.
            if ((wraps && height > box.height + 0.25f * static_cast<float>(text->fontSize())) || (!wraps && width > box.width + 1) ||
                (wraps && height > 0 && box.width <= 0))
                out.push_back(Path(text->transform()) + " '" + text->text() + "' needs " + std::to_string(int(width)) +
                              " x " + std::to_string(int(height)) + " in " + std::to_string(int(box.width)) + " x " +
                              std::to_string(int(box.height)));
        }
        return out;
    }
    // Texts a player sees that are still the English of a translated message.
    std::vector<std::string> Untranslated(const std::vector<std::string>& roots) {
        std::vector<std::string> out;
        // The message ids are the English texts themselves, so there is nothing to look up for
        // English.
        if (Localization::language() == "en") return out;
        // Goes by whether the catalog has an entry and not by the text shown, so a translation
        // that reads the same as the English, as German does with "Level 1", is not reported.
        for (LocalizedText* l : FindObjectsOfType<LocalizedText>()) {
            Text* text = l->gameObject()->GetComponent<Text>();
            if (!text || text->text().empty() || !Under(l->transform(), roots)) continue;
            // Numbers and signs read the same in every language.
            if (std::none_of(l->msgid().begin(), l->msgid().end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
                continue;
            // With no catalog loaded, the messages that contain letters are reported, so a
            // language without its catalog cannot pass unnoticed.
            const MessageCatalog* catalog = Localization::catalog();
            if (!catalog || !catalog->Find(l->msgid()))
                out.push_back(Path(l->transform()) + " '" + l->msgid() + "' has no translation");
        }
        return out;
    }
    // A plain prefix test on the path: the root "LevelGUI" takes in all that lies below it, but
    // also a top object whose name merely begins so. An empty list of roots matches nothing.
    static bool Under(Transform* t, const std::vector<std::string>& roots) {
        const std::string path = Path(t);
        return std::any_of(roots.begin(), roots.end(), [&](const std::string& r) { return path.rfind(r, 0) == 0; });
    }
    // Climbs to the top of the scene and puts each parent's name in front, which gives for example
    // "MetaCanvas/Home/Play/Label". Null gives an empty path.
    static std::string Path(Transform* t) {
        std::string path;
        for (; t; t = t->parent()) path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
        return path;
    }
    // The screen's texts: those under the given roots (paths from the scene's top) and in
    // open popups.
    void Check(const std::string& screen, std::vector<std::string> roots) {
        // Each failure below carries this line, such as "win in de at 9x16", since the same checks
        // run for many combinations.
        SCOPED_TRACE(screen + " in " + Localization::language() + " at " + GetParam().name);
        // The roots come in by value because the popups are added to them here. A caller that
        // measures nothing but popups can therefore pass an empty list.
        for (const Ptr<QorFramework::Popup>& popup : QorFramework::PopupManager::mainStack())
            if (popup) roots.push_back(Path(popup->transform()));
        for (const std::string& o : Overflowing(roots)) ADD_FAILURE() << "overflows: " << o;
        for (const std::string& u : Untranslated(roots)) ADD_FAILURE() << u;
        if (const char* keep = std::getenv("TRIO_I18N_SHOTS")) {
            std::error_code ec;
            // The error code overload does not throw, so a folder that can't be made does not end
            // the test.
            std::filesystem::create_directories(keep, ec);
            host->device()->SavePNG(std::string(keep) + "/" + screen + "_" + Localization::language() + "_" +
                                    GetParam().name + ".png");
        }
    }
    // Corners 0 and 2 lie opposite each other, so their mean is the centre. The cast is unchecked:
    // the transform must be a RectTransform. A null one fails here and ends this helper, but not
    // the calling test.
    void TapUi(Transform* t) {
        ASSERT_NE(t, nullptr);
        Vector3 corners[4];
        static_cast<RectTransform*>(t)->GetWorldCorners(corners);
        const Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        Down(0, at);
        Up(0, at);
    }
    template <class T>
    static T* Showing() {
        return FindObjectOfType<T>();
    }
    // The half second lets the popups finish closing before the next screen, as Check measures
    // whatever is still on the stack.
    void CloseAll() {
        for (const Ptr<QorFramework::Popup>& popup : QorFramework::PopupManager::mainStack())
            if (popup) popup->CloseForced();
        StepSeconds(0.5);
    }
    // Counts 60 frames to the second, so 6 seconds are at most 360 steps. It stops as soon as the
    // object is found and returns null when the time runs out.
    template <class T>
    T* WaitFor(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !Showing<T>(); ++i) Step();
        return Showing<T>();
    }

};

TEST_P(LocalizedScreens, EveryScreenFitsItsTextsInEveryLanguage) {
    for (const Localization::Language& language : Localization::Languages()) {
        // The switch happens while the level is already on screen, so the texts must change in
        // place; the two frames after it give them time to do so.
        ASSERT_TRUE(Localization::language(language.code));
        Step(2);
        Check("level", {"LevelGUI"});

        PlayTest::PlayBot(*this, PlayTest::PlayBot::Aim::Win).Play();
        ASSERT_EQ(results, std::vector<bool>{true}) << language.code;
        // Cleared after the check so that the next language again finds exactly one result.
        results.clear();
        ASSERT_NE(WaitFor<Game::LevelResultWin>(6), nullptr) << language.code;
        // After the celebration, with the next level's button in place.
        StepSeconds(4.3);
        Check("win", {});

        for (const Ptr<QorFramework::Popup>& popup : QorFramework::PopupManager::mainStack())
            if (popup) popup->CloseForced();
        // Posting the event goes home directly, without the back button and the question it
        // raises.
        QorFramework::StaticBus<Game::EventHomeStart>::Post();
        StepSeconds(1.0);
        Check("home", {"MetaCanvas/Home"});

        // Kept for the rest of the round: the taps on Settings, Tilesets and Play all start from
        // this object.
        Game::Home* home = FindObjectOfType<Game::Home>();
        ASSERT_NE(home, nullptr);
        TapUi(home->transform()->Find("BottomBar/Settings"));
        StepSeconds(0.5);
        Check("settings", {});
        CloseAll();
        // The other popups, opened one by one over home as the game opens them.
        struct Other {
            const char* name;
            const Prefab& popup;
        };
        // Past level 1 the lose popup offers Undo as well.
        ASSERT_GE(Game::DataLevel::index(), 1);
        // Created straight from their prefabs, so the reward or the lose popup can be measured
        // without being earned in play.
        const Other others[] = {
            {"lose", Game::LevelPopups::Lose()},          {"pause", Game::LevelPausePopups::Pause()},
            {"leave", Game::LevelPausePopups::Leave()},   {"reward", Game::LevelPopups::Reward()},
            {"tutorial", Game::LevelPopups::Tutorial()},  {"debug", Game::MetaPopups::DebugPopup()},
            {"adbreak", Game::AdsTemplates::breakPopup()}};
        for (const Other& other : others) {
            ASSERT_NE(QorFramework::PopupManager::Create(other.popup), nullptr) << other.name;
            StepSeconds(0.5);
            Check(other.name, {});
            CloseAll();
        }
        // Each booster's first-unlock introduction, whose description is the longest line.
        for (Game::BoosterType type : {Game::BoosterType::Undo, Game::BoosterType::Match, Game::BoosterType::Shuffle}) {
            QorFramework::Popup* intro = QorFramework::PopupManager::Create(Game::BoosterIntroTemplate::Popup());
            ASSERT_NE(intro, nullptr);
            // The booster type is handed over before the wait, so that the texts measured are
            // those of this booster.
            intro->GetComponent<Game::BoosterIntroPopup>()->Construct(type);
            StepSeconds(0.5);
            Check(std::string("intro_") + Game::BoosterIntroPopup::NameOf(type), {});
            CloseAll();
        }
        // The consent form is the ads' own, shown by their consent service; here it stands alone.
        GameObject* consent = Instantiate(Game::AdsTemplates::consentPopup(), QorFramework::PopupManager::root());
        ASSERT_NE(consent, nullptr);
        consent->SetActive(true);
        StepSeconds(0.5);
        // This form is not on the popup stack, where Check would find it by itself, so its path is
        // passed in.
        Check("consent", {Path(consent->transform())});
        Object::Destroy(consent);
        Step();

        // The built-in house ads, each creative full screen and as a banner.
        std::ifstream manifest(std::string(TRIO_SOURCE_ASSETS) + "/ads/inventory.json");
        std::string problem;
        std::optional<Game::HouseInventory> inventory =
            Game::HouseInventory::Parse(std::string(std::istreambuf_iterator<char>(manifest), {}), problem);
        // The parser returns no value on failure, and the problem text then tells why.
        ASSERT_TRUE(inventory) << problem;
        for (const Game::HouseCreative& creative : inventory->creatives()) {
            GameObject* full = Instantiate(Game::AdsTemplates::fullScreen());
            ASSERT_NE(full, nullptr);
            Game::HouseAdScreen::Setup setup;
            setup.creative = creative;
            full->GetComponent<Game::HouseAdScreen>()->Construct(std::move(setup));
            GameObject* banner = Instantiate(Game::AdsTemplates::banner());
            ASSERT_NE(banner, nullptr);
            banner->GetComponent<Game::HouseAdBanner>()->Construct(creative, {1080, 160}, false, nullptr);
            Step(2);
            // The full-screen ad and the banner stand in the scene together, so one call measures
            // both, each under its own path.
            Check("ad_" + creative.id, {Path(full->transform()), Path(banner->transform())});
            Object::Destroy(full);
            Object::Destroy(banner);
            Step();
        }

        // Escape on home asks before quitting.
        Key(KeyCode::Escape);
        StepSeconds(0.5);
        // With no roots and no popup Check would find nothing to measure and pass, so the question
        // has to be shown to be there first.
        ASSERT_FALSE(QorFramework::PopupManager::mainStack().empty()) << "the quit question";
        Check("quit", {});
        CloseAll();

        TapUi(home->transform()->Find("BottomBar/Tilesets"));
        StepSeconds(0.5);
        Check("tilesets", {});
        for (const Ptr<QorFramework::Popup>& popup : QorFramework::PopupManager::mainStack())
            if (popup) popup->CloseForced();
        StepSeconds(0.5);

        // Level 1 again: the same board in every language.
        Game::DataLevel::index(0);
        // Play opens the level the index points to, so the index is reset before the tap. The next
        // round's win then moves it to 1 again, which the check ahead of the lose popup relies on.
        TapUi(home->transform()->Find("Play"));
        StepSeconds(1.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Aspects, LocalizedScreens, ::testing::ValuesIn(kAspects),
                         [](const auto& info) {
                             // Test names may hold letters, digits and underscores, so "9x19.5"
                             // becomes "9x19_5".
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '.') c = '_';
                             return name;
                         });

// The Language row moves the open settings and the home screen below it to the next language
// at once, and saves the choice.
class LanguageSwitch : public PlayFixture {};

TEST_F(LanguageSwitch, TheLanguageRowReTextsTheOpenScreensAtOnce) {
    // A fixed start, because the expected order of languages below counts on from English.
    ASSERT_TRUE(Localization::language("en"));
    QorFramework::StaticBus<Game::EventHomeStart>::Post();
    StepSeconds(1.0);
    Game::Home* home = FindObjectOfType<Game::Home>();
    ASSERT_NE(home, nullptr);
    // Takes the first text at the path or below it, while popupText further down wants the text on
    // the object itself. Both return "(none)" when nothing is found, so a wrong path shows up as a
    // failed comparison.
    auto label = [&](const char* path) {
        Transform* t = home->transform()->Find(path);
        Text* text = t ? t->gameObject()->GetComponentInChildren<Text>() : nullptr;
        return text ? text->text() : std::string("(none)");
    };
    EXPECT_EQ(label("Play/Label"), "Play");
    Transform* settings = home->transform()->Find("BottomBar/Settings");
    ASSERT_NE(settings, nullptr);
    Vector3 corners[4];
    static_cast<RectTransform*>(settings)->GetWorldCorners(corners);
    Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    Down(0, at);
    Up(0, at);
    StepSeconds(0.5);

    auto* row = FindObjectOfType<Game::SettingsLanguage>();
    ASSERT_NE(row, nullptr);
    // Reads from the popup on top, so the settings must still be open; the row found just above
    // shows that they are.
    auto popupText = [&](const char* path) {
        Transform* t = QorFramework::PopupManager::mainStack().back()->transform()->Find(path);
        Text* text = t ? t->gameObject()->GetComponent<Text>() : nullptr;
        return text ? text->text() : std::string("(none)");
    };
    struct Case {
        const char* code;
        const char* play;
        const char* title;
        const char* music;
        const char* level;
        const char* name;
    };
    // The order is the one the row steps through, ending back at English. A language added to the
    // game has to be entered here at its own place, or the cases after it no longer match.
    const Case cases[] = {
        {"de", "Spielen", "Einstellungen", "Musik", "Level 1", "Deutsch"},
        {"es", "Jugar", "Ajustes", "Música", "Nivel 1", "Español"},
        {"fr", "Jouer", "Réglages", "Musique", "Niveau 1", "Français"},
        {"pt_BR", "Jogar", "Configurações", "Música", "Nível 1", "Português (Brasil)"},
        {"en", "Play", "Settings", "Music", "Level 1", "English"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Measured anew for each tap, so the tap still hits the row if the new texts have moved
        // it.
        Vector3 rc[4];
        static_cast<RectTransform*>(row->transform())->GetWorldCorners(rc);
        Vector2 rowAt{(rc[0].x + rc[2].x) / 2, (rc[0].y + rc[2].y) / 2};
        Down(0, rowAt);
        Up(0, rowAt);
        // Checked right after the tap with no wait of its own, as the screens are meant to change
        // at once.
        EXPECT_EQ(Localization::language(), c.code);
        EXPECT_EQ(Game::DataSettings::language().value(), c.code) << "the choice is saved";
        EXPECT_EQ(label("Play/Label"), c.play) << "home, under the popup";
        EXPECT_EQ(label("Play/Level"), c.level);
        EXPECT_EQ(popupText("Panel/Title"), c.title);
        EXPECT_EQ(popupText("Panel/Toggles/Music/Label"), c.music);
        EXPECT_EQ(popupText("Panel/Toggles/Language/Language/Label"), c.name);
    }
}

}  // namespace
