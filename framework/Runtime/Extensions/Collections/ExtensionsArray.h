#pragma once

#include <algorithm>
#include <iterator>
#include <ranges>
#include <utility>
#include <vector>

#include "framework/Runtime/Extensions/Collections/SequenceDetail.h"

namespace QorFramework {

// Helpers on arrays (std::vector, std::array, std::span). Errors are thrown: std::out_of_range
// for an element that is not there (First, Last, GetClamp or GetRandom of an empty array; a bad
// SwapElements index), std::domain_error for the loop helpers on an empty array (index mod 0),
// std::length_error for a negative Resize.
class ExtensionsArray {
public:
    ExtensionsArray() = delete;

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

    // A negative index gives the first element, one past the end the last.
    template <IndexedSequence C>
    static decltype(auto) GetClamp(C& array, int index) {
        SequenceDetail::RequireElements(array, "ExtensionsArray::GetClamp");
        return SequenceDetail::At(array, SequenceDetail::ClampIndex(SequenceDetail::Count(array), index));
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
