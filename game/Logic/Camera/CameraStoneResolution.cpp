#include "game/Logic/Camera/CameraStoneResolution.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "framework/Runtime/Extensions/Collections/ExtensionsArray.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "game/Data/DataPlayer.h"
#include "game/Event/Level/EventBoardComing.h"
#include "game/Event/Level/EventLevelConstructed.h"
#include "game/Factory/FactoryPrefab.h"
#include "game/Factory/FactorySprite.h"
#include "game/Logic/Camera/CameraFitRectTransform.h"
#include "game/Logic/Level/Level.h"
#include "game/Logic/Stone/Stone.h"

namespace Game {

using QorFramework::StaticBus;

void CameraStoneResolution::camera(Engine::Camera* value) {
    _camera = value;
}

void CameraStoneResolution::Awake() {
    _fit = GetComponent<CameraFitRectTransform>();
    StaticBus<EventLevelConstructed>::Subscribe(this, &CameraStoneResolution::StaticBus_LevelConstructed);
    StaticBus<EventBoardComing>::Subscribe(this, &CameraStoneResolution::StaticBus_BoardComing);
}

void CameraStoneResolution::OnDestroy() {
    StaticBus<EventLevelConstructed>::Unsubscribe(this, &CameraStoneResolution::StaticBus_LevelConstructed);
    StaticBus<EventBoardComing>::Unsubscribe(this, &CameraStoneResolution::StaticBus_BoardComing);
    if (_settle) _settle->Kill();
    _prepared.clear();
}

void CameraStoneResolution::StaticBus_BoardComing(const EventBoardComing& e) {
    CameraFitRectTransform* fit = _fit.get();
    const float density = fit ? fit->PixelsPerUnitFor(e.bounds()) : 0;
    if (!(density > 0)) return;
    e.pixelsPerUnit(density);
    if (density != _preparedAt || _prepared.empty()) Prepare(e, density);
}

void CameraStoneResolution::Prepare(const EventBoardComing& e, float density) {
    _prepared.clear();
    _preparedAt = 0;
    const Engine::Prefab* prefab = FactoryPrefab::stone();
    if (!prefab || !e.board()) return;
    // The stone goes at once; the texture cache keeps its art for as long as it is held here.
    Stone* probe = Engine::Instantiate<Stone>(*prefab, e.board(), false);
    if (!probe) return;
    Engine::GameObject* object = probe->gameObject();
    object->SetActive(false);
    auto hold = [&] {
        for (Engine::SpriteRenderer* r : object->GetComponentsInChildren<Engine::SpriteRenderer>(true))
            if (r->sprite()) _prepared.push_back(r->sprite());
    };
    probe->MatchScreenDensity(density);
    hold();
    const std::vector<StoneTileset>& tilesets = FactorySprite::stoneTilesets();
    if (!tilesets.empty()) {
        const StoneTileset& tileset =
            QorFramework::ExtensionsArray::GetClamp(tilesets, DataPlayer::stoneTilesetIndex().value());
        for (int id = 0; id < e.kinds() && !tileset.iconPaths().empty(); ++id) {
            // The icon as the stone first takes it, before its density.
            _prepared.push_back(tileset.icon(id));
            probe->Construct(id);
            if (Engine::SpriteRenderer* icon = probe->sprIcon(); icon && icon->sprite())
                _prepared.push_back(icon->sprite());
        }
    }
    Engine::Object::DestroyImmediate(object);
    _preparedAt = density;
}

// The camera is fitted to the new board by another listener of the same event, so the density is
// read after the handlers have run, at the end of the frame.
void CameraStoneResolution::StaticBus_LevelConstructed(const EventLevelConstructed& e) {
    _level = e.level();
    _boardIsNew = true;
}

float CameraStoneResolution::Density() const {
    const Engine::Camera* camera = _camera.get();
    return camera ? camera->pixelsPerUnit() : 0;
}

void CameraStoneResolution::LateUpdate() {
    if (!_level) return;
    if (_boardIsNew) {
        Apply();
        return;
    }
    if (Density() == _applied || _settle) return;
    _settle = Engine::Tweens::DelayedCall(kSettleSeconds, [this] {
        _settle = nullptr;
        if (Density() != _applied) Apply();
    });
}

void CameraStoneResolution::Apply() {
    _boardIsNew = false;
    if (_settle) {
        _settle->Kill();
        _settle = nullptr;
    }
    _applied = Density();
    Level* level = _level.get();
    if (!level || !(_applied > 0)) return;
    for (const Engine::Ptr<Stone>& stone : level->stones())
        if (Stone* s = stone.get()) s->MatchScreenDensity(_applied);
    // The stones hold what they use now.
    _prepared.clear();
    _preparedAt = 0;
}

}  // namespace Game
