/*
 * Checks that a data folder has one lock holder at a time and that destroying the holder frees it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/Runtime/Data/QorDataLock.h"

namespace {

using QorFramework::QorDataLock;

TEST(QorDataLock, OneHolderAtATimeAndFreeAgainOnceItGoes) {
    char pattern[] = "/tmp/qor-lock-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    // Not created here, so Acquire has to cope with a folder that does not exist yet.
    const std::filesystem::path folder = std::filesystem::path(pattern) / "data";
    QorDataLock::Result result;
    std::string error;

    auto first = QorDataLock::Acquire(folder, result, error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(result, QorDataLock::Result::Acquired);

    // Refused even within one process, as long as first is alive.
    EXPECT_EQ(QorDataLock::Acquire(folder, result, error), nullptr);
    EXPECT_EQ(result, QorDataLock::Result::Held);
    EXPECT_NE(error.find(folder.string() + " is in use by another copy"), std::string::npos) << error;

    first.reset();
    EXPECT_NE(QorDataLock::Acquire(folder, result, error), nullptr) << error;
    std::filesystem::remove_all(pattern);
}

}  // namespace
