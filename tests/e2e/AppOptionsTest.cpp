/*
 * Checks the command line at two levels: most tests give argument lists to AppOptions::Parse and
 * look at the fields or the error text, while the data folder test runs the program and looks at
 * its exit code, output and files. Parse gives back an empty optional when it refuses, with the
 * reason in the error string. The tables of cases hold fragments of messages, found by substring,
 * so the wording around them may change freely.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "E2eSupport.h"
#include "app/AppOptions.h"

namespace {

using App::AppOptions;

// The options are there only on success, so a caller must test the result before it reads a field.
std::optional<AppOptions> Parse(const std::vector<std::string>& args, std::string& error) {
    return AppOptions::Parse(args, error);
}

TEST(AppOptions, ReadsEveryOption) {
    std::string error;
    // A repeated --screenshot-at adds to a list and keeps the order given. The second one asks for
    // frame 5 of 5, the last frame that --frames allows.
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

    // No arguments at all is a valid command line. The optional fields stay empty, which keeps
    // "not given" apart from a given 0, such as build index 0 for the scene.
    auto none = Parse({}, error);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->headless || none->frames || none->fixedDt || none->scene);
}

TEST(AppOptions, RefusesBadValuesNamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // Some cases mark an edge: screenshot frames count from 1, so 0 is refused, and "nan" and
    // "inf" are refused though they can be read as floating-point numbers. A screenshot at 5 with
    // --frames 4 stands in both orders, because the two can be compared only once both have been
    // read.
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
        {{"--fast=1"}, "unknown option '--fast'"},
        {{"--size="}, "--size wants WIDTHxHEIGHT, got ''"},
        {{"--size=540"}, "--size wants WIDTHxHEIGHT, got '540'"},
        {{"--data-dir="}, "--data-dir wants a folder, got an empty name"},
        {{"--headless=yes"}, "--headless takes no value, got 'yes'"},
        {{"--version=2"}, "--version takes no value"},
        {{"--verbose=yes"}, "--verbose takes no value"},
    };
    for (const Case& c : cases) {
        // New for each case, so a message left by an earlier one cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(Parse(c.args, error)) << c.args.front();
        EXPECT_NE(error.find(c.says), std::string::npos) << c.args.front() << ": " << error;
    }
}

// Every option with a value takes it GNU style after '=' too, and means the same; the value is
// taken whole (it may hold '=' itself), and a later option still overrides an earlier one.
TEST(AppOptions, GnuFormsMeanTheSameAsSpacedOnes) {
    struct Case {
        std::vector<std::string> spaced, gnu;
    };
    // "--data-dir=a=b" has to split at its first '=', giving the folder "a=b"; a split at the last
    // would leave the unknown name "--data-dir=a". The doubled --size must end at 300x400
    // whichever form comes last.
    const Case cases[] = {
        {{"--size", "540x960"}, {"--size=540x960"}},
        {{"--fixed-dt", "0.02", "--seed", "9"}, {"--fixed-dt=0.02", "--seed=9"}},
        {{"--data-dir", "a=b", "--assets", "x"}, {"--data-dir=a=b", "--assets=x"}},
        {{"--screenshot-at", "3:s.png", "--frames", "4"}, {"--screenshot-at=3:s.png", "--frames=4"}},
        {{"--seconds", "2", "--scene", "1", "--ads", "test"}, {"--seconds=2", "--scene=1", "--ads=test"}},
        {{"--input", "in.txt", "--renderer", "software"}, {"--input=in.txt", "--renderer", "software"}},
        {{"--size", "100x200", "--size", "300x400"}, {"--size=100x200", "--size", "300x400"}},
    };
    for (const Case& c : cases) {
        std::string e1, e2;
        auto a = Parse(c.spaced, e1);
        auto b = Parse(c.gnu, e2);
        ASSERT_TRUE(a && b) << c.gnu.front() << ": " << e1 << e2;
        // Compares the fields in one go, and two empty optionals count as equal. A new option is
        // covered here only if it is added to both lists as well as to the cases.
        EXPECT_EQ(std::tie(a->width, a->height, a->fixedDt, a->seed, a->dataDir, a->assetsDir, a->frames,
                           a->seconds, a->scene, a->ads, a->inputScript, a->renderer),
                  std::tie(b->width, b->height, b->fixedDt, b->seed, b->dataDir, b->assetsDir, b->frames,
                           b->seconds, b->scene, b->ads, b->inputScript, b->renderer))
            << c.gnu.front();
        // The sizes must match before the loop indexes both lists by the length of one.
        ASSERT_EQ(a->screenshots.size(), b->screenshots.size());
        for (size_t i = 0; i < a->screenshots.size(); ++i)
            EXPECT_EQ(a->screenshots[i].path, b->screenshots[i].path);
    }
    std::string error;
    // The comparison above would also pass if both forms were ignored alike, so one GNU form is
    // checked against actual numbers.
    auto o = Parse({"--size=300x400"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->width, 300);
    EXPECT_EQ(o->height, 400);
}

// A data folder that names a file, or lies under one, cannot hold saves: the game stops at once
// instead of playing on and failing every save. A missing folder is made.
TEST(AppOptions, ADataDirThatCannotBeAFolderIsRefusedAtStart) {
    E2e::TempDir dir;
    // The content is read again at the end, to show that the refused runs did not write over the
    // file.
    const std::string file = dir.Write("saves.txt", "not a folder");
    struct Case {
        std::string args;
        int code;
        // Null where the start should succeed and there is no message to look for.
        const char* says;
    };
    // The single quotes keep each path one word for the shell. In the last case neither "new" nor
    // "saves" exists yet, so the parent has to be made too.
    const Case cases[] = {
        {"--data-dir '" + file + "'", 1, "is not a folder"},
        {"--data-dir='" + file + "'", 1, "is not a folder"},
        {"--data-dir '" + file + "/deeper'", 1, "cannot make the data folder"},
        {"--data-dir '" + dir.File("new/saves") + "'", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(E2e::RunApp("--frames 2 " + c.args, dir), c.code);
        const std::string out = E2e::OutputOf(dir);
        if (c.says) {
            EXPECT_NE(out.find(c.says), std::string::npos) << out;
            // A failed save in the output would mean that the game had started on a folder it
            // cannot use.
            EXPECT_EQ(out.find("Save failed"), std::string::npos) << "it played on: " << out;
        }
    }
    // The folder for the records inside it shows that the game used the new folder and did not
    // merely make it.
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("new/saves/QorFramework")));
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a folder") << "the file must be left alone";
}

TEST(AppOptions, VerboseIsOffUnlessAsked) {
    std::string error;
    // --headless is in both lists, so --verbose is the one difference between them.
    EXPECT_TRUE(Parse({"--verbose", "--headless"}, error)->verbose) << error;
    EXPECT_FALSE(Parse({"--headless"}, error)->verbose) << error;
}

}  // namespace
