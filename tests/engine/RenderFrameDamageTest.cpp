/*
 * Feeds FrameDamage pairs of frames and checks which parts it says must be redrawn. A frame is
 * recorded with Begin and Add, then Compare sets it against the one before: false means draw
 * everything, true means the rectangles it filled in are enough. The tests bound those rectangles
 * from both sides, since they must hold the changed pixels yet stay small, few and apart. They
 * also check when a full redraw is due.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/FrameDamage.h"

using Engine::FrameDamage;
using Box = FrameDamage::Box;

namespace {

struct Piece {
    // Tells pieces apart: the same box under another key counts as a change, which is how the
    // re-tinted case is written.
    uint64_t key;
    Box box;
    bool whole = false;
};

constexpr int kW = 1000, kH = 2000;

// Every pixel of `box` lies in one of the rectangles.
bool Covered(const std::vector<Box>& rects, const Box& box) {
    // Boxes are half-open, so {100, 100, 200, 200} holds pixels 100 to 199. Going pixel by pixel
    // lets several rectangles cover a box between them.
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            bool in = false;
            for (const Box& r : rects) in = in || (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1);
            if (!in) return false;
        }
    return true;
}

long long Area(const std::vector<Box>& rects) {
    // A plain sum: pixels shared by two rectangles count twice, so overlap also uses up the
    // allowed area.
    long long a = 0;
    for (const Box& r : rects) a += r.area();
    return a;
}

// Pieces are added in drawing order, later ones on top. The caller still has to call Compare to
// finish the frame.
void Frame(FrameDamage& damage, const std::vector<Piece>& pieces) {
    damage.Begin();
    for (const Piece& p : pieces) damage.Add(p.key, p.box, p.whole);
}

const Box kBack{0, 0, kW, kH};

struct DamageCase {
    const char* name;
    std::vector<Piece> before, after;
    // Compare should return false for the second frame; the two fields below are then not checked.
    bool whole;
    std::vector<Box> mustCover;  // changed pixels
    // Zero sets no limit when mustCover has boxes; when it has none, zero demands no rectangles at
    // all.
    long long mostArea;          // what the rectangles may cover at most
};

TEST(RenderFrameDamage, FindsWhatChangedAndNoMore) {
    // a and b share the square from 150 to 200, while c is far from both. Swapping a and b may
    // therefore cost at most their joint bounds, 100 to 260 each way, or 160 * 160.
    const Piece a{10, {100, 100, 200, 200}}, b{11, {150, 150, 260, 260}}, c{12, {700, 1500, 800, 1600}};
    const DamageCase cases[] = {
        {"nothing changed", {{1, kBack}, a, b, c}, {{1, kBack}, a, b, c}, false, {}, 0},
        {"a piece moved",
         {{1, kBack}, a, c},
         {{1, kBack}, {13, {400, 900, 500, 1000}}, c},
         false,
         {a.box, {400, 900, 500, 1000}},
         2 * 100 * 100},
        // Drawn as one, the two would redraw twice their pixels.
        {"a piece moved to touch its old place at a corner",
         {{1, kBack}, a, c},
         {{1, kBack}, {13, {205, 205, 305, 305}}, c},
         false,
         {a.box, {205, 205, 305, 305}},
         2 * 100 * 100},
        {"a piece moved a little",
         {{1, kBack}, a, c},
         {{1, kBack}, {13, {110, 104, 210, 204}}, c},
         false,
         {a.box, {110, 104, 210, 204}},
         110 * 104},
        {"re-tinted in place", {{1, kBack}, a, c}, {{1, kBack}, {99, a.box}, c}, false, {a.box}, 100 * 100},
        {"appeared", {{1, kBack}, a}, {{1, kBack}, a, c}, false, {c.box}, 100 * 100},
        {"disappeared", {{1, kBack}, a, c}, {{1, kBack}, a}, false, {c.box}, 100 * 100},
        // Unchanged pieces, but the one that was under is now over: where they meet changed.
        {"two overlapping swapped order",
         {{1, kBack}, a, b, c},
         {{1, kBack}, b, a, c},
         false,
         {{150, 150, 200, 200}},
         160 * 160},
        {"one piece raised to the top", {{1, kBack}, a, c, b}, {{1, kBack}, a, b, c}, false, {}, 110 * 110},
        {"the background changed", {{1, kBack}, a}, {{2, kBack}, a}, true, {}, 0},
        // A piece drawn uncut that a change reaches into is redrawn whole.
        {"a change reaching into an uncut piece",
         {{1, kBack}, {20, {0, 500, 600, 700}, true}, a},
         {{1, kBack}, {20, {0, 500, 600, 700}, true}, {13, {300, 450, 350, 520}}},
         false,
         {a.box, {0, 500, 600, 700}},
         0},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        FrameDamage damage;
        std::vector<Box> rects;
        Frame(damage, c.before);
        // With no earlier frame there is nothing to compare, but this call makes the frame the
        // baseline for the next.
        EXPECT_FALSE(damage.Compare(kW, kH, rects)) << "the first frame is drawn whole";
        Frame(damage, c.after);
        const bool regions = damage.Compare(kW, kH, rects);
        EXPECT_EQ(!regions, c.whole);
        if (!regions) continue;
        for (const Box& box : c.mustCover) EXPECT_TRUE(Covered(rects, box));
        if (c.mostArea > 0) {
            EXPECT_LE(Area(rects), c.mostArea);
        }
        if (c.mostArea == 0 && c.mustCover.empty()) {
            EXPECT_TRUE(rects.empty());
        }
        for (const Box& r : rects) EXPECT_TRUE(r.x0 >= 0 && r.y0 >= 0 && r.x1 <= kW && r.y1 <= kH);
    }
}

TEST(RenderFrameDamage, ScatteredChangesStayFewRectanglesThatHoldThemAll) {
    FrameDamage damage;
    std::vector<Box> rects;
    std::vector<Piece> before{{1, kBack}}, after{{1, kBack}};
    std::vector<Box> moved;
    for (int i = 0; i < 40; ++i) {
        // Spreads the boxes over x 100 to 599 and y 100 to 899, well inside the output: i = 2
        // gives (294, 762).
        const int x = 100 + (i * 97) % 500, y = 100 + (i * 331) % 800;
        const Box box{x, y, x + 20, y + 20};
        // Both frames use the same box under different keys, 100 + i and 500 + i, so all 40 change
        // in place.
        before.push_back({100u + static_cast<uint64_t>(i), box});
        after.push_back({500u + static_cast<uint64_t>(i), box});
        moved.push_back(box);
    }
    Frame(damage, before);
    damage.Compare(kW, kH, rects);
    Frame(damage, after);
    ASSERT_TRUE(damage.Compare(kW, kH, rects));
    EXPECT_LE(rects.size(), static_cast<size_t>(FrameDamage::kMaxRects));
    for (const Box& box : moved) EXPECT_TRUE(Covered(rects, box));
    // Overlapping rectangles would be drawn twice.
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(rects[i].x0 < rects[j].x1 && rects[j].x0 < rects[i].x1 &&
                         rects[i].y0 < rects[j].y1 && rects[j].y0 < rects[i].y1);
}

TEST(RenderFrameDamage, ANewOutputOrAForgottenFrameIsDrawnWhole) {
    FrameDamage damage;
    std::vector<Box> rects;
    const std::vector<Piece> same{{1, kBack}, {10, {0, 0, 10, 10}}};
    Frame(damage, same);
    damage.Compare(kW, kH, rects);
    Frame(damage, same);
    EXPECT_TRUE(damage.Compare(kW, kH, rects));
    EXPECT_TRUE(rects.empty());
    Frame(damage, same);
    EXPECT_FALSE(damage.Compare(kW + 1, kH, rects)) << "resized";
    Frame(damage, same);
    // The refused comparison still took in the new size, so repeating it with the same pieces now
    // succeeds.
    EXPECT_TRUE(damage.Compare(kW + 1, kH, rects));
    damage.Forget();
    Frame(damage, same);
    EXPECT_FALSE(damage.Compare(kW + 1, kH, rects)) << "forgotten";
}

}  // namespace
