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
    const bool underWay = _probe && _probeDensity == density;
    if (!underWay && (density != _preparedAt || _prepared.empty())) StartPreparing(e, density);
    // The board is built now: whatever is left of its art is made before its stones.
    if (!e.ahead()) FinishPreparing();
}

void CameraStoneResolution::StartPreparing(const EventBoardComing& e, float density) {
    if (Stone* old = _probe.get()) Engine::Object::DestroyImmediate(old->gameObject());
    _probe = nullptr;
    _prepared.clear();
    _preparedAt = 0;
    const Engine::Prefab* prefab = FactoryPrefab::stone();
    if (!prefab) return;
    // Not under the board: building it clears the board's children.
    Stone* probe = Engine::Instantiate<Stone>(*prefab, transformCached(), false);
    if (!probe) return;
    probe->gameObject()->SetActive(false);
    probe->MatchScreenDensity(density);
    for (Engine::SpriteRenderer* r : probe->gameObject()->GetComponentsInChildren<Engine::SpriteRenderer>(true))
        if (r->sprite()) _prepared.push_back(r->sprite());
    _probe = probe;
    _probeDensity = density;
    _probeNext = 0;
    _probeKinds = FactorySprite::stoneTilesets().empty() ? 0 : e.kinds();
}

void CameraStoneResolution::PrepareStep() {
    Stone* probe = _probe.get();
    if (!probe) return;
    const std::vector<StoneTileset>& tilesets = FactorySprite::stoneTilesets();
    if (_probeNext < _probeKinds && !tilesets.empty()) {
        const StoneTileset& tileset =
            QorFramework::ExtensionsArray::GetClamp(tilesets, DataPlayer::stoneTilesetIndex().value());
        if (!tileset.iconPaths().empty()) {
            // The icon as the stone first takes it, before its density.
            _prepared.push_back(tileset.icon(_probeNext));
            probe->Construct(_probeNext);
            if (Engine::SpriteRenderer* icon = probe->sprIcon(); icon && icon->sprite())
                _prepared.push_back(icon->sprite());
        }
        ++_probeNext;
    }
    if (_probeNext >= _probeKinds || tilesets.empty()) {
        // The texture cache keeps the art for as long as it is held here.
        Engine::Object::DestroyImmediate(probe->gameObject());
        _probe = nullptr;
        _preparedAt = _probeDensity;
    }
}

void CameraStoneResolution::FinishPreparing() {
    while (_probe) PrepareStep();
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
    for (int i = 0; i < kPreparedPerFrame && _probe; ++i) PrepareStep();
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
    // The stones hold what they use now (art being made for a board to come is kept).
    if (!_probe) {
        _prepared.clear();
        _preparedAt = 0;
    }
}

}  // namespace Game
