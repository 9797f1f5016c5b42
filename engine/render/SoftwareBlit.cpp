#include "engine/render/SoftwareBlit.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine {

namespace {

constexpr uint32_t kLow = 0x00FF00FFu;

// a * b / 255, rounded.
inline uint32_t Mul(uint32_t a, uint32_t b) {
    // Adding t >> 8 turns the shift by 8 into a division by 255. For 128 * 128, t is 16512 and
    // (16512 + 64) >> 8 = 64, where 16384 / 255 is 64.25.
    uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// Each of the two channels in the low bytes of the halves times k / 255, rounded.
inline uint32_t MulPair(uint32_t pair, uint32_t k) {
    // Each product plus 128 is at most 65153, so it fits its 16 bits and the lower channel never
    // carries into the upper. The masks drop the bits that the shifts bring down from the
    // neighbour.
    uint32_t t = pair * k + 0x00800080u;
    return ((t + ((t >> 8) & kLow)) >> 8) & kLow;
}

// Source over destination, the source premultiplied: d = s + d * (255 - alpha of s) / 255.
template <int kAlphaShift>
inline uint32_t Over(uint32_t s, uint32_t d) {
    const uint32_t rest = 255 - ((s >> kAlphaShift) & 255);
    // The sum needs no clamp: a premultiplied channel is at most alpha, and the scaled destination
    // at most 255 - alpha. With alpha 128, a source channel of 128 over 200 gives 128 + 200 * 127
    // / 255 = 228.
    return s + (MulPair(d & kLow, rest) | (MulPair((d >> 8) & kLow, rest) << 8));
}

// A tint premultiplied: each colour channel scaled by its own factor and the alpha.
struct Tint {
    // The factors already include the tint's alpha, so a texel stays premultiplied after Apply.
    // Colour 255, 128, 0 at alpha 128 is held as 128, 64, 0, 128.
    uint32_t r, g, b, a;
    uint32_t Apply(uint32_t s, const SoftwareBlit::Layout& l) const {
        return (Mul((s >> l.r) & 255, r) << l.r) | (Mul((s >> l.g) & 255, g) << l.g) |
               (Mul((s >> l.b) & 255, b) << l.b) | (Mul((s >> l.a) & 255, a) << l.a);
    }
};

// One row of source pixels over the output, tinted first when kTint.
template <int kAlphaShift, bool kTint>
void Row(uint32_t* out, const uint32_t* in, int count, const Tint& tint, const SoftwareBlit::Layout& l) {
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at once, each channel widened to 16 bits: (x * k + 128 + ((x * k + 128) >> 8)) >> 8
    // is x * k / 255 rounded, exactly as Mul.
    constexpr int kLane = kAlphaShift / 8;
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128), full = _mm_set1_epi16(255);
    // Each factor sits in the 16-bit lane its channel lands in once the bytes are widened, shift /
    // 8, repeated for the register's second pixel.
    uint16_t factors[8] = {};
    for (int p = 0; p < 2; ++p) {
        factors[p * 4 + l.r / 8] = static_cast<uint16_t>(tint.r);
        factors[p * 4 + l.g / 8] = static_cast<uint16_t>(tint.g);
        factors[p * 4 + l.b / 8] = static_cast<uint16_t>(tint.b);
        factors[p * 4 + l.a / 8] = static_cast<uint16_t>(tint.a);
    }
    const __m128i k = _mm_loadu_si128(reinterpret_cast<const __m128i*>(factors));
    auto scale = [&](__m128i x, __m128i by) {
        __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, by), half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    auto over = [&](__m128i src, __m128i dst) {
        if constexpr (kTint) src = scale(src, k);
        // Copies each pixel's alpha to all four of its lanes. This has to follow the tint, which
        // changes the alpha that the destination is weighed by.
        __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, _MM_SHUFFLE(kLane, kLane, kLane, kLane)),
                                            _MM_SHUFFLE(kLane, kLane, kLane, kLane));
        return _mm_add_epi16(src, scale(dst, _mm_sub_epi16(full, alpha)));
    };
    // Most of a tile is either clear (around an icon) or opaque (the face): four clear texels
    // leave the output alone, four opaque ones replace it.
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(255u << kAlphaShift));
    // A tint with alpha below 255 makes opaque texels translucent, so they then have to be
    // blended.
    const bool keepsOpaque = !kTint || tint.a == 255;
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i alpha = _mm_and_si128(s, alphaMask);
        // Skipping is exact because a premultiplied texel with zero alpha has zero colour too.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
        const bool opaque = keepsOpaque && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xFFFF;
        if (opaque && !kTint) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), s);
            continue;
        }
        __m128i low = _mm_unpacklo_epi8(s, zero), high = _mm_unpackhi_epi8(s, zero);
        if (opaque) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(scale(low, k), scale(high, k)));
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        low = over(low, _mm_unpacklo_epi8(d, zero));
        high = over(high, _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < count; ++i) {
        uint32_t s = in[i];
        if constexpr (kTint) s = tint.Apply(s, l);
        out[i] = Over<kAlphaShift>(s, out[i]);
    }
}

