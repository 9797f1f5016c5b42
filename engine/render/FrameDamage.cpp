#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <limits>

namespace Engine {

namespace {

using Box = FrameDamage::Box;

Box Union(const Box& a, const Box& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// What drawing `a` and `b` as one rectangle costs more than drawing them apart, in pixels: the
// union's extra pixels against the walk over the frame's pieces that one rectangle fewer saves.
// Overlapping pixels drawn apart are drawn twice, so heavily overlapping pairs come out below zero.
long long Growth(const Box& a, const Box& b) {
    return Union(a, b).area() - a.area() - b.area() - FrameDamage::kRectCost;
}

bool Overlap(const Box& a, const Box& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

bool Holds(const Box& outer, const Box& inner) {
    return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 && outer.y1 >= inner.y1;
}

// Adds `box` to `rects`, absorbing every rectangle that is cheaper drawn with it than apart, and
// keeps to `limit` rectangles by merging the pair whose union costs the least.
void Insert(std::vector<Box>& rects, Box box, int limit) {
    for (size_t k = 0; k < rects.size();) {
        if (Growth(rects[k], box) <= 0) {
            box = Union(box, rects[k]);
            rects[k] = rects.back();
            rects.pop_back();
            k = 0;
        } else {
            ++k;
        }
    }
    rects.push_back(box);
    if (static_cast<int>(rects.size()) <= limit) return;
    size_t a = 0, b = 1;
    long long best = std::numeric_limits<long long>::max();
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j) {
            const long long grow = Growth(rects[i], rects[j]);
            if (grow < best) {
                best = grow;
                a = i;
                b = j;
            }
        }
    const Box merged = Union(rects[a], rects[b]);
    rects.erase(rects.begin() + static_cast<long>(b));
    rects.erase(rects.begin() + static_cast<long>(a));
    Insert(rects, merged, limit);
}

}  // namespace

void FrameDamage::Add(uint64_t key, Box box, bool whole) {
    _current.push_back({key, box, whole});
}

void FrameDamage::Damage(const Box& box) {
    const Box clamped{std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, _width),
                      std::min(box.y1, _height)};
    if (!clamped.empty()) _boxes.push_back(clamped);
}

bool FrameDamage::Compare(int width, int height, std::vector<Box>& rects) {
    rects.clear();
    const bool known = _known && width == _width && height == _height;
    _known = true;
    _width = width;
    _height = height;
    _changed.clear();
    if (!known) {
        _previous.swap(_current);
        return false;
    }

    // The previous frame's pieces by key, each key's chain in draw order.
    const int n = static_cast<int>(_previous.size());
    const int m = static_cast<int>(_current.size());
    size_t size = 16;
    while (size < static_cast<size_t>(n) * 2) size *= 2;
    const uint64_t mask = size - 1;
    _slots.assign(size, -1);
    _nextSame.assign(static_cast<size_t>(n), -1);
    auto slotOf = [&](uint64_t key) -> int& {
        size_t at = static_cast<size_t>((key ^ (key >> 31)) & mask);
        while (_slots[at] >= 0 && _previous[static_cast<size_t>(_slots[at])].key != key) at = (at + 1) & mask;
        return _slots[at];
    };
    for (int i = n - 1; i >= 0; --i) {
        int& head = slotOf(_previous[static_cast<size_t>(i)].key);
        _nextSame[static_cast<size_t>(i)] = head;
        head = i;
    }

    // Each piece takes the first unclaimed equal of the frame before.
    _used.assign(static_cast<size_t>(n), 0);
    _match.assign(static_cast<size_t>(m), -1);
    for (int j = 0; j < m; ++j) {
        int& head = slotOf(_current[static_cast<size_t>(j)].key);
        if (head < 0) continue;
        _match[static_cast<size_t>(j)] = head;
        _used[static_cast<size_t>(head)] = 1;
        head = _nextSame[static_cast<size_t>(head)];
    }

    // The longest run of matched pieces still in their old order stays; the others changed place.
    _tails.clear();
    _before.assign(static_cast<size_t>(m), -1);
    for (int j = 0; j < m; ++j) {
        const int v = _match[static_cast<size_t>(j)];
        if (v < 0) continue;
        auto at = std::lower_bound(_tails.begin(), _tails.end(), v, [&](int piece, int value) {
            return _match[static_cast<size_t>(piece)] < value;
        });
        _before[static_cast<size_t>(j)] = at == _tails.begin() ? -1 : *(at - 1);
        if (at == _tails.end())
            _tails.push_back(j);
        else
            *at = j;
    }
    _stable.assign(static_cast<size_t>(m), 0);
    for (int j = _tails.empty() ? -1 : _tails.back(); j >= 0; j = _before[static_cast<size_t>(j)])
        _stable[static_cast<size_t>(j)] = 1;

    _boxes.clear();
    for (int j = 0; j < m; ++j)
        if (!_stable[static_cast<size_t>(j)]) Damage(_current[static_cast<size_t>(j)].box);
    for (int i = 0; i < n; ++i)
        if (!_used[static_cast<size_t>(i)]) Damage(_previous[static_cast<size_t>(i)].box);

    _changed.assign(_boxes.begin(), _boxes.end());
    for (const Box& box : _boxes) Insert(rects, box, kMaxRects);
    // A piece drawn uncut is redrawn whole wherever it is redrawn at all.
    for (bool grown = true; grown && !rects.empty();) {
        grown = false;
        for (const Piece& p : _current) {
            if (!p.whole) continue;
            const Box box{std::max(p.box.x0, 0), std::max(p.box.y0, 0), std::min(p.box.x1, width),
                          std::min(p.box.y1, height)};
            if (box.empty()) continue;
            for (Box& r : rects)
                if (Overlap(r, box) && !Holds(r, box)) {
                    r = Union(r, box);
                    grown = true;
                }
        }
        if (grown) {
            _boxes.swap(rects);
            rects.clear();
            for (const Box& box : _boxes) Insert(rects, box, kMaxRects);
        }
    }

    _previous.swap(_current);
    long long area = 0;
    for (const Box& r : rects) area += r.area();
    if (static_cast<double>(area) > kWholeShare * static_cast<double>(width) * static_cast<double>(height)) {
        rects.clear();
        return false;
    }
    return true;
}

}  // namespace Engine
