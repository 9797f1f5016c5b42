#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/testing/Testing.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace Engine;

namespace {

class Counter : public Behaviour {
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};

class Marker : public Component {};

// One frame of 1,000 updating behaviours and 1,000 running tweens, half of them inside sequences.
void BM_FrameWithBehavioursAndTweens(benchmark::State& state) {
    Testing engine(Testing::Options{1.0 / 60.0});
    engine.runtime().AddSubsystem<TweenManager>();
    std::vector<Transform*> transforms;
    for (int i = 0; i < 1000; ++i) {
        GameObject* go = GameObject::Create("b");
        go->AddComponent<Counter>();
        transforms.push_back(go->transform());
    }
    for (int i = 0; i < 500; ++i)
        Tweens::Move(transforms[i], {1, 2, 0}, 1)->SetLoops(-1, LoopType::Yoyo)->SetEase(Ease::InOutSine);
    for (int i = 500; i < 1000; i += 2) {
        Tweens::NewSequence()
            ->Append(Tweens::Move(transforms[i], {3, 1, 0}, 0.5f))
            ->Join(Tweens::Scale(transforms[i + 1], 2, 0.5f)->SetEase(Ease::OutBack))
            ->AppendInterval(0.25f)
            ->SetLoops(-1, LoopType::Yoyo);
    }
    engine.Step();  // everything started
    for (auto _ : state) engine.Step();
    state.counters["tweens"] = TweenManager::Instance()->activeCount();
}
BENCHMARK(BM_FrameWithBehavioursAndTweens)->Unit(benchmark::kMillisecond);

// Making 10,000 game objects with two components each, destroying them, and the frame that frees them.
// With the argument 1 the objects live through one frame (and start) before they are destroyed.
void BM_CreateAndDestroyGameObjects(benchmark::State& state) {
    Testing engine(Testing::Options{1.0 / 60.0});
    const bool liveOneFrame = state.range(0) != 0;
    std::vector<GameObject*> objects(10000);
    for (auto _ : state) {
        for (auto& go : objects) {
            go = GameObject::Create("o");
            go->AddComponent<Counter>();
            go->AddComponent<Marker>();
        }
        if (liveOneFrame) engine.Step();
        for (GameObject* go : objects) Object::Destroy(go);
        engine.Step();
    }
}
BENCHMARK(BM_CreateAndDestroyGameObjects)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
