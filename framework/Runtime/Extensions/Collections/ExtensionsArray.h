#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/platform/SecureRandom.h"
#include "framework/Runtime/Extensions/Collections/SequenceDetail.h"

namespace QorFramework {

// Helpers on arrays (std::vector, std::array, std::span). Errors are thrown: std::out_of_range
// for an element that is not there (First, Last, GetClamp or GetRandom of an empty array; a bad
// SwapElements index), std::domain_error for the loop helpers on an empty array (index mod 0),
// std::length_error for a negative Resize or a Shuffle of more than 255 elements.
class ExtensionsArray {
public:
    ExtensionsArray() = delete;

    // Fisher-Yates from the end on cryptographically strong bytes: for m = n down to 2, k comes
    // from a byte b drawn until b < m * (255 / m), then k = b mod m, and elements k and m - 1
    // swap. The rejection keeps every k equally likely; one byte serves at most 255 elements, so
    // a longer array is refused rather than shuffled with a bias.
    template <IndexedSequence C>
    static void Shuffle(C& array) {
        const long long n = SequenceDetail::Count(array);
        if (n > 255)
            throw std::length_error("ExtensionsArray::Shuffle: takes at most 255 elements, not " +
                                    std::to_string(n));
        using std::swap;
        for (long long m = n; m >= 2; --m) {
            const long long limit = m * (255 / m);
            uint8_t b = Engine::SecureRandom::Byte();
            while (b >= limit) b = Engine::SecureRandom::Byte();
            swap(SequenceDetail::At(array, b % m), SequenceDetail::At(array, m - 1));
        }
    }

    template <IndexedSequence C>
    static decltype(auto) First(C& array) {
        SequenceDetail::RequireElements(array, "ExtensionsArray::First");
        return SequenceDetail::At(array, 0);
    }

    template <IndexedSequence C>
    static decltype(auto) Last(C& array) {
        SequenceDetail::RequireElements(array, "ExtensionsArray::Last");
        return SequenceDetail::At(array, SequenceDetail::Count(array) - 1);
    }

    // A negative index gives the first element, an index past the end the last.
    template <IndexedSequence C>
    static decltype(auto) GetClamp(C& array, int index) {
        SequenceDetail::RequireElements(array, "ExtensionsArray::GetClamp");
        return SequenceDetail::At(array, SequenceDetail::ClampIndex(SequenceDetail::Count(array), index));
    }

    // The element at an index from the engine's random source, 0 included to n excluded.
    template <IndexedSequence C>
    static decltype(auto) GetRandom(C& array) {
        SequenceDetail::RequireElements(array, "ExtensionsArray::GetRandom");
        return SequenceDetail::At(array,
                                  Engine::Random::Range(0, static_cast<int>(SequenceDetail::Count(array))));
    }

    // The element, or none when the index is outside the array.
    template <IndexedSequence C>
    requires NullableElement<std::ranges::range_value_t<C>>
    static std::ranges::range_value_t<C> GetTry(const C& array, int index) {
        if (index < 0 || index >= SequenceDetail::Count(array)) return nullptr;
        return SequenceDetail::At(array, index);
    }

    // index mod n, wrapping a negative index from the end: -1 gives n - 1, -n gives 0.
    template <IndexedSequence C>
    static int GetLoopIndex(const C& array, int index) {
        return SequenceDetail::LoopIndex(SequenceDetail::Count(array), index,
                                         "ExtensionsArray::GetLoopIndex");
    }

    template <IndexedSequence C>
    static decltype(auto) GetLoop(C& array, int index) {
        return SequenceDetail::At(array, SequenceDetail::LoopIndex(SequenceDetail::Count(array), index,
                                                                   "ExtensionsArray::GetLoop"));
    }

    template <IndexedSequence C>
    static void SetLoop(C& array, int index, std::ranges::range_value_t<C> item) {
        SequenceDetail::At(array, SequenceDetail::LoopIndex(SequenceDetail::Count(array), index,
                                                            "ExtensionsArray::SetLoop")) = std::move(item);
    }

    // The same array when the size is unchanged; otherwise a new one holding the first
    // min(size, n) elements, then copies of defaultValue.
    template <class T>
    static std::vector<T> Resize(std::vector<T> array, int size, const T& defaultValue) {
        SequenceDetail::RequireSize(size, "ExtensionsArray::Resize");
        if (static_cast<size_t>(size) == array.size()) return array;
        std::vector<T> resized;
        resized.reserve(static_cast<size_t>(size));
        const size_t kept = std::min(array.size(), static_cast<size_t>(size));
        std::move(array.begin(), array.begin() + static_cast<std::ptrdiff_t>(kept),
                  std::back_inserter(resized));
        resized.resize(static_cast<size_t>(size), defaultValue);
        return resized;
    }

    template <IndexedSequence C>
    static void SwapElements(C& array, int index0, int index1) {
        SequenceDetail::RequireIndex(array, index0, "ExtensionsArray::SwapElements");
        SequenceDetail::RequireIndex(array, index1, "ExtensionsArray::SwapElements");
        using std::swap;
        swap(SequenceDetail::At(array, index0), SequenceDetail::At(array, index1));
    }
};

}  // namespace QorFramework
