/*
 * Runs a small pool of coins from button taps. A tap takes a spark from the global pool, puts it
 * at the next spot of the area and schedules its return, while the spark's own animation restarts
 * by being enabled. The delayed call later releases the spark and refreshes the counts. _next
 * holds the turn of the spots, and _returns holds the scheduled calls so that OnDestroy can stop
 * them.
 */
#include "content/Showcase/ShowcaseSpawner.h"

#include <algorithm>
#include <string>

#include "content/Showcase/ShowcaseUi.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/Runtime/Patterns/Pool/PoolPrefab.h"
#include "framework/Runtime/Patterns/Pool/PoolPrefabGlobal.h"
#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequence.h"
#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequenceStepCanvasGroup.h"
#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequenceStepRectTransformAnchorPos.h"
#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequenceStepTransformScale.h"

namespace Game {

using namespace Engine;
using namespace QorFramework;

namespace {

std::unique_ptr<GameObject> BuildSpark() {
    auto root = GameObject::New("Spark", true);
    root->rectTransform()->sizeDelta({110, 110});
    // The flight is the child's, relative to the root, so the spawner may place the root anywhere.
    Image* coin = ShowcaseUi::Icon(*root, "Coin", "coin", {0.5f, 0.5f}, {0, 0}, 110);
    GameObject* body = coin->gameObject();
    body->AddComponent<CanvasGroup>();
    auto* flight = body->AddComponent<AnimationSequence>();
    // The sequence is kept after it finishes, because a pooled spark plays it again each time it
    // is enabled.
    flight->isAutoKill(false);
    flight->actionOnEnable(AnimationSequence::ActionOnEnable::Restart);
    auto rise = std::make_unique<AnimationSequenceStepRectTransformAnchorPos>();
    rise->value({0, 100, 0});
    rise->relative(true);
    rise->duration(ShowcaseSpawner::kFlight);
    rise->ease(Ease::OutQuad);
    flight->steps().push_back(std::move(rise));
    auto grow = std::make_unique<AnimationSequenceStepTransformScale>();
    grow->value({1.3f, 1.3f, 1});
    grow->duration(ShowcaseSpawner::kFlight);
    grow->addType(AnimationSequenceStep::AddType::Join);
    flight->steps().push_back(std::move(grow));
    // Over the whole flight, slow at first: a fade placed later would show its end (invisible)
    // until the head reaches it on the first flight.
    auto fade = std::make_unique<AnimationSequenceStepCanvasGroup>();
    fade->value(0);
    fade->duration(ShowcaseSpawner::kFlight);
    fade->ease(Ease::InCubic);
    fade->addType(AnimationSequenceStep::AddType::Join);
    flight->steps().push_back(std::move(fade));
    return root;
}

}  // namespace

// Get, Release and GetPool are all given this one static prefab, so they speak of the same pool.
const Prefab& ShowcaseSpawner::Spark() {
    static const Prefab prefab{"Spark", BuildSpark};
    return prefab;
}

void ShowcaseSpawner::Awake() {
    if (button) button->onClick.Add(this, &ShowcaseSpawner::Button_OnClick);
    // Fills the label before the first tap; without a pool it reads "0 made, 0 parked".
    ShowCounts();
}

void ShowcaseSpawner::OnDestroy() {
    if (button) button->onClick.Remove(this, &ShowcaseSpawner::Button_OnClick);
    // Stops the calls that are still waiting, so none of them runs for a spawner that is gone.
    for (auto& pending : _returns) pending->Kill();
    _returns.clear();
}

void ShowcaseSpawner::Button_OnClick() {
    RectTransform* into = area.get();
    if (!into) return;
    GameObject* spark = PoolPrefabGlobal::Get(Spark());
    if (!spark) return;
    // Passing false keeps the local values instead of the world position. The place within the
    // area is set afterwards, since it is measured from the new parent.
    spark->transform()->SetParent(into, false);
    const float spots[] = {-240, -120, 0, 120, 240};
    spark->rectTransform()->anchoredPosition({spots[_next], -70});
    // Goes 0, 1, 2, 3, 4 and back to 0; the 5 has to match the number of spots.
    _next = (_next + 1) % 5;

    // Drops the calls that have already run, so the list does not grow with every tap.
    std::erase_if(_returns, [](const std::shared_ptr<Sequence>& t) { return !t->IsActive(); });
    Ptr<GameObject> flying(spark);
    Ptr<ShowcaseSpawner> self(this);
    // The wait is 0.75, slightly longer than the flight of 0.7, so the spark is parked after its
    // animation ends. Both objects are held by Ptr because either may be destroyed in the
    // meantime.
    _returns.push_back(Tweens::DelayedCall(
        kFlight + 0.05f,
        [flying, self] {
            // Released before the counts are read, so the label already includes this spark among
            // the parked.
            if (GameObject* done = flying.get()) PoolPrefabGlobal::Release(Spark(), done);
            if (ShowcaseSpawner* spawner = self.get()) spawner->ShowCounts();
        },
        false));
    ShowCounts();
}

void ShowcaseSpawner::ShowCounts() {
    if (!label) return;
    PoolPrefab* pool = PoolPrefabGlobal::GetPool(Spark());
    const int made = pool ? pool->countAll() : 0;
    const int parked = pool ? pool->countInactive() : 0;
    label->text(std::to_string(made) + " made, " + std::to_string(parked) + " parked");
}

}  // namespace Game
