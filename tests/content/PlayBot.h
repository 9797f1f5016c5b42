#pragma once

#include <map>
#include <vector>

#include "PlayFixture.h"

namespace PlayTest {

// A small player for scenario tests. It reads the board and the tray through their public state
// (Level, Queue) and taps free stones where they show on screen, through injected pointers.
// Aiming to win it completes a kind waiting in the tray, else extends one, else starts the kind
// with the most free stones; aiming to lose it starts a new kind whenever it can.
class PlayBot {
public:
    enum class Aim { Win, Lose };

    PlayBot(PlayFixture& play, Aim aim) : _play(play), _aim(aim) {}

    // Moves until a result is posted, the board is empty, or nothing can be tapped; the taps made.
    int Play(int maxMoves = 400) {
        int moves = 0;
        while (moves < maxMoves && _play.results.empty()) {
            Stone* stone = Choose();
            if (!stone) break;
            _play.Tap(stone);
            ++moves;
            if (!_play.results.empty()) break;
            if (!stone->isCollected()) {
                ++_missed;
                // Still landing or flying back: give it time.
                _play.StepSeconds(0.3);
                if (_missed > 20) break;
                continue;
            }
            _play.StepSeconds(0.1);
        }
        // Without a result yet, let the last triple finish vanishing.
        if (_play.results.empty()) _play.StepSeconds(1);
        return moves;
    }

    int missed() const { return _missed; }

    Stone* Choose() const {
        std::map<int, int> waiting;
        for (int id : _play.QueueIds()) ++waiting[id];
        std::vector<Stone*> free = _play.FreeStones();
        std::map<int, int> freeOfId;
        for (Stone* s : free) ++freeOfId[s->id()];

        Stone* best = nullptr;
        int bestScore = -1;
        for (Stone* s : free) {
            int inTray = waiting.count(s->id()) ? waiting[s->id()] : 0;
            int score = 0;
            if (_aim == Aim::Win)
                score = inTray * 1000 + (inTray + freeOfId[s->id()] >= 3 ? 100 : 0) + freeOfId[s->id()];
            else
                score = inTray == 0 ? 1000 - freeOfId[s->id()] : 0;
            if (score > bestScore) {
                bestScore = score;
                best = s;
            }
        }
        return best;
    }

private:
    PlayFixture& _play;
    Aim _aim;
    int _missed = 0;
};

}  // namespace PlayTest
