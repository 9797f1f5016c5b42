/*
 * Plays pooled effects in answer to two bus events: a delayed burst for a scored group of stones,
 * and confetti for a won level. Both handlers go through Spawn, which takes a copy from the pool,
 * records it in a Running slot and starts it. The copy's own begin and end events then drive the
 * rest: begin places it and plays the sound, end frees the slot and hands the copy back to the
 * pool. Both find their slot by effect pointer and do nothing without one.
 */
#include "game/Logic/Level/LevelEffects.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "framework/Runtime/Patterns/Pool/PoolPrefabGlobal.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioManager.h"
#include "game/Event/Level/EventLevelResult.h"
#include "game/Event/Stone/EventStoneScore.h"
#include "game/Factory/FactoryConfig.h"
#include "game/Logic/Stone/Stone.h"
#include "game/Logic/UI/UIEffect.h"

namespace Game {

using QorFramework::PoolPrefabGlobal;
using QorFramework::StaticBus;

void LevelEffects::Awake() {
    StaticBus<EventStoneScore>::Subscribe(this, &LevelEffects::StaticBus_StoneScore);
    StaticBus<EventLevelResult>::Subscribe(this, &LevelEffects::StaticBus_LevelResult);
}

void LevelEffects::OnDestroy() {
    StaticBus<EventStoneScore>::Unsubscribe(this, &LevelEffects::StaticBus_StoneScore);
    StaticBus<EventLevelResult>::Unsubscribe(this, &LevelEffects::StaticBus_LevelResult);
    // Surviving copies must drop their handlers here, or they would call into a destroyed
    // component.
    for (const Engine::Ptr<UIEffect>& effect : _known) {
        if (!effect) continue;
        effect->eventBegin.Remove(this, &LevelEffects::Effect_EventBegin);
        effect->eventEnd.Remove(this, &LevelEffects::Effect_EventEnd);
    }
}

void LevelEffects::StaticBus_StoneScore(const EventStoneScore& e) {
    if (!_burst || e.stones().empty()) return;
    // From the middle stone, as the last of the three is halfway gone.
    Stone* middle = e.stones()[e.stones().size() / 2];
    // Were the three durations 0.3, 0.1 and 0.5, the delay would be 0.3 + 0.2 + 0.2 = 0.7.
    const float delay = FactoryConfig::stoneAnimationMoveDuration() +
                        2 * FactoryConfig::stoneAnimationScoreDelayBetween() +
                        0.4f * FactoryConfig::stoneAnimationScoreDuration();
    Spawn(*_burst, middle ? middle->transform() : nullptr, delay);
}

void LevelEffects::StaticBus_LevelResult(const EventLevelResult& e) {
    // The negative delay makes Spawn leave the effect's own delay untouched, and the null anchor
    // leaves its position untouched.
    if (e.isWin() && _confetti) Spawn(*_confetti, nullptr, -1);
}

UIEffect* LevelEffects::Spawn(const Engine::Prefab& prefab, Engine::Transform* anchor, float delay) {
    Engine::GameObject* copy = PoolPrefabGlobal::Get(prefab);
    UIEffect* effect = copy ? copy->GetComponent<UIEffect>() : nullptr;
    if (!effect) {
        QOR_LOG_ERROR_T(LevelEffects, "the effect template '" + prefab.name + "' has no UIEffect");
        if (copy) PoolPrefabGlobal::Release(prefab, copy);
        return nullptr;
    }
    if (copy->transform()->parent() != transformCached())
        copy->transform()->SetParent(transformCached(), false);
    copy->transform()->SetAsLastSibling();
    if (std::none_of(_known.begin(), _known.end(), [effect](const auto& k) { return k.get() == effect; })) {
        effect->eventBegin.Add(this, &LevelEffects::Effect_EventBegin);
        effect->eventEnd.Add(this, &LevelEffects::Effect_EventEnd);
        _known.emplace_back(effect);
    }
    // Slots are reused before the vector grows, so its size follows the most effects running at
    // once.
    Running* slot = Find(effect);
    if (!slot) {
        auto free =
            std::find_if(_running.begin(), _running.end(), [](const Running& r) { return !r.effect; });
        slot = free != _running.end() ? &*free : &_running.emplace_back();
    }
    // The slot must be filled before Play, since a begin event raised during that call would
    // otherwise find no entry.
    slot->effect = effect;
    slot->prefab = &prefab;
    slot->anchor = anchor;
    if (delay >= 0) effect->delay(delay);
    effect->Play();
    return effect;
}

LevelEffects::Running* LevelEffects::Find(const UIEffect* effect) {
    // Free slots hold a null effect, so a null argument would match one; Spawn rejects null before
    // calling.
    for (Running& r : _running)
        if (r.effect.get() == effect) return &r;
    return nullptr;
}

void LevelEffects::Effect_EventBegin(UIEffect* effect) {
    Running* running = Find(effect);
    if (!running) return;
    // The anchor is read when the effect begins, not when it is spawned, so the burst appears
    // where the stone is after the delay.
    if (Engine::Transform* anchor = running->anchor.get()) {
        // The overlay canvas lays out in screen pixels.
        if (Engine::Camera* camera = Engine::Camera::main()) {
            Engine::Vector3 at = camera->WorldToScreenPoint(anchor->position());
            effect->transform()->position({at.x, at.y, 0});
        }
    }
    if (running->prefab == _burst) QorFramework::AudioManager::Play(_sfxClear);
}

void LevelEffects::Effect_EventEnd(UIEffect* effect) {
    Running* running = Find(effect);
    if (!running) return;
    // The template pointer is copied out first because resetting the slot clears it, and Release
    // still needs it.
    const Engine::Prefab* prefab = running->prefab;
    *running = Running{};
    if (prefab) PoolPrefabGlobal::Release(*prefab, effect->gameObject());
}

}  // namespace Game
