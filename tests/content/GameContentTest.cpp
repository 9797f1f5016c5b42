#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "content/Board/StoneTemplate.h"
#include "engine/platform/Application.h"
#include "game/Factory/FactoryPrefab.h"

namespace {

class ShippedContent : public GameTests::ContentFixture {
protected:
    ShippedContent() { Engine::Application::dataPath(TRIO_SOURCE_ASSETS); }
};

// The shipped prefab list names its templates; the stone must be the one content registers.
TEST_F(ShippedContent, TheShippedStoneIsTheRegisteredTemplate) {
    EXPECT_EQ(Game::FactoryPrefab::stone(), &Game::StoneTemplate::prefab());
}

}  // namespace
