/*
 * Stateless tests on stones, colours and positions; both comparisons sum the squared component
 * differences, so two values count as equal when less than about 1e-5 apart.
 */
#include "game/Logic/Stone/StoneExtensions.h"

#include "game/Logic/Stone/Stone.h"

namespace Game {

bool StoneExtensions::IsNullOrCollected(const Engine::Ptr<Stone>& stone) {
    const Stone* s = stone.get();
    return !s || s->isCollected();
}

bool StoneExtensions::SameColor(Engine::Color a, Engine::Color b) {
    float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

bool StoneExtensions::SamePosition(Engine::Vector3 a, Engine::Vector3 b) {
    return (a - b).sqrMagnitude() < 1e-10f;
}

}  // namespace Game
