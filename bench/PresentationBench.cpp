#include <benchmark/benchmark.h>

#include <memory>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/testing/Testing.h"
#include "engine/tween/TweenManager.h"
#include "framework/Runtime/Core/QorStatics.h"
#include "framework/Runtime/Patterns/Pool/PoolPrefabGlobal.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioConfig.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioManager.h"

namespace {

// A spark of three objects, like the small effects a spawner makes many of.
const Engine::Prefab& Spark() {
    static const Engine::Prefab prefab{"Spark", [] {
                                           auto root = Engine::GameObject::New("Spark");
                                           root->transform()->AddChild(Engine::GameObject::New("Glow"));
                                           root->transform()->AddChild(Engine::GameObject::New("Trail"));
                                           return root;
                                       }};
    return prefab;
}

// What a pool saves: the copy comes back instead of being built and brought to life again.
void BM_PoolPrefabGetRelease(benchmark::State& state) {
    QorFramework::QorStatics::ResetAll();
    {
        Engine::Testing engine;
        for (auto _ : state) {
            Engine::GameObject* go = QorFramework::PoolPrefabGlobal::Get(Spark());
            QorFramework::PoolPrefabGlobal::Release(Spark(), go);
            benchmark::DoNotOptimize(go);
        }
    }
    QorFramework::QorStatics::ResetAll();
}
BENCHMARK(BM_PoolPrefabGetRelease);

void BM_InstantiateDestroy(benchmark::State& state) {
    Engine::Testing engine;
    int frame = 0;
    for (auto _ : state) {
        Engine::GameObject* go = Engine::Instantiate(Spark());
        Engine::Object::Destroy(go);
        // Destroyed objects are freed at the end of a frame.
        if (++frame % 64 == 0) engine.Step();
        benchmark::DoNotOptimize(go);
    }
}
BENCHMARK(BM_InstantiateDestroy);

// A one-shot lent and given back: the path of every button click and landing coin.
void BM_AudioPlayStop(benchmark::State& state) {
    QorFramework::QorStatics::ResetAll();
    {
        // The config outlives the engine, as configuration assets do.
        QorFramework::AudioConfig click;
        Engine::Testing engine;
        engine.runtime().AddSubsystem<Engine::TweenManager>();
        engine.runtime().AddSubsystem<Engine::AudioSystem>(Engine::AudioSystem::Backend::Silent);
        click.Construct(Engine::Resources::LoadClip("audio/button_click"));
        for (auto _ : state) {
            QorFramework::AudioScript* player = QorFramework::AudioManager::Play(&click);
            player->Stop();
        }
    }
    QorFramework::QorStatics::ResetAll();
}
BENCHMARK(BM_AudioPlayStop);

}  // namespace
