#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/DrawList.h"
#include "engine/render/HeadlessDevice.h"
#include "engine/render/SoftwareBlit.h"
#include "engine/render/Texture.h"

using namespace Engine;
using RenderTest::Frame;
using RenderTest::Near;

namespace {

// The software device's own quad drawing against SDL's software renderer drawing the same quad:
// both into a surface of the same format over the same background, compared pixel by pixel.
struct BlitCase {
    const char* name;
    Uint32 format;                 // of the output
    int srcX, srcY, srcW, srcH;    // texels of a 64 x 64 texture
    SDL_Rect dst;                  // output pixels, may run off the 80 x 60 output
    bool flipX, flipY;             // the texture coordinates run backwards
    SDL_Color tint;
    int tolerance;
    SDL_Rect clip;                 // output pixels drawn to; empty for the whole output
};

class SoftwareBlitMatchesSdl : public ::testing::TestWithParam<BlitCase> {};

// Soft gradients in every channel, alpha included (clear at one corner, opaque at the other), so
// a nearest texel one over from SDL's differs by a few steps only.
std::vector<uint8_t> Texels() {
    std::vector<uint8_t> rgba(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = &rgba[(y * 64 + x) * 4];
            p[0] = static_cast<uint8_t>(x * 4);
            p[1] = static_cast<uint8_t>(y * 4);
            p[2] = static_cast<uint8_t>(255 - x * 2);
            p[3] = static_cast<uint8_t>(std::min(255, (x + y) * 3));
        }
    return rgba;
}

SDL_Surface* Background(Uint32 format) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 80, 60, 32, format);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                SDL_MapRGBA(s->format, static_cast<Uint8>(x * 3), 90, static_cast<Uint8>(y * 4), 255);
    return s;
}

