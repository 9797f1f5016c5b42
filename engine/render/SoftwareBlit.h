#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine {

// Source-over drawing of upright textured rectangles straight into 32-bit pixels, for the software
// renderer: SDL's own blits of tinted or resized images run several times slower, and a board in
// flight is hundreds of them a frame. Nearest sampling, as SDL's software blits; colour and alpha
// modulation and blending as SDL_BLENDMODE_BLEND, to within one step of rounding.
//
// Texels are kept premultiplied and in the output's channel order, so blending is one multiply
// per pair of channels.
class SoftwareBlit {
public:
    // The bit shift of each channel in a 32-bit pixel. An output without alpha still has a spare
    // byte, which carries the alpha of texels and is otherwise ignored.
    struct Layout {
        int r = 0, g = 8, b = 16, a = 24;
    };
    struct Target {
        uint32_t* pixels = nullptr;
        int width = 0, height = 0;
        int stride = 0;  // pixels from one row to the next
        Layout layout;
    };
    // Premultiplied texels in the target's layout, rows from the top.
    struct Image {
        const uint32_t* texels = nullptr;
        int width = 0, height = 0;
    };
    // Output pixels [x0, x1) x [y0, y1) show texture coordinates (0..1, v down) from (u0, v0) at the
    // left and top edges to (u1, v1) at the right and bottom ones; either pair may run backwards.
    struct Quad {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        uint8_t r = 255, g = 255, b = 255, a = 255;
    };

    // Tinted copies of small texture regions: a covered stone keeps one tint for as long as it
    // stays covered, and copying tinted texels costs half as much as tinting them on every draw.
    class TintCache {
    public:
        static constexpr int kMaxSide = 160;
        static constexpr size_t kMaxEntries = 512;
        // Texel bytes kept at most unless told otherwise.
        static constexpr size_t kDefaultBudget = size_t{1} << 20;

        // The texels of `image` from (x, y), w x h, tinted by r, g, b, a as Draw would; `image`
        // is told apart by `serial` and `version`. Null when the region is not one to keep, or
        // not yet: a tint is kept once it is asked for again in a later frame, so the tints of a
        // colour fade, new every frame, are never copied (nor take memory).
        const uint32_t* Get(const Layout& layout, const Image& image, uint64_t serial, uint32_t version,
                            int x, int y, int w, int h, const uint8_t tint[4]);
        // Starts a frame: regions unused for a while may go when room is needed, the least
        // recently drawn first.
        void NextFrame() { ++_frame; }
        size_t size() const { return _entries.size(); }
        size_t bytes() const { return _bytes; }
        // The most texel bytes kept. The covered stones of a full board in flight take about half
        // the bytes of the output's pixels at any size; the device sets it to those bytes.
        size_t budget() const { return _budget; }
        void budget(size_t value) { _budget = value; }

    private:
        struct Key {
            uint64_t serial;
            uint32_t version, tint;
            int x, y, w, h;
            bool operator==(const Key&) const = default;
        };
        struct KeyHash {
            size_t operator()(const Key& k) const;
        };
        struct Entry {
            std::vector<uint32_t> texels;
            long lastUsed = 0;
        };
        struct Seen {
            Key key{};
            long frame = -1;
        };
        std::unordered_map<Key, Entry, KeyHash> _entries;
        std::array<Seen, 2048> _seen{};
        long _frame = 0;
        size_t _bytes = 0;
        size_t _budget = kDefaultBudget;
    };

    // RGBA bytes (straight alpha) to premultiplied texels in `layout`.
    static void Convert(const Layout& layout, const uint8_t* rgba, int count, uint32_t* texels);

    // Draws `quad` inside the clip rectangle (x, y, width, height). `columns` and `gathered` are
    // scratch kept by the caller so frames do not allocate.
    static void Draw(const Target& target, const int clip[4], const Image& image, const Quad& quad,
                     std::vector<int>& columns, std::vector<uint32_t>& gathered);
    // Sets the pixels of the rectangle (x, y, width, height) to a colour, straight alpha, as a
    // clear does.
    static void Set(const Target& target, const int rect[4], uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    // Fills the quad's pixels with its colour (its texture coordinates unused), blended.
    static void Fill(const Target& target, const int clip[4], const Quad& quad, std::vector<uint32_t>& row);
};

}  // namespace Engine
