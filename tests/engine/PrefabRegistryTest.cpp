/*
 * Checks how templates are found by name: a later registration takes over the name and is logged,
 * an empty name is refused, and unregistering removes an entry only while it still belongs to that
 * template.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/PrefabRegistry.h"

using namespace Engine;

namespace {

TEST(PrefabRegistry, FindsTemplatesByNameAndForgetsOnlyTheOneRegistered) {
    std::string logged;
    Log::Sink previous = Log::SetSink([&](LogLevel, std::string_view m) { logged += std::string(m) + "\n"; });
    Prefab first{"Transition", [] { return GameObject::New("A"); }};
    Prefab second{"Transition", [] { return GameObject::New("B"); }};
    Prefab unnamed{"", [] { return GameObject::New("C"); }};

    EXPECT_EQ(PrefabRegistry::Find("Transition"), nullptr);
    PrefabRegistry::Register(first);
    // Registering the same object again replaces nothing, so the log has to stay empty.
    PrefabRegistry::Register(first);
    EXPECT_EQ(logged, "");
    EXPECT_EQ(PrefabRegistry::Find("Transition"), &first);

    PrefabRegistry::Register(second);
    EXPECT_NE(logged.find("replaces"), std::string::npos);
    EXPECT_EQ(PrefabRegistry::Find("Transition"), &second);
    // Both templates share a name; removal by name alone would drop the second one here.
    PrefabRegistry::Unregister(first);
    EXPECT_EQ(PrefabRegistry::Find("Transition"), &second);
    PrefabRegistry::Unregister(second);
    EXPECT_EQ(PrefabRegistry::Find("Transition"), nullptr);

    PrefabRegistry::Register(unnamed);
    EXPECT_EQ(PrefabRegistry::Find(""), nullptr);
    EXPECT_NE(logged.find("without a name"), std::string::npos);
    // The sink refers to the local string, so it must not outlive the test.
    Log::SetSink(std::move(previous));
}

}  // namespace
