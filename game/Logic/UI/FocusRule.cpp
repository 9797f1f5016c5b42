#include "game/Logic/UI/FocusRule.h"

#include <cmath>

namespace Game {

namespace {

// Half a hair: points on the same row or column as the focus are not ahead of it.
constexpr float kAhead = 1e-3f;
// A step off the line counts twice a step along it: the focus keeps to its row or column, and
// two keys at right angles never trade the same pair of stones back and forth.
constexpr float kAcrossWeight = 2;

Engine::Vector2 Axis(FocusDirection direction) {
    switch (direction) {
        case FocusDirection::Up:
            return {0, 1};
        case FocusDirection::Down:
            return {0, -1};
        case FocusDirection::Left:
            return {-1, 0};
        case FocusDirection::Right:
        default:
            return {1, 0};
    }
}

}  // namespace

int FocusRule::Next(const std::vector<Engine::Vector2>& points, Engine::Vector2 from, FocusDirection direction,
                    int skip) {
    const Engine::Vector2 axis = Axis(direction);
    int best = -1;
    float bestScore = 0;
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        if (i == skip) continue;
        const float dx = points[i].x - from.x, dy = points[i].y - from.y;
        const float along = dx * axis.x + dy * axis.y;
        if (along <= kAhead) continue;
        const float across = std::abs(dx * axis.y - dy * axis.x);
        const float score = along + kAcrossWeight * across;
        if (best < 0 || score < bestScore - kAhead) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

int FocusRule::Nearest(const std::vector<Engine::Vector2>& points, Engine::Vector2 towards) {
    int best = -1;
    float bestDistance = 0;
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        const float dx = points[i].x - towards.x, dy = points[i].y - towards.y;
        const float distance = dx * dx + dy * dy;
        if (best < 0 || distance < bestDistance - kAhead) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace Game
