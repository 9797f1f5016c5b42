#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/Board/StoneTemplate.h"

namespace {

using Game::StoneTemplate;

// An SVG of the shipped art rasterised to `side` pixels square: the alpha of each pixel, rows
// from the top. Empty when it cannot be read.
std::vector<int> Alpha(const std::string& file, int side) {
    std::vector<int> alpha;
    SDL_RWops* rw = SDL_RWFromFile((std::string(TRIO_SOURCE_ASSETS) + "/sprites/" + file).c_str(), "rb");
    if (!rw) return alpha;
    SDL_Surface* loaded = IMG_LoadSizedSVG_RW(rw, side, side);
    SDL_RWclose(rw);
    if (!loaded) return alpha;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return alpha;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            alpha.push_back(static_cast<const Uint8*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3]);
    SDL_FreeSurface(rgba);
    return alpha;
}

// The shadow is left clear in its middle, which costs nothing to draw; that is only sound while
// the stone's face, drawn over it, is opaque wherever the middle is. Checked on the art itself,
// at the board's finest and a small density, with a margin for the neighbouring texel a resized
// or scaled stone may sample.
TEST(StoneShadow, ItsClearMiddleLiesUnderTheOpaqueFace) {
    const struct {
        int pixelsPerUnit;
        int margin;
    } cases[] = {{StoneTemplate::kPixelsPerUnit, 4}, {49, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("at " + std::to_string(c.pixelsPerUnit) + " pixels a unit");
        const int faceSide = c.pixelsPerUnit;
        const int shadowSide = static_cast<int>(std::lround(
            double(StoneTemplate::kShadowPixels) * c.pixelsPerUnit / StoneTemplate::kPixelsPerUnit));
        const std::vector<int> face = Alpha("stone.svg", faceSide);
        const std::vector<int> shadow = Alpha("stone_shadow.svg", shadowSide);
        ASSERT_EQ(face.size(), size_t(faceSide) * faceSide);
        ASSERT_EQ(shadow.size(), size_t(shadowSide) * shadowSide);

        // The clear pixels reached from the border are outside the shadow; the rest are its middle.
        std::vector<bool> outside(shadow.size(), false);
        std::vector<int> open;
        auto reach = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= shadowSide || y >= shadowSide) return;
            const size_t i = size_t(y) * shadowSide + x;
            if (shadow[i] != 0 || outside[i]) return;
            outside[i] = true;
            open.push_back(static_cast<int>(i));
        };
        for (int k = 0; k < shadowSide; ++k) {
            reach(k, 0), reach(k, shadowSide - 1), reach(0, k), reach(shadowSide - 1, k);
        }
        while (!open.empty()) {
            const int i = open.back();
            open.pop_back();
            const int x = i % shadowSide, y = i / shadowSide;
            reach(x + 1, y), reach(x - 1, y), reach(x, y + 1), reach(x, y - 1);
        }

        // The shadow's pixel (x, y) lies over the face's (x + dx, y + dy): both are centred on the
        // stone, the shadow moved by its offset (board y points up, rows down).
        const double dx = (faceSide - shadowSide) / 2.0 + StoneTemplate::kShadowOffset.x * c.pixelsPerUnit;
        const double dy = (faceSide - shadowSide) / 2.0 - StoneTemplate::kShadowOffset.y * c.pixelsPerUnit;
        auto covered = [&](int fx, int fy) {
            for (int y = fy - c.margin; y <= fy + c.margin; ++y)
                for (int x = fx - c.margin; x <= fx + c.margin; ++x)
                    if (x < 0 || y < 0 || x >= faceSide || y >= faceSide || face[size_t(y) * faceSide + x] != 255)
                        return false;
            return true;
        };
        int middle = 0, uncovered = 0;
        for (int y = 0; y < shadowSide; ++y)
            for (int x = 0; x < shadowSide; ++x) {
                const size_t i = size_t(y) * shadowSide + x;
                if (shadow[i] != 0 || outside[i]) continue;
                ++middle;
                if (!covered(static_cast<int>(std::floor(x + 0.5 + dx)), static_cast<int>(std::floor(y + 0.5 + dy))))
                    ++uncovered;
            }
        EXPECT_GT(middle, shadowSide * shadowSide / 4) << "the shadow has no clear middle to speak of";
        EXPECT_EQ(uncovered, 0) << "of " << middle << " clear pixels in the shadow's middle";
    }
}

}  // namespace
