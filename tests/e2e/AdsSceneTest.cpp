#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>
#include <string>

#include "E2eRecords.h"
#include "E2eSupport.h"
#include "engine/testing/Testing.h"
#include "framework/Runtime/Core/QorStatics.h"
#include "game/Data/DataBooster.h"

namespace {

// A run of the shipped game with the house ads, screenshots checked at points of the 1080 x 1920
// reference screen. Frames are of 1/60 s.
struct Point {
    int x, y;
};

constexpr Engine::Color kAdBackdrop{0.11f, 0.13f, 0.22f, 1};
constexpr Engine::Color kAccent{0.26f, 0.52f, 0.96f, 1};
constexpr Point kAccept{540, 1180};
constexpr Point kPlay{540, 1130};
constexpr Point kShuffle{800, 1655};
constexpr Point kAdCorner{20, 1900};
constexpr Point kAdClose{950, 90};
constexpr Point kBannerStrip{700, 1905};

std::string Tap(int frame, Point p) {
    return "@" + std::to_string(frame) + " tap " + std::to_string(p.x) + " " + std::to_string(p.y) + " ref\n";
}

bool Is(const std::string& png, Point p, Engine::Color want, float tolerance) {
    std::optional<Engine::Color> got = E2e::PixelAt(png, p.x, p.y);
    return got && E2e::Near(*got, want, tolerance);
}

void Keep(const std::string& shot, const std::string& name) {
    if (const char* keep = std::getenv("TRIO_E2E_KEEP_SHOTS")) {
        std::error_code ec;
        std::filesystem::create_directories(keep, ec);
        std::filesystem::copy_file(shot, std::string(keep) + "/" + name + ".png",
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
}

// Level 4 with no boosters in stock and no coins: every booster is offered for an ad.
void EmptyHanded(const E2e::TempDir& dir) {
    E2e::StoreRecords(dir, 3, 0);
    QorFramework::QorStatics::ResetAll();
    Engine::Application::persistentDataPath(dir.path + "/data");
    {
        Engine::Testing engine;
        for (Game::BoosterType t : {Game::BoosterType::Undo, Game::BoosterType::Match, Game::BoosterType::Shuffle})
            Game::DataBooster::Get(t)->value(0);
        Game::DataBooster::Save();
    }
    QorFramework::QorStatics::ResetAll();
    Engine::Application::persistentDataPath("");
}

TEST(AdsScene, ConsentThenTheBannerThenARewardedAdThatPaysTheShuffle) {
    E2e::TempDir dir;
    EmptyHanded(dir);
    const std::string consent = dir.File("consent.png"), level = dir.File("level.png"), ad = dir.File("ad.png"),
                      earned = dir.File("earned.png"), after = dir.File("after.png");
    const std::string script =
        dir.Write("ads.txt", Tap(160, kAccept) + Tap(260, kPlay) + Tap(400, kShuffle) + Tap(740, kAdClose));
    // The consent form comes once the loading screen has gone (1.85 s).
    ASSERT_EQ(E2e::RunApp("--ads house --frames 860 --input '" + script + "' --screenshot-at 150:'" + consent +
                              "' --screenshot-at 390:'" + level + "' --screenshot-at 460:'" + ad +
                              "' --screenshot-at 730:'" + earned + "' --screenshot-at 860:'" + after + "'",
                          dir),
              0);
    for (auto [shot, name] : {std::pair{consent, "consent"}, std::pair{level, "banner"}, std::pair{ad, "rewarded"},
                              std::pair{earned, "rewarded_earned"}, std::pair{after, "after_reward"}})
        Keep(shot, name);
    EXPECT_TRUE(Is(consent, kAccept, kAccent, 0.08f));
    // The banner's strip under the boosters; then the rewarded ad covers everything.
    EXPECT_TRUE(Is(level, kBannerStrip, {0.98f, 0.97f, 0.93f, 1}, 0.05f));
    EXPECT_TRUE(Is(ad, kAdCorner, kAdBackdrop, 0.05f));
    EXPECT_TRUE(Is(earned, kAdCorner, kAdBackdrop, 0.05f));
    // Closed after the minimum time: the ad is gone and the game runs again.
    EXPECT_FALSE(Is(after, kAdCorner, kAdBackdrop, 0.05f));
}

}  // namespace
