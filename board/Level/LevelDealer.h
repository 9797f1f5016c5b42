#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Game {

// The dealing rule of a board, apart from the scene: which icon id each place of the dealing
// list gets. The list runs from the top layer down, each layer in its shuffled order; each run
// of `kinds` triples uses every kind once in a fresh order, and the difficulty takes the second
// and third stone of a triple from further down the list.
class LevelDealer {
public:
    // One random byte per call. The game passes the strong source, tools a seeded generator.
    using ByteSource = std::function<uint8_t()>;

    LevelDealer() = delete;

    // The icon kinds a deal uses: a variant outside is taken as the nearer end.
    static constexpr int kMinKinds = 7;
    static constexpr int kMaxKinds = 16;

    // The ids for a list of `count` places, in list order.
    static std::vector<int> Deal(size_t count, int variant, int difficult, const ByteSource& bytes);

    // Fisher-Yates from the end on one byte per draw, rejecting biased bytes: the very draws
    // ExtensionsArray::Shuffle makes, so a seeded source gives the game's own shuffles.
    template <class T>
    static void Shuffle(std::vector<T>& array, const ByteSource& bytes) {
        const size_t n = array.size();
        if (n > 255) throw std::length_error("LevelDealer::Shuffle: at most 255 elements, not " + std::to_string(n));
        for (size_t m = n; m >= 2; --m) {
            const size_t limit = m * (255 / m);
            uint8_t b = bytes();
            while (b >= limit) b = bytes();
            using std::swap;
            swap(array[b % m], array[m - 1]);
        }
    }
};

}  // namespace Game
