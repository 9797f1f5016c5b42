#include <gtest/gtest.h>

#include <string>

#include "engine/core/Statics.h"
#include "engine/platform/Application.h"
#include "framework/Runtime/Core/QorStatics.h"
#include "framework/Runtime/Patterns/EventBus/IEvent.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"

namespace {

struct EventPing : QorFramework::IEvent {};
using Bus = QorFramework::StaticBus<EventPing>;

// The framework's families live in the engine's registry: a restart of the layers above keeps
// the host's set-up, a full reset clears both.
TEST(QorStatics, ARestartKeepsTheEnginesSetUpAndAFullResetClearsTheFrameworkToo) {
    int heard = 0;
    Engine::Application::persistentDataPath("/tmp/trio-statics-test");
    Bus::Subscribe(&heard, [&](const EventPing&) { ++heard; });
    QorFramework::QorStatics::ResetAll();
    Bus::Post(EventPing{});
    EXPECT_EQ(heard, 0) << "the bus starts over";
    EXPECT_EQ(Engine::Application::persistentDataPath(), "/tmp/trio-statics-test") << "the folder stays";

    Bus::Subscribe(&heard, [&](const EventPing&) { ++heard; });
    Engine::Statics::ResetAll();
    Bus::Post(EventPing{});
    EXPECT_EQ(heard, 0) << "one registry: the engine's reset reaches the framework";
    EXPECT_NE(Engine::Application::persistentDataPath(), "/tmp/trio-statics-test");
}

}  // namespace
