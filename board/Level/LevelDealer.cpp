#include "board/Level/LevelDealer.h"

#include <algorithm>
#include <numeric>

namespace Game {

std::vector<int> LevelDealer::Deal(size_t count, int variant, int difficult, const ByteSource& bytes) {
    const int kinds = std::clamp(variant, kMinKinds, kMaxKinds);
    // The remote sheet may send any number: beyond twice the list every position is the last.
    const size_t d = static_cast<size_t>(std::clamp<long long>(difficult, 0, 2 * static_cast<long long>(count)));
    const size_t s = (d + 1) / 2, t = d / 2;
    std::vector<int> ids(static_cast<size_t>(kinds));
    std::iota(ids.begin(), ids.end(), 0);
    Shuffle(ids, bytes);

    // `left` holds the list places not dealt yet, in list order.
    std::vector<size_t> left(count);
    std::iota(left.begin(), left.end(), size_t{0});
    std::vector<int> dealt(count, 0);
    auto take = [&](size_t position, int id) {
        if (left.empty()) return;
        const size_t at = std::min(position, left.size() - 1);
        dealt[left[at]] = id;
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
    };
    size_t j = 0;
    while (!left.empty()) {
        if (j == ids.size()) {
            Shuffle(ids, bytes);
            j = 0;
        }
        const int id = ids[j];
        take(0, id);
        take(s, id);
        take(t, id);
        ++j;
    }
    return dealt;
}

}  // namespace Game
