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
#include "game/Data/DataCurrency.h"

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

// The Shuffle stock and the coins the run left in its data folder.
std::pair<int, float> StockAndCoins(const E2e::TempDir& dir) {
    QorFramework::QorStatics::ResetAll();
    Engine::Application::persistentDataPath(dir.path + "/data");
    std::pair<int, float> found;
    {
        Engine::Testing engine;
        found = {Game::DataBooster::Get(Game::BoosterType::Shuffle)->value(), Game::DataCurrency::coin().value()};
    }
    QorFramework::QorStatics::ResetAll();
    Engine::Application::persistentDataPath("");
    return found;
}

// Of the board's area sampled on a grid: how many samples show a stone's face in `png`, and how
// many differ between the two shots.
int FaceSamples(const E2e::Png& png) {
    int faces = 0;
    for (int y = 540; y < 1010; y += 10)
        for (int x = 100; x < 980; x += 10) faces += E2e::Near(png.At(x, y).value(), {0.96f, 0.93f, 0.87f, 1}, 0.06f);
    return faces;
}
int DifferingSamples(const E2e::Png& a, const E2e::Png& b) {
    int differing = 0;
    for (int y = 540; y < 1010; y += 10)
        for (int x = 100; x < 980; x += 10) differing += !E2e::Near(a.At(x, y).value(), b.At(x, y).value(), 0.05f);
    return differing;
}

TEST(AdsScene, ConsentThenTheBannerThenARewardedAdThatPaysTheShuffle) {
    E2e::TempDir dir;
    EmptyHanded(dir);
    const std::string consent = dir.File("consent.png"), level = dir.File("level.png"), ad = dir.File("ad.png"),
                      earned = dir.File("earned.png"), after = dir.File("after.png");
    const std::string script =
        dir.Write("ads.txt", Tap(160, kAccept) + Tap(260, kPlay) + Tap(400, kShuffle) + Tap(740, kAdClose));
    // The consent form comes once the loading screen has gone (1.85 s).
    // Seeded: the share of a face its icons cover differs from deal to deal.
    ASSERT_EQ(E2e::RunApp("--ads house --seed 7 --frames 860 --input '" + script + "' --screenshot-at 150:'" + consent +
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
    // The ad paid for the Shuffle: the same stones show other icons, and neither the stock nor the
    // coins went to it.
    E2e::Png before(level), shuffled(after);
    ASSERT_TRUE(before.loaded() && shuffled.loaded());
    const int faces = FaceSamples(before);
    EXPECT_GT(faces, 200) << "the board is up";
    EXPECT_NEAR(FaceSamples(shuffled), faces, faces / 5) << "the same stones";
    EXPECT_GT(DifferingSamples(before, shuffled), 100) << "their icons dealt anew";
    EXPECT_EQ(StockAndCoins(dir), (std::pair<int, float>{0, 0}));
}

}  // namespace
