#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "game/Event/Home/EventHomeStart.h"
#include "game/Event/Level/EventLevelConstructed.h"
#include "game/Event/Level/EventLevelStart.h"
#include "game/Logic/Stone/StoneExtensions.h"

using Game::Stone;
using GameTests::Layout;
using GameTests::Place;
using GameTests::PlaceOf;
using QorFramework::StaticBus;

namespace {

class LevelConstructorTest : public GameTests::ContentFixture {
protected:
    // The ids in board order.
    std::vector<int> Ids() {
        std::vector<int> ids;
        for (const auto& s : level().stones()) ids.push_back(s->id());
        return ids;
    }
    // How many triples each id was dealt.
    std::map<int, int> TriplesPerId() {
        std::map<int, int> count;
        for (int id : Ids()) ++count[id];
        for (auto& [id, n] : count) {
            EXPECT_EQ(n % 3, 0) << "id " << id << " dealt " << n << " times";
            n /= 3;
        }
        return count;
    }
    int children() { return board().transform()->childCount(); }
};

// ---- Links ---------------------------------------------------------------------------------

// The link names in field order, as "layer@x,y" of the stone linked, or "-".
std::vector<std::string> LinksOf(Stone* s) {
    std::vector<std::string> out;
    for (const Engine::Ptr<Stone>* link : {&s->blockTL, &s->blockTR, &s->blockBL, &s->blockBR, &s->blockC,
                                           &s->blockL, &s->blockR, &s->blockT, &s->blockB}) {
        if (!*link) {
            out.push_back("-");
            continue;
        }
        Place p = PlaceOf(link->get());
        std::ostringstream text;
        text << p.layer << "@" << p.x << "," << p.y;
        out.push_back(text.str());
    }
    return out;
}

struct LinkCase {
    const char* name;
    std::string layout;
    Place probe;
    // TL TR BL BR C L R T B
    std::vector<std::string> links;
};

void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

class LinkSearch : public LevelConstructorTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkSearch, FindsTheLowestCoveringStonesAndStopsOnceCovered) {
    const LinkCase& c = GetParam();
    ASSERT_TRUE(Build(c.layout));
    Stone* probe = StoneAt(c.probe.layer, c.probe.x, c.probe.y);
    ASSERT_TRUE(probe);
    EXPECT_EQ(LinksOf(probe), c.links);
}

INSTANTIATE_TEST_SUITE_P(
    Game, LinkSearch,
    ::testing::Values(
        // Up on the board is layout y - 0.5; the quarters and halves each find their own stone.
        LinkCase{"Directions",
                 Layout({{{0, 0}, {5, 0}}, {{-0.5f, -0.5f}, {0.5f, 0.5f}}, {{0, -0.5f}, {-0.5f, 0}}}),
                 {0, 0, 0},
                 {"1@-0.5,-0.5", "-", "-", "1@0.5,0.5", "-", "2@-0.5,0", "-", "2@0,-0.5", "-"}},
        // A stone of the next layer at the same centre ends the search: the corner above it in
        // layer 2 is never looked for.
        LinkCase{"CentreStops",
                 Layout({{{0, 0}}, {{0, 0}}, {{0.5f, -0.5f}}}),
                 {0, 0, 0},
                 {"-", "-", "-", "-", "1@0,0", "-", "-", "-", "-"}},
        // Both halves covered in layer 1: the top half in layer 2 is never looked for.
        LinkCase{"TwoHalvesStop",
                 Layout({{{0, 0}, {3, 0}, {4, 0}}, {{-0.5f, 0}, {0.5f, 0}}, {{0, -0.5f}}}),
                 {0, 0, 0},
                 {"-", "-", "-", "-", "-", "1@-0.5,0", "1@0.5,0", "-", "-"}},
        // Two corners in layer 1 and two in layer 2: the search ends at layer 2, so the centre
        // in layer 3 is never looked for.
        LinkCase{"CornersAcrossTwoLayers",
                 Layout({{{0, 0}}, {{-0.5f, -0.5f}, {0.5f, -0.5f}}, {{-0.5f, 0.5f}, {0.5f, 0.5f}}, {{0, 0}}}),
                 {0, 0, 0},
                 {"1@-0.5,-0.5", "1@0.5,-0.5", "2@-0.5,0.5", "2@0.5,0.5", "-", "-", "-", "-", "-"}},
        // A corner found in layer 1 is kept though layer 2 has a stone at the same offset.
        LinkCase{"LowerLinkIsKept",
                 Layout({{{0, 0}}, {{0.5f, -0.5f}}, {{0.5f, -0.5f}}}),
                 {0, 0, 0},
                 {"-", "1@0.5,-0.5", "-", "-", "-", "-", "-", "-", "-"}},
        // The top layer has nothing above it.
        LinkCase{"TopLayerHasNone",
                 Layout({{{0, 0}}, {{0.5f, -0.5f}}, {{0.5f, -0.5f}}}),
                 {2, 0.5f, -0.5f},
                 {"-", "-", "-", "-", "-", "-", "-", "-", "-"}},
        // Offsets of a whole unit do not overlap and are not links.
        LinkCase{"WholeUnitApartIsNoLink",
                 Layout({{{0, 0}, {4, 4}, {5, 5}}, {{1, 0}, {0, 1}, {1, 1}}}),
                 {0, 0, 0},
                 {"-", "-", "-", "-", "-", "-", "-", "-", "-"}}));

