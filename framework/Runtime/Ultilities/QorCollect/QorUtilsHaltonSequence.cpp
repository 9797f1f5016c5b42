/*
 * Moves a shared point along a low-discrepancy sequence, one step per call. Each axis has its own
 * counter, and a step adds or subtracts only the fractions of the digits that changed, so position
 * and counters must stay in step.
 */
#include "framework/Runtime/Ultilities/QorCollect/QorUtilsHaltonSequence.h"

#include "framework/Runtime/Core/QorStatics.h"

namespace QorFramework {

namespace {
constexpr float kOneOverThree = 1.0f / 3.0f;
constexpr float kOneOverFive = 1.0f / 5.0f;
}  // namespace

int64_t QorUtilsHaltonSequence::Increment(bool useX, bool useY, bool useZ) {
    Prepare();

    int64_t old = _base2;
    ++_base2;
    if (useX) {
        // The set bits are the digits that flipped. Going from 1 to 2 gives 3: x loses 0.5, then
        // gains 0.25, and moves from 0.5 to 0.25.
        int64_t diff = _base2 ^ old;
        float factor = 0.5f;
        while (diff > 0) {
            if (old & 1)
                currentPosition.x -= factor;
            else
                currentPosition.x += factor;
            factor *= 0.5f;
            diff >>= 1;
            old >>= 1;
        }
    }

    ++_base3;
    if (useY) {
        int64_t mask = 0x3;
        int64_t one = 0x1;
        float factor = kOneOverThree;
        // A digit that reads 3 carries into the next one.
        while ((_base3 & mask) == mask) {
            _base3 += one;
            currentPosition.y -= 2 * factor;
            mask <<= 2;
            one <<= 2;
            factor *= kOneOverThree;
        }
        currentPosition.y += factor;
    }

    ++_base5;
    if (useZ) {
        int64_t mask = 0x7;
        int64_t five = 0x5;
        int64_t three = 0x3;
        float factor = kOneOverFive;
        // A digit that reads 5 becomes 8, which carries into the next three bits.
        while ((_base5 & mask) == five) {
            _base5 += three;
            currentPosition.z -= 4 * factor;
            mask <<= 3;
            five <<= 3;
            three <<= 3;
            factor *= kOneOverFive;
        }
        currentPosition.z += factor;
    }

    return _base2;
}

void QorUtilsHaltonSequence::Reset() {
    currentPosition = {};
    _base2 = 0;
    _base3 = 0;
    _base5 = 0;
}

void QorUtilsHaltonSequence::Prepare() {
    // The static initializer runs once, so Reset is registered on the first Increment only.
    static const bool registered = (QorStatics::Register(&Reset), true);
    (void)registered;
}

}  // namespace QorFramework
