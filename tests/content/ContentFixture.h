#pragma once

#include "content/GameContent.h"
#include "tests/game/GameTestSupport.h"

namespace GameTests {

// The game fixture with the content's layer names and templates registered, so boards are built
// from the real stone.
class ContentFixture : public GameFixture {
protected:
    ContentFixture() { Game::GameContent::Register(); }
};

}  // namespace GameTests