template <bool kTint>
void RowFor(uint32_t* out, const uint32_t* in, int count, const Tint& tint, const SoftwareBlit::Layout& l) {
    // Turns the run-time alpha shift into a template argument, so the pixel code shifts by a
    // constant. The default case stands for a shift of 0.
    switch (l.a) {
        case 24: return Row<24, kTint>(out, in, count, tint, l);
        case 16: return Row<16, kTint>(out, in, count, tint, l);
        case 8: return Row<8, kTint>(out, in, count, tint, l);
        default: return Row<0, kTint>(out, in, count, tint, l);
    }
}

// What of the box [x0, x1) x [y0, y1) lies inside both the clip (x, y, width, height) and the
// target, as {x0, y0, x1, y1}; false when nothing does.
bool ClipBox(const SoftwareBlit::Target& target, const int clip[4], int x0, int y0, int x1, int y1, int box[4]) {
    box[0] = std::max({x0, clip[0], 0});
    box[1] = std::max({y0, clip[1], 0});
    box[2] = std::min({x1, clip[0] + clip[2], target.width});
    box[3] = std::min({y1, clip[1] + clip[3], target.height});
    return box[2] > box[0] && box[3] > box[1];
}

// A sample that falls on a texel's edge takes the texel after it, as exact arithmetic would, even
// when the coordinates came through a cut (a clipped piece) and land a rounding error short.
int Texel(float coordinate, int size) {
    return std::clamp(static_cast<int>(std::floor(coordinate * static_cast<float>(size) + 1e-3f)), 0, size - 1);
}

}  // namespace

void SoftwareBlit::Convert(const Layout& layout, const uint8_t* rgba, int count, uint32_t* texels) {
    for (int i = 0; i < count; ++i, rgba += 4) {
        const uint32_t a = rgba[3];
        texels[i] = (Mul(rgba[0], a) << layout.r) | (Mul(rgba[1], a) << layout.g) | (Mul(rgba[2], a) << layout.b) |
                    (a << layout.a);
    }
}

