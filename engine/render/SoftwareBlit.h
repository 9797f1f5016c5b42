#pragma once

#include <cstdint>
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

    // RGBA bytes (straight alpha) to premultiplied texels in `layout`.
    static void Convert(const Layout& layout, const uint8_t* rgba, int count, uint32_t* texels);

    // Draws `quad` inside the clip rectangle (x, y, width, height). `columns` and `gathered` are
    // scratch kept by the caller so frames do not allocate.
    static void Draw(const Target& target, const int clip[4], const Image& image, const Quad& quad,
                     std::vector<int>& columns, std::vector<uint32_t>& gathered);
    // Fills the quad's pixels with its colour (its texture coordinates unused), blended.
    static void Fill(const Target& target, const int clip[4], const Quad& quad, std::vector<uint32_t>& row);
};

}  // namespace Engine