TEST_F(LevelConstructorTest, OneLayerBoardIsAllFreeAndWhite) {
    ASSERT_TRUE(Build(Layout({{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}})));
    ASSERT_EQ(level().stoneCount(), 6);
    for (const auto& s : level().stones()) {
        EXPECT_EQ(LinksOf(s.get()), std::vector<std::string>(9, "-"));
        EXPECT_TRUE(s->GetComponent<Engine::BoxCollider2D>()->enabled());
        EXPECT_EQ(s->sprBase()->color(), Engine::Color::white());
        EXPECT_EQ(s->sprIcon()->color(), Engine::Color::white());
    }
}

TEST_F(LevelConstructorTest, LayersAndStonesArePlacedTopLayerFirstNearerTheViewer) {
    ASSERT_TRUE(Build(Layout({{{0, 0}, {1, 2}}, {{0.5f, 0.5f}}})));
    Engine::Transform* root = board().transform();
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->GetChild(0)->gameObject()->name(), "Layer_1");
    EXPECT_EQ(root->GetChild(1)->gameObject()->name(), "Layer_0");
    EXPECT_FLOAT_EQ(root->GetChild(0)->localPosition().z, -1);
    // Board order: the top layer first.
    EXPECT_EQ(PlaceOf(level().stones()[0].get()).layer, 1);
    Stone* low = StoneAt(0, 1, 2);
    ASSERT_TRUE(low);
    Engine::Vector3 p = low->transformCached()->localPosition();
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.y, -2);
    EXPECT_FLOAT_EQ(p.z, -0.02f);
}

// ---- The deal ------------------------------------------------------------------------------

// A one-layer row of n stones.
std::string Row(int n) {
    std::vector<std::pair<float, float>> stones;
    for (int i = 0; i < n; ++i) stones.push_back({static_cast<float>(i % 10), static_cast<float>(i / 10)});
    return Layout({stones});
}

struct KindsCase {
    int variant;
    int kinds;
};

class DealKinds : public LevelConstructorTest, public ::testing::WithParamInterface<KindsCase> {};

