#include "game/Logic/Stone/Stone.h"

#include <cmath>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "framework/Runtime/Extensions/Collections/ExtensionsArray.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioManager.h"
#include "game/Data/DataPlayer.h"
#include "game/Factory/FactoryAudio.h"
#include "game/Factory/FactoryConfig.h"
#include "game/Factory/FactorySprite.h"
#include "game/Logic/Stone/StoneAnimation.h"
#include "game/Logic/Stone/StoneExtensions.h"

namespace Game {

using Engine::Color;
using Engine::Ptr;
using Engine::Vector3;
using QorFramework::ExtensionsArray;

Stone::Stone() {
    _receivesUpdates = false;
}

void Stone::Construct(int id) {
    SetID(id);
    for (const Ptr<Stone>* link :
         {&blockTR, &blockTL, &blockBL, &blockBR, &blockC, &blockL, &blockR, &blockT, &blockB})
        ListenBlockStoneEvent(*link);
    CheckBlocked();
    if (_animation) _animation->CompleteRendererTween();
}

void Stone::Collect() {
    _isCollected = true;
    if (_sprBase) _sprBase->color(Color::white());
    if (_sprIcon) _sprIcon->color(Color::white());
    SetColliderEnabled(false);
    eventCollect.Raise();
}

void Stone::RestoreOffBoard(bool scored) {
    Collect();
    _isScored = scored;
    if (scored) gameObjectCached()->SetActive(false);
}

void Stone::Return(Vector3 position) {
    _isCollected = false;
    gameObjectCached()->SetActive(true);
    MoveAndScale(position, 1);
    eventReturn.Raise();
}

void Stone::Score(float delay, bool playSfx) {
    _isScored = true;
    if (_tween) _tween->Kill();
    _tween = Engine::Tweens::DelayedCall(
        delay,
        [this, playSfx] {
            if (playSfx) QorFramework::AudioManager::Play(FactoryAudio::stoneMatch3());
            if (_animation) _animation->PlayScore();
        },
        /*ignoreTimeScale=*/false);
}

void Stone::Unscore() {
    gameObjectCached()->SetActive(true);
}

void Stone::Focus() {
    if (_animation) _animation->PlayFocus();
}

void Stone::Unfocus() {
    if (_animation) _animation->PlayUnfocus();
}

void Stone::Shake() {
    if (_animation) _animation->PlayShake();
}

void Stone::MoveAndScale(Vector3 position, float scale) {
    // A flight still under way (to the tray, in the frame an undo calls the stone home) must be
    // replaced even though the stone has not left its place yet.
    const bool flying = _animation && _animation->IsMoving();
    if (!flying && StoneExtensions::SamePosition(transformCached()->position(), position)) return;
    SetColliderEnabled(false);
    if (!_animation) return;
    _animation->PlayMoveAndScale(position, scale)->OnComplete([this] {
        // A stone landing on the board can be picked unless a stone returned meanwhile covers it;
        // one landing in the queue cannot.
        SetColliderEnabled(!_isCollected && !IsBlocked());
    });
}

void Stone::Shuffle(Stone* stoneSwap) {
    if (!stoneSwap || !_animation) return;
    // A stone still flying home (after an undo) would be remembered mid-air and left there:
    // land it first.
    _animation->CompleteMoveAndScale();
    Vector3 position = transformCached()->position();
    bool colliderEnabled = ColliderEnabled();
    int id = _id;
    Ptr<Stone> partner = stoneSwap;
    stoneSwap->_settledId = _id;

    SetColliderEnabled(false);
    // The partner's blocked state, not its colour: a colour read mid-fade would tint the flight
    // toward the wrong end.
    bool partnerBlocked = stoneSwap->IsBlocked();
    _animation->PlayShuffle(stoneSwap->transformCached()->position(), partnerBlocked)
        ->OnComplete([this, position, colliderEnabled, id, partner] {
            transformCached()->position(position);
            // The tint and pickability are the ones the stone's state calls for now: a colour
            // read mid-fade, or a blocker undone back onto the board during the flight, would
            // otherwise stay for good.
            const bool blocked = IsBlocked();
            SetColliderEnabled(colliderEnabled && !_isCollected && !blocked);
            const Color color = blocked ? FactoryConfig::stoneBlockedColor() : Color::white();
            if (_sprBase) _sprBase->color(color);
            if (_sprIcon) _sprIcon->color(color);
            if (Stone* p = partner.get()) p->SetID(id);
        });
}

void Stone::Awake() {
    _collider = GetComponent<Engine::BoxCollider2D>();
    _animation = GetComponent<StoneAnimation>();
    if (!_collider || !_animation || !_sprBase || !_sprIcon)
        QOR_LOG_ERROR_T(Stone, "the stone template of '" + gameObject()->name() +
                                   "' lacks its collider, its StoneAnimation or a sprite renderer");
    if (_animation) _animation->Construct(this);
    DataPlayer::stoneTilesetIndex().eventValueChanged.Add(this, &Stone::StoneTilesetIndex_EventValueChanged);
}

void Stone::OnDestroy() {
    DataPlayer::stoneTilesetIndex().eventValueChanged.Remove(this,
                                                             &Stone::StoneTilesetIndex_EventValueChanged);
    if (_tween) _tween->Kill();
}

void Stone::StoneTilesetIndex_EventValueChanged(int) {
    // A new face for the same id; a shuffle under way still hands over the id it settles on.
    const int settled = _settledId;
    SetID(_id);
    _settledId = settled;
}

void Stone::SetID(int id) {
    _id = id;
    _settledId = id;
    const std::vector<StoneTileset>& tilesets = FactorySprite::stoneTilesets();
    if (tilesets.empty() || !_sprIcon) return;
    const StoneTileset& tileset =
        ExtensionsArray::GetClamp(tilesets, DataPlayer::stoneTilesetIndex().value());
    if (tileset.iconPaths().empty()) {
        QOR_LOG_ERROR_T(Stone, "the tile set '" + tileset.title() + "' has no icons");
        return;
    }
    _sprIcon->sprite(tileset.icon(id));
    MatchScreenDensity(_sprIcon);
}

void Stone::MatchScreenDensity(float pixelsPerUnit) {
    _pixelsPerUnit = pixelsPerUnit;
    for (Engine::SpriteRenderer* renderer : gameObjectCached()->GetComponentsInChildren<Engine::SpriteRenderer>(true))
        MatchScreenDensity(renderer);
}

void Stone::MatchScreenDensity(Engine::SpriteRenderer* renderer) {
    if (!(_pixelsPerUnit > 0) || !renderer || !renderer->sprite()) return;
    // The scale a picture has on a stone at rest: its own and its parents' up to the stone, and the
    // board's above it, but not the stone's, which its animations change.
    Engine::Transform* stone = transformCached();
    float scale = stone->parent() ? stone->parent()->lossyScale().x : 1;
    for (Engine::Transform* t = renderer->transform(); t && t != stone; t = t->parent()) scale *= t->localScale().x;
    renderer->sprite(Engine::Resources::LoadSpriteAtDensity(renderer->sprite(), _pixelsPerUnit * std::fabs(scale)));
}

void Stone::ListenBlockStoneEvent(const Ptr<Stone>& blocker) {
    Stone* b = blocker.get();
    if (!b) return;
    b->eventReturn.Add(this, &Stone::CheckBlocked);
    b->eventCollect.Add(this, &Stone::CheckBlocked);
}

bool Stone::IsBlocked() const {
    for (const Ptr<Stone>* link :
         {&blockBL, &blockBR, &blockTL, &blockTR, &blockC, &blockL, &blockR, &blockT, &blockB})
        if (!StoneExtensions::IsNullOrCollected(*link)) return true;
    return false;
}

void Stone::CheckBlocked() {
    bool blocked = IsBlocked();
    SetColliderEnabled(!blocked && !_isCollected);
    if (_animation) _animation->PlayDim(blocked);
}

void Stone::SetColliderEnabled(bool enabled) {
    if (_collider) _collider->enabled(enabled);
}

bool Stone::isPickable() const { return !_isCollected && ColliderEnabled(); }

bool Stone::ColliderEnabled() const {
    return _collider && _collider->enabled();
}

}  // namespace Game
