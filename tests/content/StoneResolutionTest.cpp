/*
 * Checks that the width in texels of each stone's face and icon follows the camera's pixels per
 * unit. The board is built, measured at one density, resized, and measured again before and after
 * the settle time, since new pictures are made only once the size has stopped changing. A later
 * switch of tile set must then come at the new density.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PlayFixture.h"
#include "content/Board/StoneTemplate.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Data/DataPlayer.h"
#include "game/Factory/FactorySprite.h"
#include "game/Logic/Camera/CameraStoneResolution.h"

namespace {

using namespace PlayTest;

// The pictures of every stone of the board are rasterised so that at rest they land texel for
// pixel: as many pixels as they span on the screen.
class StoneResolution : public PlayFixture {
public:
    ::testing::AssertionResult TexelForPixel(float density) const {
        // A face is one board unit wide and so spans `density` pixels; the icon is smaller by its
        // scale.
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
                // Widths are whole texels, so the wanted span is rounded first: a density of 49.6
                // asks for a face exactly 50 texels wide.
                if (width != std::round(part.wanted))
                    return ::testing::AssertionFailure()
                           << "a " << part.name << " is " << width << " texels wide for " << part.wanted << " pixels";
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

}  // namespace