void SoftwareBlit::Draw(const Target& target, const int clip[4], const Image& image, const Quad& quad,
                        std::vector<int>& columns, std::vector<uint32_t>& gathered) {
    if (!target.pixels || !image.texels || image.width <= 0 || image.height <= 0) return;
    if (quad.x1 <= quad.x0 || quad.y1 <= quad.y0) return;
    int box[4];
    if (!ClipBox(target, clip, quad.x0, quad.y0, quad.x1, quad.y1, box)) return;
    const int cx0 = box[0], cy0 = box[1], cx1 = box[2], cy1 = box[3];
    const int count = cx1 - cx0;

    // Each output pixel samples the texel under its centre. A quad drawn texel for pixel (the
    // board at rest) steps one texel a pixel from the first: no sampling per row or column.
    const float w = static_cast<float>(quad.x1 - quad.x0), h = static_cast<float>(quad.y1 - quad.y0);
    // Positions count from the quad's own edge, not the clipped one, so clipping does not shift
    // the picture. For a quad from 10 to 14 over 8 texels, pixel 10 samples at 0.5 / 4 = 0.125,
    // texel 1, and pixel 11 at 0.375, texel 3.
    auto sample = [&](float from, float to, int at, int origin, float across, int size) {
        return Texel(from + (to - from) * ((static_cast<float>(at - origin) + 0.5f) / across), size);
    };
    // A mirrored quad has a negative texel span and fails this test, so it is sampled column by
    // column.
    const bool straight = std::fabs((quad.u1 - quad.u0) * static_cast<float>(image.width) - w) < 1e-3f;
    const bool straightDown = std::fabs((quad.v1 - quad.v0) * static_cast<float>(image.height) - h) < 1e-3f;
    const int firstColumn = sample(quad.u0, quad.u1, cx0, quad.x0, w, image.width);
    const int firstRow = sample(quad.v0, quad.v1, cy0, quad.y0, h, image.height);
    // The columns are the same for every row, so they are worked out once.
    if (!straight) {
        columns.resize(static_cast<size_t>(count));
        gathered.resize(static_cast<size_t>(count));
        for (int x = cx0; x < cx1; ++x)
            columns[static_cast<size_t>(x - cx0)] = sample(quad.u0, quad.u1, x, quad.x0, w, image.width);
    }

    const Layout& l = target.layout;
    // The AND is 255 only when all four values are 255, the one case where tinting changes
    // nothing.
    const bool modulate = (quad.r & quad.g & quad.b & quad.a) != 255;
    const Tint tint{Mul(quad.r, quad.a), Mul(quad.g, quad.a), Mul(quad.b, quad.a), quad.a};
    for (int y = cy0; y < cy1; ++y) {
        const int texelRow = straightDown ? firstRow + (y - cy0) : sample(quad.v0, quad.v1, y, quad.y0, h, image.height);
        const uint32_t* row = image.texels + static_cast<size_t>(std::clamp(texelRow, 0, image.height - 1)) *
                                                 static_cast<size_t>(image.width);
        uint32_t* out = target.pixels + static_cast<size_t>(y) * static_cast<size_t>(target.stride) +
                        static_cast<size_t>(cx0);
        const uint32_t* in = row + firstColumn;
        if (!straight) {
            uint32_t* g = gathered.data();
            const int* column = columns.data();
            for (int i = 0; i < count; ++i) g[i] = row[column[i]];
            in = g;
        }
        if (modulate)
            RowFor<true>(out, in, count, tint, l);
        else
            RowFor<false>(out, in, count, tint, l);
    }
}

size_t SoftwareBlit::TintCache::KeyHash::operator()(const Key& k) const {
    uint64_t h = k.serial * 0x9E3779B97F4A7C15ull;
    for (uint64_t v : {uint64_t{k.version}, uint64_t{k.tint}, uint64_t(k.x) << 32 | uint32_t(k.y),
                       uint64_t(k.w) << 32 | uint32_t(k.h)})
        h = (h ^ v) * 0xFF51AFD7ED558CCDull;
    // Multiplying carries bits only upwards, so x and w, packed in the high halves, would not
    // reach the low bits. The shift folds them down to where Get takes its index into _seen.
    return static_cast<size_t>(h ^ (h >> 29));
}

