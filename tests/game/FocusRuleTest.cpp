/*
 * Checks how focus moves between free stones on a board, with plain coordinates and no engine
 * running. A table of boards drives FocusRule::Next, which answers with an index into the board or
 * -1 when no stone lies that way. Two further tests cover a start whose stone has already left the
 * board, and FocusRule::Nearest, which picks the stone to begin with.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Logic/UI/FocusRule.h"

namespace {

using Engine::Vector2;
using Game::FocusDirection;
using Game::FocusRule;

struct NextCase {
    std::string name;
    std::vector<Vector2> board;  // free stones; y grows upward
    // Also the index into board that gives the starting place, so it must be a valid one.
    int from;
    FocusDirection direction;
    int expected;
};

TEST(FocusRule, MovesToTheNearestStoneInTheDirection) {
    const FocusDirection L = FocusDirection::Left, R = FocusDirection::Right, U = FocusDirection::Up,
                         D = FocusDirection::Down;
    const std::vector<Vector2> row{{0, 0}, {1, 0}, {2, 0}};
    // Listed row by row from the bottom, so an index is (y + 1) * 3 + (x + 1): the centre is 4,
    // the stone above it 7 and the one below it 1.
    const std::vector<Vector2> grid{{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    const std::vector<NextCase> cases{
        {"a row, right", row, 0, R, 1},
        {"a row, left", row, 2, L, 1},
        {"the end of a row", row, 2, R, -1},
        {"nothing above a row", row, 1, U, -1},
        {"a grid, up is y up", grid, 4, U, 7},
        {"a grid, down", grid, 4, D, 1},
        {"a grid, from a corner", grid, 0, R, 1},
        {"half offsets of an upper layer", {{0, 0}, {0.5f, 1}, {3, 0.5f}}, 0, U, 1},
        {"a farther stone straight ahead beats a near one off to the side",
         {{0, 0}, {0.5f, 2}, {3, 0}}, 0, R, 2},
        {"the nearer of two close to the line", {{0, 0}, {2, 1.5f}, {1.5f, 0}}, 0, R, 2},
        {"at 45 degrees it is still ahead", {{0, 0}, {1, 1}}, 0, R, 1},
        {"far off the line, the one nearest it", {{0, 0}, {1, 3}, {0.5f, 2}}, 0, R, 2},
        {"equally far off the line, the nearer", {{0, 0}, {2, 4}, {1, 4}}, 0, R, 2},
        // Left, then down, would trade the first two for ever if the 45-degree one won.
        {"a little off the line beats nearer at 45 degrees", {{1, 0}, {0, 1}, {-0.5f, -0.5f}}, 0, L, 2},
        {"and back", {{1, 0}, {0, 1}, {-0.5f, -0.5f}}, 1, D, 2},
        {"a tie goes to the earlier stone", {{0, 0}, {1, 1}, {1, -1}}, 0, R, 1},
        {"the same column is not to the right", {{0, 0}, {0, 1}}, 0, R, -1},
        {"a lone stone stays alone", {{0, 0}}, 0, L, -1},
    };
    for (const NextCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The start goes in both as a place and as an index; the next test leaves the index out
        // because its stone is gone.
        EXPECT_EQ(FocusRule::Next(c.board, c.board[c.from], c.direction, c.from), c.expected);
    }
}

TEST(FocusRule, MovesOnFromWhereAPickedStoneStood) {
    // The focused stone has gone: its place is no longer on the board, and no stone is skipped.
    const std::vector<Vector2> left{{-1, 0}, {1, 0}, {0, 1}};
    EXPECT_EQ(FocusRule::Next(left, {0, 0}, FocusDirection::Right), 1);
    EXPECT_EQ(FocusRule::Next(left, {0, 0}, FocusDirection::Up), 2);
    // Two stones are level with the start and the third is above it, so nothing lies below.
    EXPECT_EQ(FocusRule::Next(left, {0, 0}, FocusDirection::Down), -1);
}

TEST(FocusRule, StartsNearestTheMiddle) {
    EXPECT_EQ(FocusRule::Nearest({{-2, 0}, {0.2f, 0.1f}, {2, 0}}, {0, 0}), 1);
    EXPECT_EQ(FocusRule::Nearest({{-1, 0}, {1, 0}}, {0, 0}), 0) << "a tie goes to the earlier";
    EXPECT_EQ(FocusRule::Nearest({}, {0, 0}), -1);
}

}  // namespace
