/*
 * Draws a random integer; int arguments select the engine's integer range, whose upper bound is
 * excluded.
 */
#include "framework/Runtime/Extensions/Engine/ExtensionsVector2Int.h"

#include "engine/platform/Random.h"

namespace QorFramework {

int ExtensionsVector2Int::RandomWithin(Engine::Vector2Int range) {
    return Engine::Random::Range(range.x, range.y);
}

}  // namespace QorFramework
