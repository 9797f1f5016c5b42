#include <gmock/gmock.h>
#include <stdlib.h>
#include <gtest/gtest.h>

#include "engine/core/Statics.h"

namespace {

// Every case ends with every layer's statics (the engine's and those registered above it) back at
// their start, so the cases of one process may run in any order (`--gtest_shuffle`) as they do
// one per process under ctest.
class StaticsReset : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { Engine::Statics::ResetAll(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    // The game follows the system's language; the cases expect English wherever they run, and
    // a case about languages sets its own.
    setenv("LANGUAGE", "en", 1);
    ::testing::UnitTest::GetInstance()->listeners().Append(new StaticsReset);
    return RUN_ALL_TESTS();
}
