/*
 * Tests how LevelConfig reads layouts from JSON and names what is wrong with them. Parse gives an
 * error text instead of a config for a text it cannot read, while Problems lists the faults of a
 * layout that was read; ParsePlayable also refuses layouts over the size limits. TuningProblems is
 * separate, since bad tuning does not stop a layout from loading. The tables pair an input with a
 * text fragment to look for, and an empty fragment means no fault.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/Level/LevelConfig.h"

using Game::LevelConfig;

namespace {

struct LayoutCase {
    const char* name;
    const char* json;
    // Empty when the layout must parse; otherwise a fragment of the parse error.
    const char* parseError;
    // Fragment of the first problem found, or empty for a sound layout.
    const char* problem;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LayoutCase; without it a failure would print the struct's raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class LayoutChecks : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutChecks, ReportWhatIsWrong) {
    const LayoutCase& c = GetParam();
    std::string error;
    auto config = LevelConfig::Parse(c.json, error);
    if (*c.parseError) {
        ASSERT_FALSE(config);
        EXPECT_NE(error.find(c.parseError), std::string::npos) << error;
        return;
    }
    ASSERT_TRUE(config) << error;
    auto problems = config->Problems(/*boardLimits=*/true);
    if (!*c.problem) {
        EXPECT_TRUE(problems.empty()) << problems.front();
        return;
    }
    ASSERT_FALSE(problems.empty());
    // Only the first entry is compared, so a case with several faults would depend on the order in
    // which Problems lists them.
    EXPECT_NE(problems.front().find(c.problem), std::string::npos) << problems.front();
}

// Each faulty layout that parses is built to break one rule: apart from NotTriples and Empty they
// hold three stones, so the count is not at fault too. A size counts both end stones, so x from 0
// to 9 is 10 units wide and y from 0 to 11 is 12 high. In OffGrid, 0.25 is no multiple of 0.5.
INSTANTIATE_TEST_SUITE_P(
    Game, LayoutChecks,
    ::testing::Values(
        LayoutCase{"Sound",
                   R"({"layers":[{"index":0,"stones":[{"x":0,"y":0},{"x":1,"y":0},{"x":0.5,"y":1.5}]}]})", "",
                   ""},
        LayoutCase{"NotJson", "{layers:", "not valid JSON", ""},
        LayoutCase{"NoLayers", R"({"levels":[]})", "no \"layers\"", ""},
        LayoutCase{"LayerWithoutStones", R"({"layers":[{"index":0}]})", "layer 0 has no \"stones\"", ""},
        LayoutCase{"StoneWithoutY", R"({"layers":[{"stones":[{"x":1}]}]})", "without numeric", ""},
        LayoutCase{"DuplicateInALayer",
                   R"({"layers":[{"stones":[{"x":0,"y":0},{"x":0,"y":0},{"x":1,"y":0}]}]})", "",
                   "occurs twice"},
        LayoutCase{"SamePlaceInTwoLayersIsFine",
                   R"({"layers":[{"stones":[{"x":0,"y":0},{"x":1,"y":0}]},{"stones":[{"x":0,"y":0}]}]})", "",
                   ""},
        LayoutCase{"OffGrid", R"({"layers":[{"stones":[{"x":0.25,"y":0},{"x":1,"y":0},{"x":2,"y":0}]}]})", "",
                   "off the half-unit grid"},
        LayoutCase{"NotTriples", R"({"layers":[{"stones":[{"x":0,"y":0},{"x":1,"y":0}]}]})", "",
                   "not a multiple of three"},
        LayoutCase{"Empty", R"({"layers":[]})", "", "no stones"},
        LayoutCase{"TooWide", R"({"layers":[{"stones":[{"x":0,"y":0},{"x":4,"y":0},{"x":9,"y":0}]}]})", "",
                   "10 units wide"},
        LayoutCase{"TooHigh", R"({"layers":[{"stones":[{"x":0,"y":0},{"x":0,"y":5},{"x":0,"y":11}]}]})", "",
                   "12 units high"}),
    [](const auto& info) { return std::string(info.param.name); });

// A row with x from 0 to 12 is 13 units wide, a fault only when the board's limits are asked for.
TEST(LayoutChecks, BoardLimitsOnlyWhenAsked) {
    std::string error;
    auto config =
        LevelConfig::Parse(R"({"layers":[{"stones":[{"x":0,"y":0},{"x":4,"y":0},{"x":12,"y":0}]}]})", error);
    ASSERT_TRUE(config);
    EXPECT_TRUE(config->Problems(false).empty());
    EXPECT_FALSE(config->Problems(true).empty());
}

// A layout of `layers` layers, each a row of `perLayer` stones.
std::string Rows(int layers, int perLayer) {
    std::string json = "{\"layers\":[";
    for (int l = 0; l < layers; ++l) {
        json += l ? ",{\"stones\":[" : "{\"stones\":[";
        // Wraps after nine stones: i = 10 lands at x 1, y 1. No position repeats within a layer,
        // and the layer stays at most nine units wide.
        for (int i = 0; i < perLayer; ++i)
            json.append(i ? "," : "").append("{\"x\":").append(std::to_string(i % 9)).append(",\"y\":")
                .append(std::to_string(i / 9)).append("}");
        json += "]}";
    }
    return json + "]}";
}

