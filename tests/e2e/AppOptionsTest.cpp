#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace {

using App::AppOptions;

std::optional<AppOptions> Parse(const std::vector<std::string>& args, std::string& error) {
    return AppOptions::Parse(args, error);
}

TEST(AppOptions, ReadsEveryOption) {
    std::string error;
    auto o = Parse({"--headless", "--size", "540x960", "--fixed-dt", "0.016666", "--seed", "7", "--data-dir", "d",
                    "--assets", "a", "--input", "s.txt", "--screenshot-at", "3:one.png", "--screenshot-at",
                    "5:two.png", "--frames", "5", "--seconds", "2.5", "--scene", "2"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->width, 540);
    EXPECT_EQ(o->height, 960);
    EXPECT_DOUBLE_EQ(*o->fixedDt, 0.016666);
    EXPECT_EQ(*o->seed, 7u);
    EXPECT_EQ(o->dataDir, "d");
    EXPECT_EQ(o->assetsDir, "a");
    EXPECT_EQ(o->inputScript, "s.txt");
    ASSERT_EQ(o->screenshots.size(), 2u);
    EXPECT_EQ(o->screenshots[1].frame, 5);
    EXPECT_EQ(o->screenshots[1].path, "two.png");
    EXPECT_EQ(*o->frames, 5);
    EXPECT_DOUBLE_EQ(*o->seconds, 2.5);
    EXPECT_EQ(*o->scene, 2);

    auto none = Parse({}, error);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->headless || none->frames || none->fixedDt || none->scene);
}

TEST(AppOptions, RefusesBadValuesNamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-1"}, "--frames wants a count"},
        {{"--size", "540"}, "--size wants WIDTHxHEIGHT"},
        {{"--size", "0x960"}, "--size wants WIDTHxHEIGHT"},
        {{"--fixed-dt", "0"}, "--fixed-dt wants seconds"},
        {{"--fixed-dt", "nan"}, "--fixed-dt wants seconds"},
        {{"--seconds", "inf"}, "--seconds wants a duration"},
        {{"--seed", "-3"}, "--seed wants a whole number"},
        {{"--scene", "x"}, "--scene wants a build index"},
        {{"--screenshot-at", "0:a.png"}, "--screenshot-at wants FRAME:FILE.png"},
        {{"--screenshot-at", "3:"}, "--screenshot-at wants FRAME:FILE.png"},
        {{"--data-dir", ""}, "--data-dir wants a folder, got an empty name"},
        {{"--frames", "4", "--screenshot-at", "5:a.png"}, "--screenshot-at 5 is past --frames 4"},
        {{"--screenshot-at", "5:a.png", "--frames", "4"}, "--screenshot-at 5 is past --frames 4"},
        {{"--fast"}, "unknown option '--fast'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.args, error)) << c.args.front();
        EXPECT_NE(error.find(c.says), std::string::npos) << c.args.front() << ": " << error;
    }
}

TEST(AppOptions, VerboseIsOffUnlessAsked) {
    std::string error;
    EXPECT_TRUE(Parse({"--verbose", "--headless"}, error)->verbose) << error;
    EXPECT_FALSE(Parse({"--headless"}, error)->verbose) << error;
}

}  // namespace