const uint32_t* SoftwareBlit::TintCache::Get(const Layout& layout, const Image& image, uint64_t serial,
                                             uint32_t version, int x, int y, int w, int h, const uint8_t tint[4]) {
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || x < 0 || y < 0 || x + w > image.width ||
        y + h > image.height)
        return nullptr;
    const Key key{serial, version, uint32_t{tint[0]} | uint32_t{tint[1]} << 8 | uint32_t{tint[2]} << 16 |
                                       uint32_t{tint[3]} << 24,
                  x, y, w, h};
    if (auto it = _entries.find(key); it != _entries.end()) {
        it->second.lastUsed = _frame;
        return it->second.texels.data();
    }
    Seen& seen = _seen[KeyHash{}(key) % _seen.size()];
    if (!(seen.key == key && seen.frame >= 0 && seen.frame < _frame)) {
        if (!(seen.key == key && seen.frame == _frame)) seen = {key, _frame};
        return nullptr;
    }
    const size_t need = static_cast<size_t>(w) * static_cast<size_t>(h) * sizeof(uint32_t);
    if (_entries.size() >= kMaxEntries || _bytes + need > _budget) {
        // Regions not drawn for two seconds' worth of frames go; then, while there is still no
        // room, the least recently drawn. (What Get handed out is drawn before the next Get.)
        auto drop = [&](auto it) {
            _bytes -= it->second.texels.size() * sizeof(uint32_t);
            return _entries.erase(it);
        };
        for (auto it = _entries.begin(); it != _entries.end();)
            it = it->second.lastUsed < _frame - 120 ? drop(it) : std::next(it);
        while (!_entries.empty() && (_entries.size() >= kMaxEntries || _bytes + need > _budget))
            drop(std::min_element(_entries.begin(), _entries.end(), [](const auto& a, const auto& b) {
                return a.second.lastUsed < b.second.lastUsed;
            }));
    }
    Entry& entry = _entries[key];
    entry.lastUsed = _frame;
    entry.texels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    _bytes += need;
    const Tint t{Mul(tint[0], tint[3]), Mul(tint[1], tint[3]), Mul(tint[2], tint[3]), tint[3]};
    for (int row = 0; row < h; ++row) {
        const uint32_t* in = image.texels + static_cast<size_t>(y + row) * static_cast<size_t>(image.width) + x;
        uint32_t* out = entry.texels.data() + static_cast<size_t>(row) * static_cast<size_t>(w);
        for (int i = 0; i < w; ++i) out[i] = t.Apply(in[i], layout);
    }
    return entry.texels.data();
}

void SoftwareBlit::Set(const Target& target, const int rect[4], uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    int box[4];
    if (!target.pixels || !ClipBox(target, rect, 0, 0, target.width, target.height, box)) return;
    const Layout& l = target.layout;
    // The colour is stored without multiplying alpha in, unlike in Convert, as nothing is blended
    // here.
    const uint32_t value = (uint32_t{r} << l.r) | (uint32_t{g} << l.g) | (uint32_t{b} << l.b) | (uint32_t{a} << l.a);
    for (int y = box[1]; y < box[3]; ++y)
        std::fill_n(target.pixels + static_cast<size_t>(y) * static_cast<size_t>(target.stride) + box[0],
                    box[2] - box[0], value);
}

void SoftwareBlit::Fill(const Target& target, const int clip[4], const Quad& quad, std::vector<uint32_t>& row) {
    int box[4];
    if (!target.pixels || quad.x1 <= quad.x0 || quad.y1 <= quad.y0 || quad.a == 0 ||
        !ClipBox(target, clip, quad.x0, quad.y0, quad.x1, quad.y1, box))
        return;
    const int cx0 = box[0], cy0 = box[1], cx1 = box[2], cy1 = box[3];
    const uint8_t rgba[4] = {quad.r, quad.g, quad.b, quad.a};
    uint32_t colour = 0;
    Convert(target.layout, rgba, 1, &colour);
    const int count = cx1 - cx0;
    // The colour does not vary, so one premultiplied row is filled once and blended into every
    // line.
    row.assign(static_cast<size_t>(count), colour);
    const Tint none{255, 255, 255, 255};
    for (int y = cy0; y < cy1; ++y)
        RowFor<false>(target.pixels + static_cast<size_t>(y) * static_cast<size_t>(target.stride) +
                          static_cast<size_t>(cx0),
                      row.data(), count, none, target.layout);
}

}  // namespace Engine
