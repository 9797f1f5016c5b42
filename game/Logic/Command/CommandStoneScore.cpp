/*
 * Scores a group of stones with staggered delays and can take that back. Execute and Undo both go
 * through the stones first and then post an event with the start index and the stones that still
 * exist.
 */
#include "game/Logic/Command/CommandStoneScore.h"

#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "game/Event/Stone/EventStoneScore.h"
#include "game/Event/Stone/EventStoneUnScore.h"
#include "game/Factory/FactoryConfig.h"
#include "game/Logic/Stone/Stone.h"

namespace Game {

using QorFramework::StaticBus;

CommandStoneScore::CommandStoneScore(int indexStart, const std::vector<Stone*>& stones)
    : _indexStart(indexStart) {
    _stones.reserve(stones.size());
    for (Stone* stone : stones) _stones.emplace_back(stone);
}

void CommandStoneScore::Execute() {
    // The last stone has only just started its flight into the queue: wait one move, then
    // vanish one after another.
    float delay = FactoryConfig::stoneAnimationMoveDuration();
    float between = FactoryConfig::stoneAnimationScoreDelayBetween();
    // With a move of 0.3 and a gap of 0.1, three stones get 0.3, 0.4 and 0.5; only index 0 is
    // flagged as first. The event below is posted at once, without waiting for these delays.
    for (size_t i = 0; i < _stones.size(); ++i)
        if (Stone* stone = _stones[i].get()) stone->Score(delay + between * static_cast<float>(i), i == 0);
    StaticBus<EventStoneScore>::Post(EventStoneScore(_indexStart, stones()));
}

void CommandStoneScore::Undo() {
    for (const Engine::Ptr<Stone>& stone : _stones)
        if (stone) stone->Unscore();
    StaticBus<EventStoneUnScore>::Post(EventStoneUnScore(_indexStart, stones()));
}

int CommandStoneScore::ID() {
    // The first stone's id stands for the whole group.
    Stone* first = _stones.empty() ? nullptr : _stones.front().get();
    return first ? first->id() : -1;
}

std::vector<Stone*> CommandStoneScore::stones() const {
    std::vector<Stone*> out;
    out.reserve(_stones.size());
    // Stones that are gone are left out, so listeners get no null but perhaps a shorter list.
    for (const Engine::Ptr<Stone>& stone : _stones)
        if (Stone* s = stone.get()) out.push_back(s);
    return out;
}

}  // namespace Game
