// The browser build's stand-in for floating from_chars (web/compat/StdCompat.h) reads what the
// standard library's reads, stops where it stops and refuses what it refuses.
#include "web/compat/StdCompat.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

namespace {

TEST(WebStdCompat, FloatingFromCharsMatchesTheStandardLibrary) {
    // The list holds the awkward stops: "1e" and "1e+" read as 1 and stop before the e, "0x1p3"
    // reads 0 and stops at the x, while "+1" and " 1" are refused.
    const char* cases[] = {"0",     "1.5",   "-2.25", ".5",     "5.",   "1e3",   "1E-3", "2.5e+2", "1e",
                           "1e+",   "7x",    "0x1p3", "+1",     " 1",   "",      "-",    ".",      "inf",
                           "-INF",  "infinity", "nan", "1e999", "-1e999", "12.5.6", "3.14159265358979"};
    for (const char* text : cases) {
        const std::string s = text;
        const char* end = s.data() + s.size();
        for (int kind = 0; kind < 2; ++kind) {
            // 42 marks an untouched output: refused input must leave the variable as it was.
            double ours = 42, theirs = 42;
            float oursF = 42, theirsF = 42;
            std::from_chars_result a, b;
            if (kind == 0) {
                a = std::trio_compat::ParseFloating(s.data(), end, ours);
                b = std::from_chars(s.data(), end, theirs);
            } else {
                a = std::trio_compat::ParseFloating(s.data(), end, oursF);
                b = std::from_chars(s.data(), end, theirsF);
                // Widening a float to double is exact, so the checks below serve both kinds.
                ours = oursF;
                theirs = theirsF;
            }
            SCOPED_TRACE("'" + s + "' as " + (kind == 0 ? "double" : "float"));
            EXPECT_EQ(a.ec, b.ec);
            if (b.ec == std::errc{}) {
                EXPECT_EQ(a.ptr - s.data(), b.ptr - s.data());
                if (std::isnan(theirs))
                    EXPECT_TRUE(std::isnan(ours));
                else
                    EXPECT_EQ(ours, theirs);
            } else if (b.ec == std::errc::invalid_argument) {
                EXPECT_EQ(a.ptr, s.data());
                EXPECT_EQ(ours, 42);
            }
        }
    }
}

}  // namespace
