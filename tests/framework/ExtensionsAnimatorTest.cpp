/*
 * Checks that a clip's length is looked up by exact clip name, with 0 for an unknown name or a
 * null animator.
 */
#include "framework/Runtime/Extensions/Engine/ExtensionsAnimator.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Testing.h"
#include "tests/framework/LogCapture.h"

namespace {

TEST(ExtensionsAnimator, GetLengthReadsTheFirstClipOfThatExactName) {
    Engine::Testing engine;
    auto* animator = Engine::GameObject::Create("fade")->AddComponent<Engine::Animator>();
    EXPECT_EQ(QorFramework::ExtensionsAnimator::GetLength(animator, "FadeIn"), 0);
    animator->AddClip({"FadeIn", 0.75f, false, {}});
    // The second clip called FadeIn lasts 2 seconds, yet 0.75 is expected because the one added
    // earlier wins; the state name Again is not a clip name and gives 0.
    animator->AddState("Again", {"FadeIn", 2.0f, false, {}});
    animator->AddClip({"FadeOut", 0.5f, false, {}});

    const struct {
        const char* name;
        float length;
    } cases[] = {{"FadeIn", 0.75f}, {"FadeOut", 0.5f}, {"fadein", 0}, {"Fade", 0}, {"", 0}, {"Again", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(QorFramework::ExtensionsAnimator::GetLength(animator, c.name), c.length) << c.name;

    // Capture starts here, so the count covers the null call alone.
    FrameworkTests::LogCapture log;
    EXPECT_EQ(QorFramework::ExtensionsAnimator::GetLength(nullptr, "FadeIn"), 0);
    EXPECT_EQ(log.entries.size(), 1u);
}

}  // namespace
