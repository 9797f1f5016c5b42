#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace Engine {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace Engine

namespace Game {

class StoneAnimation;

// One tile of the board: its icon id, the up to nine stones of higher layers that cover it, and
// whether it has left the board (collected) or belongs to a scored triple. A stone is free, and
// its collider pickable, while none of its covering stones is still on the board.
class Stone : public QorFramework::MonoCached {
public:
    Stone();

    // The tile face and the icon drawn on it; the stone template sets them.
    Engine::SpriteRenderer* sprBase() const { return _sprBase; }
    void sprBase(Engine::SpriteRenderer* value) { _sprBase = value; }
    Engine::SpriteRenderer* sprIcon() const { return _sprIcon; }
    void sprIcon(Engine::SpriteRenderer* value) { _sprIcon = value; }

    // The covering stones, by the part they cover (up is board up, layout y - 0.5): the four
    // quarters, the whole (C), and the four halves. Set by construction only.
    Engine::Ptr<Stone> blockTL;
    Engine::Ptr<Stone> blockTR;
    Engine::Ptr<Stone> blockBL;
    Engine::Ptr<Stone> blockBR;
    Engine::Ptr<Stone> blockC;
    Engine::Ptr<Stone> blockL;
    Engine::Ptr<Stone> blockR;
    Engine::Ptr<Stone> blockT;
    Engine::Ptr<Stone> blockB;

    int id() const { return _id; }
    // The id once a running shuffle has landed: a shuffle hands ids over only at its end.
    int settledId() const { return _settledId; }
    // Where the layout puts the stone: x, layout y (downward) and layer index. Set by construction.
    struct Place {
        float x = 0;
        float y = 0;
        int layer = 0;
    };
    Place place() const { return _place; }
    void place(Place value) { _place = value; }
    bool isCollected() const { return _isCollected; }
    bool isScored() const { return _isScored; }
    // A tap would pick it now: on the board, uncovered, and not flying.
    bool isPickable() const;

    // Raised when the stone comes back to the board, and when it leaves it.
    Engine::Event<> eventReturn;
    Engine::Event<> eventCollect;

    // Gives a freshly created stone its id, listens to the stones that cover it and shows its
    // blocked look at once.
    void Construct(int id);

    // Off the board into the queue: white at once, not pickable.
    void Collect();
    // A resumed board: puts a freshly constructed stone off the board at once, in the tray or
    // (scored) hidden, without a flight.
    void RestoreOffBoard(bool scored);
    // Back onto the board at a world position (an undone collect).
    void Return(Engine::Vector3 position);
    // Part of a scored triple: vanishes after `delay` seconds of game time.
    void Score(float delay, bool playSfx);
    // Shows the object again; only the undo of a score calls it.
    void Unscore();
    void Focus();
    void Unfocus();
    // Answers a press on a covered stone, changing nothing but its look.
    void Shake();
    // Flies to a world position and uniform scale, unpickable on the way; nothing at all when it
    // is already there.
    void MoveAndScale(Engine::Vector3 position, float scale);
    // Flies to the partner's place and back, handing this stone's id to the partner at the end.
    void Shuffle(Stone* stoneSwap);
    // Rasterises the face, the icon and every other picture of the stone again for a camera of
    // `pixelsPerUnit` screen pixels per board unit, so a stone at rest draws texel for pixel;
    // icons set later (a new id or tile set) follow. 0 keeps the art as loaded.
    void MatchScreenDensity(float pixelsPerUnit);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StoneTilesetIndex_EventValueChanged(int index);

    void SetID(int id);
    void MatchScreenDensity(Engine::SpriteRenderer* renderer);
    void ListenBlockStoneEvent(const Engine::Ptr<Stone>& blocker);
    bool IsBlocked() const;
    void CheckBlocked();
    void SetColliderEnabled(bool enabled);
    bool ColliderEnabled() const;

    Engine::SpriteRenderer* _sprBase = nullptr;
    Engine::SpriteRenderer* _sprIcon = nullptr;
    StoneAnimation* _animation = nullptr;
    Engine::BoxCollider2D* _collider = nullptr;
    int _id = 0;
    int _settledId = 0;
    Place _place;
    float _pixelsPerUnit = 0;
    bool _isCollected = false;
    bool _isScored = false;
    std::shared_ptr<Engine::Tween> _tween;
};

}  // namespace Game