TEST_P(DealKinds, ClampsTheVariantAndSpreadsTriplesEvenly) {
    // 48 triples: enough for every kind, and three full rounds of 16.
    ASSERT_TRUE(Build(Row(144), GetParam().variant));
    std::map<int, int> triples = TriplesPerId();
    EXPECT_EQ(static_cast<int>(triples.size()), GetParam().kinds);
    for (const auto& [id, n] : triples) {
        EXPECT_GE(id, 0);
        EXPECT_LT(id, GetParam().kinds);
    }
    auto [fewest, most] = std::minmax_element(
        triples.begin(), triples.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_LE(most->second - fewest->second, 1);
}

INSTANTIATE_TEST_SUITE_P(Game, DealKinds,
                         ::testing::Values(KindsCase{0, 7}, KindsCase{5, 7}, KindsCase{7, 7},
                                           KindsCase{12, 12}, KindsCase{16, 16}, KindsCase{20, 16}));

TEST_F(LevelConstructorTest, ThirtyStonesOfSevenKindsGiveThreeKindsTwoTriples) {
    ASSERT_TRUE(Build(Row(30), 7));
    std::map<int, int> triples = TriplesPerId();
    int twice = 0, once = 0;
    for (const auto& [id, n] : triples) (n == 2 ? twice : once) += 1;
    EXPECT_EQ(twice, 3);
    EXPECT_EQ(once, 4);
}

struct SpreadCase {
    const char* name;
    int difficult;
    // The board positions of each triple, in the order dealt.
    std::vector<std::vector<int>> triples;
};

void PrintTo(const SpreadCase& c, std::ostream* os) {
    *os << c.name;
}

class DealSpread : public LevelConstructorTest, public ::testing::WithParamInterface<SpreadCase> {};

TEST_P(DealSpread, TakesTheSecondAndThirdStonesFromFurtherDown) {
    ASSERT_TRUE(Build(Row(9), 9, GetParam().difficult));
    std::vector<int> ids = Ids();
    std::set<int> seen;
    for (const auto& triple : GetParam().triples) {
        int id = ids[triple[0]];
        for (int position : triple) EXPECT_EQ(ids[position], id) << "board position " << position;
        EXPECT_TRUE(seen.insert(id).second) << "id " << id << " dealt to two triples of one round";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Game, DealSpread,
    ::testing::Values(SpreadCase{"Zero", 0, {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}}},
                      SpreadCase{"NegativeIsZero", -4, {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}}},
                      // s = 2, t = 1: p0, p3, p2.
                      SpreadCase{"Three", 3, {{0, 3, 2}, {1, 6, 5}, {4, 8, 7}}},
                      // Past the end of the list: the second and third are the last stones.
                      SpreadCase{"PastTheEnd", 20, {{0, 8, 7}, {1, 6, 5}, {2, 4, 3}}},
                      // Any number the remote sheet sends, with no overflow on the way.
                      SpreadCase{"LargestNumber", std::numeric_limits<int>::max(),
                                 {{0, 8, 7}, {1, 6, 5}, {2, 4, 3}}}));

TEST_F(LevelConstructorTest, TheDealFollowsTheCurrentLevelsTuning) {
    Game::DataLevel::index(4);
    Game::DataLevel::Get(4).variant(16);
    Game::DataLevel::Get(0).variant(7);
    ASSERT_TRUE(constructor().ConstructLayout(Row(96), "row.json"));
    EXPECT_EQ(TriplesPerId().size(), 16u);
}

// ---- Bounds --------------------------------------------------------------------------------

struct BoundsCase {
    const char* name;
    std::string layout;
    Engine::Rect bounds;
};

