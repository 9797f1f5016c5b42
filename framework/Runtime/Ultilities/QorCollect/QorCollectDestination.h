#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ptr.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "framework/Runtime/Components/MonoCached.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectConfig.h"

namespace QorFramework {

// Where the effects of one configuration land while this component is enabled (the most
// recently enabled destination of a configuration wins). It reports the start of each effect
// with its amount, every landing with the share of the items in flight landed so far (1 with
// the last one, over all effects in flight), and the end of each effect.
class QorCollectDestination : public MonoCached {
public:
    QorCollectDestination() { _receivesUpdates = false; }

    // Authored: the transform the items fly to (this one when not set) and the configuration
    // whose effects land here, set before the component is enabled.
    void target(Engine::Transform* value) { _target = value; }
    const QorCollectConfig* config() const { return _config; }
    void config(const QorCollectConfig* value) { _config = value; }

    // The landing point, in world space.
    Engine::Vector3 position();

    // `spawnCount` more items are on their way, standing for an amount of `valueCount`.
    void ReturnBegin(int valueCount, int spawnCount);
    // One item landed.
    void Return();
    void ReturnEnd();

    Engine::Event<int> eventReturnBegin;
    Engine::Event<float> eventReturn;
    Engine::Event<> eventReturnEnd;

    int returnExpect() const { return _returnExpect; }
    int returnCount() const { return _returnCount; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ptr<Engine::Transform> _target;
    const QorCollectConfig* _config = nullptr;
    // The configuration this destination was pushed for, so a later change of config pops
    // the right stack.
    const QorCollectConfig* _pushedFor = nullptr;
    int _returnExpect = 0;
    int _returnCount = 0;
};

}  // namespace QorFramework
