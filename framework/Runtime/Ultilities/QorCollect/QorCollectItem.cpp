/*
 * Plays one item's flight: Construct makes a sequence, has the configuration's steps fill it, and
 * on completion reports the landing and destroys the object. Without a destination or
 * configuration the object is destroyed and no landing is reported.
 */
#include "framework/Runtime/Ultilities/QorCollect/QorCollectItem.h"

#include "engine/tween/Tweens.h"

namespace QorFramework {

Engine::RectTransform* QorCollectItem::rectTransform() {
    if (Engine::RectTransform* rt = _rectTransform.get()) return rt;
    _rectTransform = gameObject()->rectTransform();
    return _rectTransform.get();
}

void QorCollectItem::Construct(const QorCollectConfig* config, QorCollectDestination* destination) {
    _destination = destination;
    if (!_destination || !config) {
        Engine::Object::Destroy(gameObject());
        return;
    }
    if (_sequence) _sequence->Kill();
    _sequence = Engine::Tweens::NewSequence();
    // Steps read sequence() and destination() from this item, so both are set before this loop.
    for (const std::unique_ptr<QorCollectStep>& step : config->steps())
        if (step) step->Apply(*this);
    _sequence->SetTarget(this)->OnComplete([this] {
        // The destination may have gone while the item flew.
        if (QorCollectDestination* d = _destination.get()) d->Return();
        Engine::Object::Destroy(gameObject());
    });
}

// The completion callback captures this, so the sequence must not outlive the item.
void QorCollectItem::OnDestroy() {
    if (_sequence) _sequence->Kill();
    _sequence.reset();
}

}  // namespace QorFramework