TEST(LayoutChecks, StonesSharingAPositionAreReportedOnce) {
    std::string error;
    auto config = LevelConfig::Parse(
        R"({"layers":[{"stones":[{"x":0,"y":0},{"x":0,"y":0},{"x":0,"y":0},{"x":1,"y":0},{"x":1,"y":0},{"x":2,"y":0}]}]})",
        error);
    ASSERT_TRUE(config) << error;
    // Six stones keep the count a multiple of three, so the repeats are the only faults: three at
    // (0, 0), two at (1, 0), one at (2, 0). The whole list is compared, its order included.
    EXPECT_EQ(config->Problems(), (std::vector<std::string>{"position (0, 0) in layer 0 occurs 3 times",
                                                            "position (1, 0) in layer 0 occurs twice"}));
}

// The game refuses a layout over the size limits as the level check does; the check alone also
// holds the shipped layouts to the board's width and height.
TEST(LayoutChecks, ThePlayableLayoutsAreThoseTheCheckPasses) {
    struct Case {
        const char* name;
        std::string json;
        const char* problem;
    };
    // The totals 48, 51 and 522 are multiples of three, and each refused layout breaks one limit:
    // 17 layers hold only 51 stones, and 522 stones lie in 6 layers. The expected texts spell out
    // 16 and 510, so they must follow any change of the limits.
    const Case cases[] = {
        {"Sound", Rows(LevelConfig::kMaxLayers, 3), ""},
        {"TooManyLayers", Rows(LevelConfig::kMaxLayers + 1, 3), "17 layers (at most 16)"},
        {"TooManyStones", Rows(6, 87), "522 stones (at most 510)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto config = LevelConfig::ParsePlayable(c.json, error);
        EXPECT_EQ(!config, *c.problem != 0) << error;
        // An empty fragment is found in every string, so this line tests only the refused layouts.
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        if (auto parsed = LevelConfig::Parse(c.json, error)) {
            EXPECT_EQ(parsed->Problems(/*boardLimits=*/true).empty(), *c.problem == 0);
        }
    }
}

}  // namespace

namespace {

// A shipped layout names its own tuning; a missing or broken one is a tuning problem, never a
// reason for the game to refuse the board.
TEST(LayoutTuning, ReadOrReportedByName) {
    // Has no outer braces: a tuning ends with a comma and goes in front of it, and the empty one
    // leaves a plain layout.
    const std::string stones = R"("layers":[{"stones":[{"x":0,"y":0},{"x":1,"y":0},{"x":2,"y":0}]}])";
    struct Case {
        const char* name;
        std::string tuning;
        std::optional<LevelConfig::Tuning> read;
        const char* problem;  // empty: none
    };
    // A malformed tuning reads as none at all, even if one half is good, while whole numbers out
    // of range are kept as read and only reported. 4294967296 is 2 to the power of 32, which would
    // turn into 0 if it were cut to 32 bits.
    const Case cases[] = {
        {"Named", R"("variant":11,"difficult":20,)", LevelConfig::Tuning{11, 20}, ""},
        {"TheDealersEnds", R"("variant":7,"difficult":0,)", LevelConfig::Tuning{7, 0}, ""},
        {"None", "", std::nullopt, "no tuning: the layout names no \"variant\" and \"difficult\""},
        {"HalfOfIt", R"("variant":11,)", std::nullopt, "\"difficult\" is missing beside \"variant\""},
        {"NotWhole", R"("variant":11.5,"difficult":0,)", std::nullopt, "\"variant\" is not a whole number"},
        {"Text", R"("variant":11,"difficult":"hard",)", std::nullopt, "\"difficult\" is not a whole number"},
        {"BeyondInt", R"("variant":11,"difficult":4294967296,)", std::nullopt, "\"difficult\" is not a whole number"},
        {"TooFewKinds", R"("variant":6,"difficult":0,)", LevelConfig::Tuning{6, 0}, "variant 6 is outside 7..16"},
        {"TooManyKinds", R"("variant":17,"difficult":0,)", LevelConfig::Tuning{17, 0}, "variant 17 is outside 7..16"},
        {"NegativeSpread", R"("variant":9,"difficult":-1,)", LevelConfig::Tuning{9, -1}, "difficult -1 is negative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto config = LevelConfig::ParsePlayable("{" + c.tuning + stones + "}", error);
        ASSERT_TRUE(config) << error;
        EXPECT_EQ(config->tuning, c.read);
        const std::vector<std::string> problems = config->TuningProblems();
        if (!*c.problem) {
            EXPECT_TRUE(problems.empty()) << problems.front();
        } else {
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_NE(problems.front().find(c.problem), std::string::npos) << problems.front();
        }
    }
}

}  // namespace
