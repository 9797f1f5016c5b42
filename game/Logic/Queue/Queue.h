#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace Engine {
class Transform;
}

namespace Game {

class EventLevelResume;
class EventLevelStart;
class EventStoneCollect;
class EventStoneReturn;
class EventStoneScore;
class EventStoneUnScore;
class Stone;

// The tray under the board. Collected stones stand in it in an order of its own, kinds together,
// laid out on the slots from left to right; three of a kind side by side are scored at once, and
// seven stones waiting with no triple among them lose the level.
class Queue : public QorFramework::MonoCached {
public:
    Queue() = default;

    // The slots, left to right; only their world positions are used.
    const std::vector<Engine::Ptr<Engine::Transform>>& containers() const { return _containers; }
    void containers(std::vector<Engine::Ptr<Engine::Transform>> value) { _containers = std::move(value); }
    // The queue order: the stones waiting and, until the next arrangement, scored ones shrinking.
    const std::vector<Engine::Ptr<Stone>>& stones() const { return _stones; }
    // The uniform scale of a stone in the tray.
    float stoneScale() const { return _stoneScale; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void StaticBus_LevelStart(const EventLevelStart& e);
    void StaticBus_LevelResume(const EventLevelResume& e);
    void StaticBus_StoneCollect(const EventStoneCollect& e);
    void StaticBus_StoneReturn(const EventStoneReturn& e);
    void StaticBus_StoneScore(const EventStoneScore& e);
    void StaticBus_StoneUnScore(const EventStoneUnScore& e);

    void Construct();
    void Add(Stone* stoneNew);
    void ArrangeStones();
    void CheckMatch3();
    void CheckFull();
    // Where the tray stands now: its slots' world positions and the stone scale they call for.
    struct TrayPlacement {
        std::vector<Engine::Vector3> slots;
        float stoneScale = 0;
    };
    TrayPlacement MeasureTray();
    void FollowTray(const TrayPlacement& from);

    std::vector<Engine::Ptr<Engine::Transform>> _containers;
    std::vector<Engine::Ptr<Stone>> _stones;
    float _stoneScale = 1;
    // The tray as the stones were last placed on it; a resize moves the slots under them.
    std::optional<TrayPlacement> _placement;
    std::shared_ptr<Engine::Sequence> _tween;
};

}  // namespace Game