TEST_P(SoftwareBlitMatchesSdl, PixelForPixel) {
    const BlitCase& c = GetParam();
    const std::vector<uint8_t> rgba = Texels();
    float u0 = c.srcX / 64.0f, u1 = (c.srcX + c.srcW) / 64.0f;
    float v0 = c.srcY / 64.0f, v1 = (c.srcY + c.srcH) / 64.0f;
    if (c.flipX) std::swap(u0, u1);
    if (c.flipY) std::swap(v0, v1);

    // SDL: the quad as two triangles split along the falling diagonal, which its software renderer
    // turns into one blit.
    SDL_Surface* expected = Background(c.format);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(expected);
    ASSERT_NE(renderer, nullptr);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 64, 64);
    SDL_UpdateTexture(texture, nullptr, rgba.data(), 64 * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (c.clip.w > 0) SDL_RenderSetClipRect(renderer, &c.clip);
    const float x0 = static_cast<float>(c.dst.x), y0 = static_cast<float>(c.dst.y);
    const float x1 = x0 + static_cast<float>(c.dst.w), y1 = y0 + static_cast<float>(c.dst.h);
    const SDL_Vertex v[4] = {{{x0, y0}, c.tint, {u0, v0}},
                             {{x1, y0}, c.tint, {u1, v0}},
                             {{x1, y1}, c.tint, {u1, v1}},
                             {{x0, y1}, c.tint, {u0, v1}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    ASSERT_EQ(SDL_RenderGeometry(renderer, texture, v, 4, indices, 6), 0) << SDL_GetError();
    SDL_RenderFlush(renderer);

    // Ours.
    SDL_Surface* actual = Background(c.format);
    const SDL_PixelFormat* f = actual->format;
    SoftwareBlit::Layout layout{f->Rshift, f->Gshift, f->Bshift, 48 - f->Rshift - f->Gshift - f->Bshift};
    std::vector<uint32_t> texels(64 * 64);
    SoftwareBlit::Convert(layout, rgba.data(), 64 * 64, texels.data());
    SoftwareBlit::Target target{static_cast<uint32_t*>(actual->pixels), actual->w, actual->h, actual->pitch / 4,
                                layout};
    SoftwareBlit::Quad quad{c.dst.x, c.dst.y, c.dst.x + c.dst.w, c.dst.y + c.dst.h, u0, v0, u1, v1,
                            c.tint.r, c.tint.g, c.tint.b, c.tint.a};
    const int clip[4] = {c.clip.w > 0 ? c.clip.x : 0, c.clip.w > 0 ? c.clip.y : 0,
                         c.clip.w > 0 ? c.clip.w : actual->w, c.clip.w > 0 ? c.clip.h : actual->h};
    std::vector<int> columns;
    std::vector<uint32_t> gathered;
    SoftwareBlit::Draw(target, clip, {texels.data(), 64, 64}, quad, columns, gathered);

    int worst = 0, worstX = 0, worstY = 0;
    for (int y = 0; y < actual->h; ++y)
        for (int x = 0; x < actual->w; ++x) {
            Uint8 e[4], a[4];
            SDL_GetRGBA(static_cast<Uint32*>(expected->pixels)[y * expected->pitch / 4 + x], expected->format, &e[0],
                        &e[1], &e[2], &e[3]);
            SDL_GetRGBA(static_cast<Uint32*>(actual->pixels)[y * actual->pitch / 4 + x], actual->format, &a[0], &a[1],
                        &a[2], &a[3]);
            for (int k = 0; k < (f->Amask ? 4 : 3); ++k)
                if (std::abs(e[k] - a[k]) > worst) {
                    worst = std::abs(e[k] - a[k]);
                    worstX = x;
                    worstY = y;
                }
        }
    EXPECT_LE(worst, c.tolerance) << "at " << worstX << ", " << worstY;
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(expected);
    SDL_FreeSurface(actual);
}

// Within SDL's own rounding (it divides by 256 where we divide by 255) where a texel is copied; a
// few steps more where a resize picks the texel next door (the gradients change by at most 4 a
// texel, the alpha by 3).
INSTANTIATE_TEST_SUITE_P(
    Quads, SoftwareBlitMatchesSdl,
    ::testing::Values(
        BlitCase{"TexelForPixel", SDL_PIXELFORMAT_RGBA32, 8, 4, 40, 30, {10, 12, 40, 30}, false, false,
                 {255, 255, 255, 255}, 3, {}},
        BlitCase{"WindowLayout", SDL_PIXELFORMAT_XRGB8888, 8, 4, 40, 30, {10, 12, 40, 30}, false, false,
                 {255, 255, 255, 255}, 3, {}},
        BlitCase{"Tinted", SDL_PIXELFORMAT_RGBA32, 0, 0, 50, 50, {5, 5, 50, 50}, false, false, {200, 180, 220, 255},
                 3, {}},
        BlitCase{"TintedAndFaded", SDL_PIXELFORMAT_XRGB8888, 0, 0, 50, 50, {5, 5, 50, 50}, false, false,
                 {200, 180, 220, 128}, 3, {}},
        BlitCase{"Shrunk", SDL_PIXELFORMAT_RGBA32, 0, 0, 64, 64, {20, 10, 41, 37}, false, false,
                 {255, 255, 255, 255}, 12, {}},
        BlitCase{"Grown", SDL_PIXELFORMAT_XRGB8888, 16, 16, 16, 16, {3, 3, 50, 45}, false, false,
                 {255, 255, 255, 255}, 12, {}},
        BlitCase{"Mirrored", SDL_PIXELFORMAT_RGBA32, 8, 8, 30, 30, {20, 20, 30, 30}, true, true,
                 {255, 255, 255, 255}, 3, {}},
        BlitCase{"RunsOffTheEdges", SDL_PIXELFORMAT_RGBA32, 0, 0, 40, 40, {60, -15, 40, 40}, false, false,
                 {255, 255, 255, 255}, 3, {}},
        // A clip inside the quad on every side: nothing is drawn past any of its edges.
        BlitCase{"PartlyClipped", SDL_PIXELFORMAT_RGBA32, 8, 4, 40, 30, {10, 12, 40, 30}, false, false,
                 {255, 255, 255, 255}, 3, {18, 16, 25, 17}}),
    [](const ::testing::TestParamInfo<BlitCase>& info) { return std::string(info.param.name); });

constexpr int kW = 60, kH = 40;

// Upright quads go straight into the pixels while others go to SDL, whose drawing is queued: the
// list's order must still hold across the two.
TEST(RenderSoftwareDevice, QuadsDrawnEitherWayKeepTheListsOrder) {
    auto device = HeadlessDevice::Create(kW, kH);
    ASSERT_TRUE(device);
    const uint8_t white[] = {255, 255, 255, 255};
    auto texture = device->CreateTexture(1, 1, white, "white");
    device->BeginFrame(Color::black());
    device->Clear({0, 0, kW, kH}, Color::black());
    DrawList list;
    auto add = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color colour) {
        const Vector3 corners[4] = {a, b, c, d};
        list.AddQuad(texture.get(), corners, {0, 0, 1, 1}, colour);
    };
    // A diamond (SDL draws it), then an upright red square over its middle (drawn directly), then
    // a smaller diamond over that again.
    add({30, 2, 0}, {4, 20, 0}, {30, 38, 0}, {56, 20, 0}, Color::green());
    add({20, 10, 0}, {20, 30, 0}, {40, 30, 0}, {40, 10, 0}, Color::red());
    add({30, 14, 0}, {24, 20, 0}, {30, 26, 0}, {36, 20, 0}, Color::blue());
    device->Draw(Matrix4x4::Ortho(0, kW, 0, kH, -1, 1), {0, 0, kW, kH}, list);
    device->Present();
    Frame f(*device);
    ASSERT_TRUE(f.ok);
    EXPECT_TRUE(Near(f.At(30, 20), {0, 0, 255, 255})) << "the last diamond is on top";
    EXPECT_TRUE(Near(f.At(22, 12), {255, 0, 0, 255})) << "the square covers the first diamond";
    EXPECT_TRUE(Near(f.At(12, 20), {0, 255, 0, 255}));
}

// A tint asked for again in a later frame is kept, exactly as it would have been drawn; the tints
// of a fade, new every frame, are never kept; new texels are never served from an old copy.
TEST(SoftwareTintCache, KeepsOnlyTintsThatStay) {
    const std::vector<uint8_t> rgba = Texels();
    const SoftwareBlit::Layout layout;
    std::vector<uint32_t> texels(64 * 64);
    SoftwareBlit::Convert(layout, rgba.data(), 64 * 64, texels.data());
    const SoftwareBlit::Image image{texels.data(), 64, 64};
    SoftwareBlit::TintCache cache;
    const uint8_t blocked[4] = {150, 160, 190, 255};

    EXPECT_EQ(cache.Get(layout, image, 1, 0, 8, 4, 40, 30, blocked), nullptr) << "not on first sight";
    EXPECT_EQ(cache.Get(layout, image, 1, 0, 8, 4, 40, 30, blocked), nullptr) << "nor twice in one frame";
    cache.NextFrame();
    const uint32_t* kept = cache.Get(layout, image, 1, 0, 8, 4, 40, 30, blocked);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(cache.size(), 1u);

    // Drawn from the copy or tinted on the way, the pixels are the same.
    std::vector<uint32_t> inlineOut(40 * 30, 0xFF204060u), cachedOut(40 * 30, 0xFF204060u);
    const int clip[4] = {0, 0, 40, 30};
    std::vector<int> columns;
    std::vector<uint32_t> gathered;
    SoftwareBlit::Quad tinted{0, 0, 40, 30, 8 / 64.0f, 4 / 64.0f, 48 / 64.0f, 34 / 64.0f, 150, 160, 190, 255};
    SoftwareBlit::Draw({inlineOut.data(), 40, 30, 40, layout}, clip, image, tinted, columns, gathered);
    SoftwareBlit::Draw({cachedOut.data(), 40, 30, 40, layout}, clip, {kept, 40, 30}, SoftwareBlit::Quad{0, 0, 40, 30},
                       columns, gathered);
    EXPECT_EQ(inlineOut, cachedOut);

    for (int step = 0; step < 30; ++step) {
        cache.NextFrame();
        const uint8_t fading[4] = {150, 160, 190, static_cast<uint8_t>(250 - step * 8)};
        EXPECT_EQ(cache.Get(layout, image, 1, 0, 8, 4, 40, 30, fading), nullptr);
    }
    EXPECT_EQ(cache.size(), 1u) << "a fade took memory";

    cache.NextFrame();
    EXPECT_EQ(cache.Get(layout, image, 1, 1, 8, 4, 40, 30, blocked), nullptr) << "the texture was written since";
    EXPECT_EQ(cache.Get(layout, image, 2, 0, 8, 4, 40, 30, blocked), nullptr) << "another texture";
    EXPECT_EQ(cache.Get(layout, image, 1, 0, 40, 40, 40, 30, blocked), nullptr) << "runs off the texture";
}

// Over a long session of ever new covered stones the kept tints stay within their budget, the
// least recently drawn going first, and what is drawn every frame stays kept.
TEST(SoftwareTintCache, StaysWithinItsBudget) {
    std::vector<uint32_t> texels(512 * 512, 0x80402010u);
    const SoftwareBlit::Layout layout;
    const SoftwareBlit::Image image{texels.data(), 512, 512};
    SoftwareBlit::TintCache cache;
    const uint8_t tint[4] = {150, 160, 190, 255};
    size_t most = 0;
    for (int frame = 0; frame < 400; ++frame) {
        cache.NextFrame();
        // One region drawn every frame, and a new large one every frame from then on.
        const uint32_t* steady = cache.Get(layout, image, 1, 0, 0, 0, 40, 30, tint);
        if (frame > 0) {
            EXPECT_NE(steady, nullptr) << "frame " << frame;
        }
        for (int again = 0; again < 2; ++again) {
            // Each new region is asked for in two frames running, so it is kept.
            const int at = frame - again;
            if (at < 0) continue;
            cache.Get(layout, image, 2 + static_cast<uint64_t>(at), 0, 0, 0, 160, 160, tint);
        }
        most = std::max(most, cache.bytes());
    }
    EXPECT_LE(most, cache.budget());
    EXPECT_GT(most, cache.budget() / 2) << "the budget was reached, so it was tested";
}

}  // namespace
