#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

// What changed on the output between two frames, told from what each frame drew rather than from
// who changed what: every drawn piece (a clear, a quad, a few triangles) is a key that stands for
// all that decides its pixels, and a box in output pixels that holds them. A pixel outside every
// changed box is covered by the same pieces in the same order in both frames, so it is the same.
//
// Changed: a piece of either frame with no equal in the other (moved, appeared, disappeared,
// re-tinted, new texels), and equal pieces whose order among the others changed.
class FrameDamage {
public:
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
        bool operator==(const Box&) const = default;
    };

    // Above this share of the output changed, one redraw of the whole is cheaper than the pieces.
    static constexpr double kWholeShare = 0.5;
    // What one more rectangle costs, in pixels drawn: each is a walk over the frame's pieces and
    // a setup of every piece it reaches. Two rectangles are drawn as one when their union adds
    // fewer pixels than this.
    static constexpr long long kRectCost = 4096;
    // At most this many separate rectangles; more are merged, the pair that grows least first.
    static constexpr int kMaxRects = 16;

    // Starts recording a frame's pieces, in draw order.
    void Begin() { _current.clear(); }
    // `whole`: a piece that has to be drawn uncut (its rasteriser may not give the same pixels when
    // clipped), so a changed rectangle that touches it grows to hold it.
    void Add(uint64_t key, Box box, bool whole = false);

    // Compares the recorded frame with the one before, on an output `width` x `height`, and makes
    // the recorded frame the one before. True with the rectangles to redraw (none when nothing
    // changed); false when the whole output should be redrawn: no frame before, the output's size
    // changed, Forget was called, or the changed area passed kWholeShare.
    bool Compare(int width, int height, std::vector<Box>& rects);
    // The next comparison reports the whole output.
    void Forget() { _known = false; }
    // What the last comparison found changed, before it was gathered into rectangles (these may
    // overlap); empty when it reported the whole output for want of a frame to compare with.
    const std::vector<Box>& changed() const { return _changed; }

private:
    struct Piece {
        uint64_t key;
        Box box;
        bool whole;
    };
    void Damage(const Box& box);
    void Merge(std::vector<Box>& rects) const;

    std::vector<Piece> _current, _previous;
    bool _known = false;
    int _width = 0, _height = 0;
    // Reused from frame to frame.
    std::vector<int> _slots, _nextSame, _match, _tails, _tailPiece, _before;
    std::vector<char> _used, _stable;
    std::vector<Box> _boxes, _changed;
};

}  // namespace Engine
