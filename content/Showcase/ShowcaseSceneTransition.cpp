/*
 * Builds the scene transition as two levels: a plain root that carries the SceneLoader, and under
 * it a canvas with the curtain and the star. The look is driven by two code clips on the canvas's
 * animator, which set the group's alpha and the star's scale from the time they are given.
 * Template() makes the prefab once, and Register() publishes that same object.
 */
#include "content/Showcase/ShowcaseSceneTransition.h"

#include "content/Showcase/ShowcaseUi.h"
#include "content/Ui/ContentUi.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/PrefabRegistry.h"
#include "engine/core/Ptr.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/Runtime/Ultilities/Scene/SceneLoader.h"

namespace Game {

using namespace Engine;

namespace {

std::unique_ptr<GameObject> Build() {
    auto root = GameObject::New("SceneTransition");
    root->AddComponent<QorFramework::SceneLoader>();

    auto cover = GameObject::New("Cover", true);
    auto* canvas = cover->AddComponent<Canvas>();
    // Above every screen and popup.
    canvas->sortingOrder(1000);
    cover->AddComponent<CanvasScaler>()->matchWidthOrHeight(0.5f);
    auto* group = cover->AddComponent<CanvasGroup>();
    // Starts invisible, so nothing shows until the fade in runs.
    group->alpha(0);
    // The curtain takes every tap while it is up.
    auto* curtain = ContentUi::Fill(*cover, "Curtain")->gameObject()->AddComponent<Image>();
    curtain->color(ShowcaseUi::kAccent);
    Image* star = ShowcaseUi::Icon(*cover, "Star", "star", {0.5f, 0.5f}, {0, 0}, 260);

    auto* animator = cover->AddComponent<Animator>();
    // The transition's timing runs on real time, so its look does too.
    animator->updateMode(AnimatorUpdateMode::UnscaledTime);
    // The clips hold Ptr handles and test them on each call, since the animator keeps the lambdas
    // after this function has returned.
    Ptr<CanvasGroup> faded(group);
    Ptr<RectTransform> grown(star->rectTransform());
    // The clip is named by the loader's own constant, so the two cannot drift apart. Over its
    // length of 1 the star's scale goes from 0.6 through 0.8 at the midpoint to 1, while alpha
    // goes from 0 to 1.
    animator->AddClip({std::string(QorFramework::SceneLoader::s_fadeIn), 1, false, [faded, grown](float t) {
                           if (faded) faded->alpha(t);
                           const float s = 0.6f + 0.4f * t;
                           if (grown) grown->localScale({s, s, 1});
                       }});
    // Starts at alpha 1, where the fade in ended, so the handover has no jump. The star keeps its
    // size.
    animator->AddClip({std::string(QorFramework::SceneLoader::s_fadeOut), 1, false, [faded](float t) {
                           if (faded) faded->alpha(1 - t);
                       }});
    root->transform()->AddChild(std::move(cover));
    return root;
}

}  // namespace

const Prefab& ShowcaseSceneTransition::Template() {
    static const Prefab prefab{"SceneTransition", Build};
    return prefab;
}

void ShowcaseSceneTransition::Register() {
    PrefabRegistry::Register(Template());
}

}  // namespace Game
