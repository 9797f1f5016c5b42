/*
 * Turns the sprite list into a tween sequence that swaps the renderer's picture one callback at a
 * time. Awake finds the renderer and builds the sequence, enabling replays it from the start,
 * disabling pauses it and destroying kills it. The frame count, rate and loop settings are read
 * once, at the build, so later changes to them do not reach an existing sequence.
 */
#include "framework/Runtime/Components/SpriteRendererAnimated.h"

#include <string>

#include "engine/tween/Tweens.h"
#include "framework/Runtime/Components/QorComponentLookup.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"

namespace QorFramework {

const std::shared_ptr<Engine::Sequence>& SpriteRendererAnimated::sequence() {
    InitSequence();
    return _sequence;
}

void SpriteRendererAnimated::Awake() {
    _spriteRenderer = QorComponentLookup::InSelfOrChildren<Engine::SpriteRenderer>(gameObject());
    if (!_spriteRenderer)
        QOR_LOG_WARNING("SpriteRendererAnimated", "'" + gameObject()->name() + "' has no sprite renderer");
    InitSequence();
}

void SpriteRendererAnimated::OnEnable() {
    if (!_sequence) return;
    _sequence->Restart();
    _sequence->Play();
}

void SpriteRendererAnimated::OnDisable() {
    if (_sequence) _sequence->Pause();
}

void SpriteRendererAnimated::OnDestroy() {
    // The callbacks capture this, and a caller of sequence() may still hold the sequence, so
    // dropping our pointer alone would not be enough.
    if (_sequence) _sequence->Kill();
    _sequence.reset();
}

void SpriteRendererAnimated::InitSequence() {
    if (_sequence) return;
    const float interval = 1.0f / static_cast<float>(_fps < 1 ? 1 : _fps);
    _sequence = Engine::Tweens::NewSequence();
    for (int i = 0; i < static_cast<int>(_frames.size()); ++i) {
        _sequence->AppendCallback([this, i] { SetFrame(i); });
        // The interval follows its frame, so the last one is held too: three frames at 10 fps
        // change at 0, 0.1 and 0.2 s and the pass ends at 0.3 s.
        _sequence->AppendInterval(interval);
    }
    _sequence->SetLoops(_loopCount, _loopType)->SetAutoKill(false)->SetTarget(this);
}

void SpriteRendererAnimated::SetFrame(int frameIndex) {
    Engine::SpriteRenderer* renderer = _spriteRenderer.get();
    // The index was captured at the build, while the list is read now and may have been replaced
    // by a shorter one.
    if (!renderer || frameIndex < 0 || frameIndex >= static_cast<int>(_frames.size())) return;
    renderer->sprite(_frames[static_cast<size_t>(frameIndex)]);
}

}  // namespace QorFramework
