#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <ranges>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace QorFramework {

// An indexed sequence: std::vector, std::array, std::span and the like.
template <class C>
concept IndexedSequence = std::ranges::random_access_range<C> && std::ranges::sized_range<C>;

// Elements that can be "none": pointers and smart pointers.
template <class T>
concept NullableElement = std::copy_constructible<T> && std::is_constructible_v<T, std::nullptr_t>;

// The checked element access that ExtensionsArray and ExtensionsList share; `helper` names the
// caller in the error.
namespace SequenceDetail {

template <class C>
long long Count(const C& c) {
    return static_cast<long long>(std::ranges::size(c));
}

template <class C>
decltype(auto) At(C& c, long long index) {
    return std::ranges::begin(c)[static_cast<std::ranges::range_difference_t<C>>(index)];
}

template <class C>
void RequireElements(const C& c, const char* helper) {
    if (Count(c) == 0) throw std::out_of_range(std::string(helper) + ": the sequence is empty");
}

template <class C>
void RequireIndex(const C& c, int index, const char* helper) {
    if (index < 0 || index >= Count(c))
        throw std::out_of_range(std::string(helper) + ": index " + std::to_string(index) +
                                " is outside a sequence of " + std::to_string(Count(c)));
}

// index mod n, wrapping a negative index from the end: -1 gives n - 1, -n gives 0.
inline int LoopIndex(long long count, int index, const char* helper) {
    if (count == 0) throw std::domain_error(std::string(helper) + ": the sequence is empty (index mod 0)");
    const long long i = index;
    return static_cast<int>(i >= 0 ? i % count : (count - (-i % count)) % count);
}

inline long long ClampIndex(long long count, int index) {
    return std::clamp<long long>(index, 0, count - 1);
}

inline void RequireSize(int size, const char* helper) {
    if (size < 0) throw std::length_error(std::string(helper) + ": negative size " + std::to_string(size));
}

}  // namespace SequenceDetail

}  // namespace QorFramework