void PrintTo(const BoundsCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelBounds : public LevelConstructorTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(LevelBounds, ReachFromTheOriginAndFrameTheStones) {
    ASSERT_TRUE(Build(GetParam().layout));
    Engine::Rect b = level().bounds();
    Engine::Rect want = GetParam().bounds;
    EXPECT_FLOAT_EQ(b.x, want.x);
    EXPECT_FLOAT_EQ(b.y, want.y);
    EXPECT_FLOAT_EQ(b.width, want.width);
    EXPECT_FLOAT_EQ(b.height, want.height);
}

INSTANTIATE_TEST_SUITE_P(
    Game, LevelBounds,
    ::testing::Values(
        // Centres (0, 0) to (3, 2): x -0.5..3.5, y -2.5..0.5 (4 x 3); a small board is not widened
        // here (the camera fit decides how large it is drawn).
        BoundsCase{"Small", Layout({{{0, 0}, {3, 0}, {0, 2}, {3, 2}, {1, 1}, {2, 1}}}), {-0.5f, -2.5f, 4, 3}},
        // Every centre at x >= 2: the rectangle still reaches to the origin (x -0.5..4.5, y -0.5..0.5).
        BoundsCase{"AwayFromTheOrigin", Layout({{{2, 0}, {3, 0}, {4, 0}}}), {-0.5f, -0.5f, 5, 1}},
        BoundsCase{"Wide", Layout({{{0, 0}, {4, 0}, {8, 0}}}), {-0.5f, -0.5f, 9, 1}},
        // Negative layout x and layout y below the origin (board y up): x -1.5..0.5, y -4.5..4.5.
        BoundsCase{"Tall", Layout({{{-1, -4}, {-1, 4}, {-1, 0}}}), {-1.5f, -4.5f, 2, 9}}));

// ---- Level start, home, broken layouts -----------------------------------------------------

TEST_F(LevelConstructorTest, LevelStartBuildsTheLayoutOfTheLevelIndexWrappingPastTheEnd) {
    assets.Write("levels/three.json", Row(3));
    assets.Write("levels/six.json", Row(6));
    WriteAsset("FactoryLevel", R"({"_configs": ["levels/three.json", "levels/six.json"]})");
    level();
    int constructed = 0;
    Game::Level* posted = nullptr;
    StaticBus<Game::EventLevelConstructed>::Subscribe(this, [&](const Game::EventLevelConstructed& e) {
        ++constructed;
        posted = e.level();
    });

    Game::DataLevel::index(3);
    StaticBus<Game::EventLevelStart>::Post();
    EXPECT_EQ(level().stoneCount(), 6);
    EXPECT_EQ(constructed, 1);
    EXPECT_EQ(posted, &level());

    // The old board goes (at the end of the frame), the new one is there at once.
    Game::DataLevel::index(4);
    StaticBus<Game::EventLevelStart>::Post();
    EXPECT_EQ(level().stoneCount(), 3);
    engine->Step();
    EXPECT_EQ(children(), 1);
    StaticBus<Game::EventLevelConstructed>::Unsubscribe(this);
}

TEST_F(LevelConstructorTest, HomeStartEmptiesTheBoardAndLevelKeepsItsLastStones) {
    ASSERT_TRUE(Build(Row(6)));
    StaticBus<Game::EventHomeStart>::Post();
    engine->Step();
    EXPECT_EQ(children(), 0);
    EXPECT_EQ(level().stoneCount(), 6);
    for (const auto& s : level().stones()) EXPECT_TRUE(Game::StoneExtensions::IsNullOrCollected(s));
}

struct BrokenCase {
    const char* name;
    const char* layout;
    const char* reason;
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

class BrokenLayout : public LevelConstructorTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenLayout, IsReportedOnceAndBuildsNothing) {
    // A board from before must not survive as a partial one.
    ASSERT_TRUE(Build(Row(3)));
    int constructed = 0;
    StaticBus<Game::EventLevelConstructed>::Subscribe(
        this, [&](const Game::EventLevelConstructed&) { ++constructed; });
    logged.clear();

    EXPECT_FALSE(constructor().ConstructLayout(GetParam().layout, "levels/broken_007.json"));
    engine->Step();
    EXPECT_EQ(children(), 0);
    EXPECT_EQ(level().stoneCount(), 0);
    EXPECT_EQ(constructed, 0);
    EXPECT_EQ(LoggedCount("levels/broken_007.json"), 1);
    EXPECT_TRUE(Logged(GetParam().reason)) << (logged.empty() ? "" : logged.back());
    StaticBus<Game::EventLevelConstructed>::Unsubscribe(this);
}

INSTANTIATE_TEST_SUITE_P(
    Game, BrokenLayout,
    ::testing::Values(
        BrokenCase{"NotJson", "{\"layers\": [", "not valid JSON"},
        BrokenCase{"LayerWithoutStones", R"({"layers":[{"index":0}]})", "layer 0 has no \"stones\""},
        BrokenCase{"DuplicatePosition",
                   R"({"layers":[{"index":0,"stones":[{"x":0,"y":0},{"x":0,"y":0},{"x":1,"y":0}]}]})",
                   "occurs twice"},
        BrokenCase{"NotTriples", R"({"layers":[{"index":0,"stones":[{"x":0,"y":0},{"x":1,"y":0}]}]})",
                   "not a multiple of three"},
        BrokenCase{"OffGrid",
                   R"({"layers":[{"index":0,"stones":[{"x":0.25,"y":0},{"x":1,"y":0},{"x":2,"y":0}]}]})",
                   "off the half-unit grid"},
        BrokenCase{"Empty", R"({"layers":[]})", "no stones"}));

TEST_F(LevelConstructorTest, AMissingLayoutFileLeavesTheBoardEmptyAndTheGameGoesOn) {
    WriteAsset("FactoryLevel", R"({"_configs": ["levels/gone.json"]})");
    ASSERT_TRUE(Build(Row(3)));
    StaticBus<Game::EventLevelStart>::Post();
    engine->Step();
    EXPECT_EQ(children(), 0);
    EXPECT_EQ(level().stoneCount(), 0);
    EXPECT_TRUE(Logged("levels/gone.json"));
}

TEST_F(LevelConstructorTest, ALayerTooLargeForTheShuffleIsBrokenNotACrash) {
    ASSERT_FALSE(Build(Row(258)));
    EXPECT_TRUE(Logged("at most 255"));
    EXPECT_EQ(children(), 0);
}

}  // namespace
