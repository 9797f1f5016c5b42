#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"

namespace QorFramework {

// An incremental Halton sequence in bases 2, 3 and 5: after n increments with every axis on,
// currentPosition is the n-th point (radical inverses of n), reached from the point before by
// changing only the digits that change. The factors are single precision, so a long run drifts
// slightly from the exact points.
class QorUtilsHaltonSequence {
public:
    QorUtilsHaltonSequence() = delete;

    static inline Engine::Vector3 currentPosition;

    // Steps every counter by one; an axis turned off keeps its coordinate (its counter still
    // moves on, without carrying). Returns the new base-2 count.
    static int64_t Increment(bool useX = true, bool useY = true, bool useZ = true);
    static void Reset();

private:
    static void Prepare();

    static inline int64_t _base2 = 0;
    // Base-3 digits of two bits each, base-5 digits of three bits each.
    static inline int64_t _base3 = 0;
    static inline int64_t _base5 = 0;
};

}  // namespace QorFramework
