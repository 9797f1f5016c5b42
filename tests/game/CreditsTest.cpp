/*
 * Checks how the credits text becomes display lines: trailing blanks go, inner gaps stay, and an
 * empty line and the version always close the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Logic/UI/Credits.h"

namespace {

using Game::Credits;
using Lines = std::vector<std::string>;

TEST(Credits, LinesKeepGapsDropTrailingOnesAndEndWithTheVersion) {
    struct Case {
        const char* name;
        const char* file;  // null: missing
        Lines expected;
    };
    const Case cases[] = {
        {"Plain", "A\nB\n", {"A", "B", "", "Version 1.2.3"}},
        {"GapsKeptTrailingDropped", "A\n\nB  \n\n\n", {"A", "", "B", "", "Version 1.2.3"}},
        {"WindowsLineEnds", "A\r\nB\r\n", {"A", "B", "", "Version 1.2.3"}},
        {"Empty", "", {"", "Version 1.2.3"}},
        {"Missing", nullptr, {"The credits file (credits.txt) is missing.", "", "Version 1.2.3"}},
    };
    for (const Case& c : cases) {
        // A string cannot be built from null, so a missing file gets a placeholder here and is
        // passed on as a null pointer, distinct from an empty file.
        const std::string text = c.file ? c.file : "";
        EXPECT_EQ(Credits::Lines(c.file ? &text : nullptr, "1.2.3"), c.expected) << c.name;
    }
}

}  // namespace
