#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "PlayFixture.h"
#include "engine/ui/RectTransform.h"
#include "game/Data/DataLevel.h"
#include "game/Factory/FactoryLevel.h"
#include "game/Logic/Camera/CameraFitRectTransform.h"

namespace {

using namespace PlayTest;

struct Aspect {
    const char* name;
    Vector2Int screen;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Aspect's namespace;
// otherwise failures print raw bytes.
void PrintTo(const Aspect& a, std::ostream* os) {
    *os << a.name;
}

class SceneFit : public PlayFixture, public ::testing::WithParamInterface<Aspect> {
public:
    SceneFit() : PlayFixture(GetParam().screen) {}

    // The target region on screen, in pixels.
    Rect RegionOnScreen() const {
        // Corners 0 and 2 are diagonal opposites, lower left and upper right, enough to span the
        // rectangle.
        Vector3 corners[4];
        Find<Game::CameraFitRectTransform>()->targetRect()->GetWorldCorners(corners);
        Vector2 lo = ScreenOf(corners[0]), hi = ScreenOf(corners[2]);
        return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    }
};

// Every shipped board, small or large, lies wholly inside the region above the tray, and fills it
// on its tighter side.
TEST_P(SceneFit, EveryShippedBoardFitsInsideItsRegion) {
    const int layouts = static_cast<int>(Game::FactoryLevel::configs().size());
    ASSERT_GE(layouts, 60);
    const float tolerance = 0.5f;
    for (int index = 0; index < layouts; ++index) {
        Game::DataLevel::index(index);
        QorFramework::StaticBus<Game::EventLevelStart>::Post();
        Step();
        Rect region = RegionOnScreen();
        ASSERT_GT(region.width, 100) << GetParam().name;
        ASSERT_GT(region.height, 100) << GetParam().name;
        Rect board = level()->bounds();
        Vector2 lo = ScreenOf(Vector3{board.xMin(), board.yMin(), 0});
        Vector2 hi = ScreenOf(Vector3{board.xMax(), board.yMax(), 0});
        EXPECT_GE(lo.x, region.xMin() - tolerance) << "level " << index + 1;
        EXPECT_GE(lo.y, region.yMin() - tolerance) << "level " << index + 1;
        EXPECT_LE(hi.x, region.xMax() + tolerance) << "level " << index + 1;
        EXPECT_LE(hi.y, region.yMax() + tolerance) << "level " << index + 1;
        bool fillsWidth = std::abs((hi.x - lo.x) - region.width) < 1;
        bool fillsHeight = std::abs((hi.y - lo.y) - region.height) < 1;
        const float unit = Find<Game::CameraFitRectTransform>()->unitSize();
        const float largest = Find<Game::CameraFitRectTransform>()->maxUnitSize();
        EXPECT_LE(unit, largest + 0.01f) << "level " << index + 1;
        // A small board stops growing at the largest stone size; any other fills its tighter side.
        EXPECT_TRUE(fillsWidth || fillsHeight || std::abs(unit - largest) < 0.01f) << "level " << index + 1;
        // And every stone, the largest boards' outermost included.
        for (const Ptr<Stone>& s : level()->stones()) {
            Vector3 p = s->transform()->position();
            Vector2 a = ScreenOf(p - Vector3{0.5f, 0.5f, 0}), b = ScreenOf(p + Vector3{0.5f, 0.5f, 0});
            ASSERT_TRUE(a.x >= region.xMin() - tolerance && b.x <= region.xMax() + tolerance &&
                        a.y >= region.yMin() - tolerance && b.y <= region.yMax() + tolerance)
                << "level " << index + 1 << ", stone at " << p.x << ", " << p.y;
        }
    }
    // The region stays clear of the tray below it.
    Vector3 slot = queue()->containers()[0]->position();
    EXPECT_LT(ScreenOf(slot).y, RegionOnScreen().yMin());
}

// The stone size of small, middle and large boards: a small board grows to the largest stone size
// (it filled under half the width before), a large one keeps the fit that fills its region.
TEST_P(SceneFit, SmallBoardsGrowToTheComfortableStoneSizeAndLargeOnesKeepTheirFit) {
    auto* fit = Find<Game::CameraFitRectTransform>();
    ASSERT_GT(fit->maxUnitSize(), 0);
    enum class Size { Largest, Either, Fills };
    struct Case {
        int level;
        Size size;
    };
    for (Case c :
         {Case{6, Size::Largest}, Case{1, Size::Either}, Case{20, Size::Either}, Case{60, Size::Fills}}) {
        Game::DataLevel::index(c.level - 1);
        QorFramework::StaticBus<Game::EventLevelStart>::Post();
        Step();
        Rect region = RegionOnScreen();
        Rect board = level()->bounds();
        Vector2 lo = ScreenOf(Vector3{board.xMin(), board.yMin(), 0});
        Vector2 hi = ScreenOf(Vector3{board.xMax(), board.yMax(), 0});
        const float unit = fit->unitSize();
        const bool fills =
            std::abs((hi.x - lo.x) - region.width) < 1 || std::abs((hi.y - lo.y) - region.height) < 1;
        const bool atLargest = std::abs(unit - fit->maxUnitSize()) < 0.01f;
        EXPECT_LE(unit, fit->maxUnitSize() + 0.01f) << "level " << c.level;
        switch (c.size) {
            case Size::Largest:
                EXPECT_TRUE(atLargest) << "level " << c.level << ": " << unit;
                // Well past what a board drawn seven units across got.
                EXPECT_GT((hi.x - lo.x) / board.width, 1.4f * std::min(region.width, region.height) / 7)
                    << "level " << c.level;
                break;
            case Size::Either:
                EXPECT_TRUE(atLargest || fills) << "level " << c.level;
                break;
            case Size::Fills:
                EXPECT_FALSE(atLargest) << "level " << c.level;
                EXPECT_TRUE(fills) << "level " << c.level;
                break;
        }
        // One board unit is as wide on screen as the fit says, in canvas units.
        const float pixelsPerUnit = (hi.x - lo.x) / board.width;
        const float canvasUnitsPerPixel = fit->canvasRect()->rect().width / static_cast<float>(GetParam().screen.x);
        EXPECT_NEAR(pixelsPerUnit * canvasUnitsPerPixel, unit, 0.5f) << "level " << c.level;
    }
}

INSTANTIATE_TEST_SUITE_P(Game, SceneFit,
                         ::testing::Values(Aspect{"Phone9x16", {360, 640}},
                                           Aspect{"TallPhone9x19_5", {360, 780}},
                                           Aspect{"Tablet3x4", {480, 640}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
