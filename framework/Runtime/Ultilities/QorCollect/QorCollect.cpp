/*
 * Runs an effect in two phases that share _tween: a sequence that releases items at even
 * intervals, then an endless delayed call that waits for the last child of this transform to go.
 * Construct starts it and tells the destination what is coming. Each release instantiates the
 * template as a child and hands it the configuration and destination. CheckEmpty ends the effect
 * once, telling the destination first, then the callback, and destroying the object last.
 */
#include "framework/Runtime/Ultilities/QorCollect/QorCollect.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/tween/Tweens.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Extensions/Collections/ExtensionsList.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectItem.h"

namespace QorFramework {

namespace {
// The check runs on every update of a delayed call that never ends.
constexpr float kCheckPeriod = 1;
}  // namespace

void QorCollect::Construct(const QorCollectConfig* config, QorCollectDestination* destination, int count,
                           std::function<void()> onComplete) {
    _config = config;
    _destination = destination;
    _onComplete = std::move(onComplete);
    const int spawnCount = config ? config->GetSpawnCount(count) : 0;
    // Five items have four gaps, so a spawn duration of 1 puts them 0.25 apart. Fewer than two
    // items have no gap, and the test avoids a division by zero.
    const float interval =
        spawnCount < 2 ? 0.0f : config->spawnDuration() / static_cast<float>(spawnCount - 1);
    if (config && spawnCount > 0 && config->spawnPositions().empty())
        QOR_LOG_WARNING("QorCollect",
                        "'" + config->name() + "' has no sample positions; items start at its centre");

    if (_tween) _tween->Kill();
    _tween = Engine::Tweens::NewSequence();
    for (int i = 0; i < spawnCount; ++i) {
        _tween->AppendCallback([this, i] { ReleaseItem(i); });
        // An interval follows the last item too, so the emptiness check starts one interval after
        // the final release.
        _tween->AppendInterval(interval);
    }
    _tween->SetTarget(this)->OnComplete([this] {
        // Storing the check in _tween lets OnDestroy kill whichever phase is running.
        _tween = Engine::Tweens::DelayedCall(kCheckPeriod, nullptr, false);
        _tween->SetLoops(-1)->SetTarget(this)->OnUpdate([this] { CheckEmpty(); });
    });

    // Both numbers are passed because the configuration can map a large count to far fewer items.
    if (QorCollectDestination* d = _destination.get()) d->ReturnBegin(count, spawnCount);
}

void QorCollect::OnDestroy() {
    // The tween callbacks capture this object's raw pointer, so they must not outlive it.
    if (_tween) _tween->Kill();
    _tween.reset();
}

void QorCollect::ReleaseItem(int index) {
    const Engine::Prefab* prefab = _config ? _config->spawnPrefab() : nullptr;
    if (!prefab) {
        QOR_LOG_ERROR("QorCollect",
                      "'" + (_config ? _config->name() : std::string("?")) + "' has no item template");
        return;
    }
    Engine::GameObject* go = Engine::Instantiate(*prefab, transformCached(), false);
    if (!go) return;
    const std::vector<Engine::Vector3>& positions = _config->spawnPositions();
    go->transform()->localPosition(positions.empty() ? Engine::Vector3{}
                                                     : ExtensionsList::GetLoop(positions, index));
    QorCollectItem* item = go->GetComponent<QorCollectItem>();
    if (!item) {
        // Left in place it would keep the effect from ever ending.
        QOR_LOG_ERROR("QorCollect", "the template '" + prefab->name + "' carries no QorCollectItem");
        Engine::Object::Destroy(go);
        return;
    }
    item->Construct(_config, _destination.get());
}

void QorCollect::CheckEmpty() {
    // Items are released as children of this transform, so a child count of 0 means they have all
    // gone. The flag is set before the calls below, so a further update of the endless check
    // cannot end the effect twice.
    if (_ended || transformCached()->childCount() > 0) return;
    _ended = true;
    if (QorCollectDestination* d = _destination.get()) d->ReturnEnd();
    if (_onComplete) _onComplete();
    Engine::Object::Destroy(gameObject());
}

}  // namespace QorFramework
