#pragma once

#include <concepts>
#include <cstddef>
#include <ranges>
#include <utility>
#include <vector>

#include "engine/platform/Prng.h"
#include "engine/platform/Random.h"
#include "framework/Runtime/Extensions/Collections/SequenceDetail.h"

namespace QorFramework {

// Elements that make their own copy: a value with Clone(), or a pointer-like whose target has one.
template <class T>
concept SelfCloning = requires(const T& e) {
    { e.Clone() } -> std::convertible_to<T>;
}
|| (std::is_constructible_v<T, std::nullptr_t> && requires(const T& e) {
    { e->Clone() } -> std::convertible_to<T>;
    { e == nullptr } -> std::convertible_to<bool>;
});

// Helpers on lists (std::vector). Errors are thrown as for ExtensionsArray: std::out_of_range
// for an element that is not there (First, Last, GetClamp or GetRandom of an empty list; a bad
// Swap index), std::domain_error for the loop helpers on an empty list,
// std::length_error for a negative Resize.
class ExtensionsList {
public:
    ExtensionsList() = delete;

    // Fisher-Yates from the end: for m = n down to 2, k uniform in 0..m - 1 from a generator made
    // for this call (seeded from the strong source), and elements k and m - 1 swap.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        if (list.size() < 2) return;
        Engine::Prng prng;
        using std::swap;
        for (size_t m = list.size(); m >= 2; --m) swap(list[static_cast<size_t>(prng.Below(m))], list[m - 1]);
    }

    template <class T>
    static T& First(std::vector<T>& list) {
        SequenceDetail::RequireElements(list, "ExtensionsList::First");
        return list.front();
    }
    template <class T>
    static const T& First(const std::vector<T>& list) {
        SequenceDetail::RequireElements(list, "ExtensionsList::First");
        return list.front();
    }

    template <class T>
    static T& Last(std::vector<T>& list) {
        SequenceDetail::RequireElements(list, "ExtensionsList::Last");
        return list.back();
    }
    template <class T>
    static const T& Last(const std::vector<T>& list) {
        SequenceDetail::RequireElements(list, "ExtensionsList::Last");
        return list.back();
    }

    // A negative index gives the first element, an index past the end the last.
    template <class T>
    static T& GetClamp(std::vector<T>& list, int index) {
        SequenceDetail::RequireElements(list, "ExtensionsList::GetClamp");
        return list[static_cast<size_t>(SequenceDetail::ClampIndex(SequenceDetail::Count(list), index))];
    }
    template <class T>
    static const T& GetClamp(const std::vector<T>& list, int index) {
        SequenceDetail::RequireElements(list, "ExtensionsList::GetClamp");
        return list[static_cast<size_t>(SequenceDetail::ClampIndex(SequenceDetail::Count(list), index))];
    }

    // The element at an index from the engine's random source, 0 included to n excluded.
    template <class T>
    static T& GetRandom(std::vector<T>& list) {
        SequenceDetail::RequireElements(list, "ExtensionsList::GetRandom");
        return list[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
    }
    template <class T>
    static const T& GetRandom(const std::vector<T>& list) {
        SequenceDetail::RequireElements(list, "ExtensionsList::GetRandom");
        return list[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
    }

    // index mod n, wrapping a negative index from the end: -1 gives n - 1, -n gives 0.
    template <class T>
    static int GetLoopIndex(const std::vector<T>& list, int index) {
        return SequenceDetail::LoopIndex(SequenceDetail::Count(list), index, "ExtensionsList::GetLoopIndex");
    }

    template <class T>
    static T& GetLoop(std::vector<T>& list, int index) {
        return list[static_cast<size_t>(
            SequenceDetail::LoopIndex(SequenceDetail::Count(list), index, "ExtensionsList::GetLoop"))];
    }
    template <class T>
    static const T& GetLoop(const std::vector<T>& list, int index) {
        return list[static_cast<size_t>(
            SequenceDetail::LoopIndex(SequenceDetail::Count(list), index, "ExtensionsList::GetLoop"))];
    }

    template <class T>
    static void SetLoop(std::vector<T>& list, int index, T item) {
        list[static_cast<size_t>(SequenceDetail::LoopIndex(SequenceDetail::Count(list), index,
                                                           "ExtensionsList::SetLoop"))] = std::move(item);
    }

    // In place: drops the elements from newSize on, or appends defaultValue up to newSize.
    template <class T>
    static void Resize(std::vector<T>& list, int newSize, const T& defaultValue) {
        SequenceDetail::RequireSize(newSize, "ExtensionsList::Resize");
        list.resize(static_cast<size_t>(newSize), defaultValue);
    }

    template <class T>
    static void Swap(std::vector<T>& list, int index0, int index1) {
        SequenceDetail::RequireIndex(list, index0, "ExtensionsList::Swap");
        SequenceDetail::RequireIndex(list, index1, "ExtensionsList::Swap");
        using std::swap;
        swap(list[static_cast<size_t>(index0)], list[static_cast<size_t>(index1)]);
    }

    // Any indexed collection; a null pointer to one counts as none.
    template <IndexedSequence C>
    static bool IsOutOfBounds(const C& collection, int index) {
        return index < 0 || index >= SequenceDetail::Count(collection);
    }
    template <IndexedSequence C>
    static bool IsOutOfBounds(const C* collection, int index) {
        return !collection || IsOutOfBounds(*collection, index);
    }

    template <IndexedSequence C>
    static bool IsNullOrEmpty(const C& collection) {
        return SequenceDetail::Count(collection) == 0;
    }
    template <IndexedSequence C>
    static bool IsNullOrEmpty(const C* collection) {
        return !collection || IsNullOrEmpty(*collection);
    }

    // A new list of each element's own clone, in order; a null element stays null.
    template <SelfCloning T>
    static std::vector<T> Clone(const std::vector<T>& list) {
        std::vector<T> out;
        out.reserve(list.size());
        for (const T& e : list) {
            if constexpr (requires { e.Clone(); })
                out.push_back(e.Clone());
            else
                out.push_back(e == nullptr ? T(nullptr) : T(e->Clone()));
        }
        return out;
    }
};

}  // namespace QorFramework
