#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PlayBot.h"
#include "PlayFixture.h"
#include "content/Board/StoneTemplate.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureLoader.h"
#include "engine/ui/Button.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "game/Data/DataLevel.h"
#include "game/Data/DataPlayer.h"
#include "game/Event/Level/EventLevelComing.h"
#include "game/Factory/FactorySprite.h"
#include "game/Logic/Camera/CameraStoneResolution.h"
#include "game/Logic/Level/LevelConstructor.h"
#include "game/Logic/Level/Result/LevelResultWin.h"

namespace {

using namespace PlayTest;

// The pictures of every stone of the board are rasterised so that at rest they land texel for
// pixel: as many pixels as they span on the screen.
class StoneResolution : public PlayFixture {
public:
    ::testing::AssertionResult TexelForPixel(float density) const {
        const float icon = density * Game::StoneTemplate::kIconScale;
        const struct {
            const char* name;
            float wanted;  // pixels across
            Engine::SpriteRenderer* (*of)(Stone*);
        } parts[] = {
            {"face", density, [](Stone* s) { return s->sprBase(); }},
            {"icon", icon, [](Stone* s) { return s->sprIcon(); }},
        };
        for (const Ptr<Stone>& stone : level()->stones())
            for (const auto& part : parts) {
                const Engine::Sprite* sprite = part.of(stone.get())->sprite().get();
                if (!sprite) return ::testing::AssertionFailure() << "a stone has no " << part.name;
                const float width = sprite->rect().width;
                if (width != std::round(part.wanted))
                    return ::testing::AssertionFailure() << "a " << part.name << " is " << width
                                                         << " texels wide for " << part.wanted << " pixels";
            }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(StoneResolution, StonesFollowTheCameraOnceAResizeHasSettled) {
    Build(RowLayout(21));
    Step(2);
    const float density = camera()->pixelsPerUnit();
    ASSERT_GT(density, 10);
    EXPECT_TRUE(TexelForPixel(density));

    Screen::size({Screen::size().x * 3 / 2, Screen::size().y * 3 / 2});
    Step(2);
    const float resized = camera()->pixelsPerUnit();
    // Without a real change of scale the next check would pass for the old and the new density
    // alike and prove nothing.
    ASSERT_GT(std::abs(resized - density), 2) << "the resize did not change the board's scale";
    EXPECT_TRUE(TexelForPixel(density)) << "not while the window may still be moving";
    StepSeconds(Game::CameraStoneResolution::kSettleSeconds + 0.05);
    EXPECT_TRUE(TexelForPixel(resized));

    // Icons set later, from another tile set, come at the board's density too.
    ASSERT_GT(Game::FactorySprite::stoneTilesets().size(), 1u);
    Game::DataPlayer::stoneTilesetIndex().value(1);
    EXPECT_TRUE(TexelForPixel(resized));
    // The screen size is static state, so it is put back for the tests that run after this one.
    Screen::Reset();
}

// A board is made with its art at the density the camera's fit gives it, so the frame it first
// shows in neither rasterises it nor draws it scaled: a small board (its stones at the largest
// size the fit allows) and a wide one, in a small window and a large one.
TEST_F(StoneResolution, ABoardIsMadeAtItsDensity) {
    const struct {
        int stones;
        Engine::Vector2Int screen;
    } cases[] = {{3, {360, 640}}, {48, {360, 640}}, {3, {720, 1280}}, {48, {720, 1280}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stones) + " stones at " + std::to_string(c.screen.x));
        Screen::size(c.screen);
        Step(2);
        ASSERT_TRUE(Find<Game::LevelConstructor>()->ConstructLayout(RowLayout(c.stones), "test layout"));
        const float density = camera()->pixelsPerUnit();
        ASSERT_GT(density, 10);
        EXPECT_TRUE(TexelForPixel(density));
    }
    Screen::Reset();
}

// A level announced while the screen before it leaves has its art rasterised then: building its
// board adds nothing to the texture cache, and the camera does not move before the board is there.
TEST_F(StoneResolution, AComingLevelsArtIsReadyBeforeItsBoard) {
    Engine::TextureLoader* loader = Engine::TextureLoader::current();
    ASSERT_NE(loader, nullptr);
    Game::DataLevel::index(59);
    const float size = camera()->orthographicSize();
    const int before = loader->cachedCount();
    QorFramework::StaticBus<Game::EventLevelComing>::Post();
    EXPECT_EQ(camera()->orthographicSize(), size);
    Step();
    const int firstFrame = loader->cachedCount();
    // A few pictures a frame, over the frames the screen before it takes to leave.
    Step(8);
    EXPECT_LT(firstFrame - before, loader->cachedCount() - before) << "all of the art was made in one frame";
    const int cached = loader->cachedCount();
    Find<Game::LevelConstructor>()->ConstructCurrent();
    EXPECT_EQ(loader->cachedCount(), cached) << "the board's art was rasterised as it was built";
    ASSERT_GT(level()->stoneCount(), 100);
    EXPECT_NE(camera()->orthographicSize(), size) << "level 60's board is fitted as level 1's";
    EXPECT_TRUE(TexelForPixel(camera()->pixelsPerUnit()));
}

// The win popup announces the next level while it stands, so the board its button starts has
// its art already: that frame rasterises nothing.
TEST_F(StoneResolution, TheNextLevelsArtIsReadyWhileTheWinPopupStands) {
    Engine::TextureLoader* loader = Engine::TextureLoader::current();
    ASSERT_NE(loader, nullptr);
    Game::DataLevel::index(58);
    Build(RowLayout(9));
    PlayBot(*this, PlayBot::Aim::Win).Play();
    ASSERT_EQ(results, std::vector<bool>{true});
    ASSERT_TRUE(StepUntil([] { return Showing<Game::LevelResultWin>() && Top()->isOpened(); }));
    // The popup's count and bar, then its button.
    ASSERT_TRUE(StepUntil([this] {
        Engine::Button* next = Named<Engine::Button>("Continue");
        return next && next->IsInteractable() && next->transform()->localScale().x > 0.99f;
    }));
    const int cached = loader->cachedCount();
    TapButton("Continue");
    StepSeconds(0.5);
    ASSERT_GT(level()->stoneCount(), 100) << "level 60 did not start";
    EXPECT_EQ(loader->cachedCount(), cached) << "level 60's art was rasterised as its board was built";
    EXPECT_TRUE(TexelForPixel(camera()->pixelsPerUnit()));
}

}  // namespace
