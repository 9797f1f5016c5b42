#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "RenderTestSupport.h"
#include "engine/core/Time.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/DrawList.h"
#include "engine/render/HeadlessDevice.h"
#include "engine/render/SdlTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureLoader.h"

using namespace Engine;
using RenderTest::Frame;
using RenderTest::Near;
using RenderTest::Rgba;

namespace {

// Top half red, bottom half blue, 10 x 20 at its own size.
constexpr const char* kSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"20\" viewBox=\"0 0 10 20\">"
    "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#ff0000\"/>"
    "<rect x=\"0\" y=\"10\" width=\"10\" height=\"10\" fill=\"#0000ff\"/></svg>";

class RenderTextureLoader : public ::testing::Test {
protected:
    void SetUp() override {
        device = HeadlessDevice::Create(100, 100);
        ASSERT_TRUE(device);
        svgPath = dir.File("stone.svg");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything loads it.
        std::ofstream(svgPath) << kSvg;
        pngPath = dir.File("tile.png");
        WritePng(pngPath);
    }

    // 4 x 2: the top row green, the bottom row half-transparent red.
    static void WritePng(const std::string& path) {
        // RGBA32 means the bytes lie in the order red, green, blue, alpha on any machine, which
        // the writes to p[0] to p[3] rely on.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) {
                // Steps down by the surface's pitch, because a row may be padded beyond its 4 x 4
                // bytes.
                uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                p[0] = y == 1 ? 255 : 0;
                p[1] = y == 0 ? 255 : 0;
                p[2] = 0;
                p[3] = y == 0 ? 255 : 128;
            }
        ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }

    // Draws the texture over the whole 100 x 100 screen on black and returns the frame.
    Frame Show(const Texture& texture, Rect uv = {0, 0, 1, 1}) {
        device->BeginFrame(Color::black());
        DrawList list;
        // Bottom-left, top-left, top-right, bottom-right, in the same pixel units as the
        // projection, so the quad fills the screen whatever the texture's shape.
        const Vector3 corners[4] = {{0, 0, 0}, {0, 100, 0}, {100, 100, 0}, {100, 0, 0}};
        list.AddQuad(&texture, corners, uv, Color::white());
        device->Draw(Matrix4x4::Ortho(0, 100, 0, 100, -1, 1), {0, 0, 100, 100}, list);
        device->Present();
        return Frame(*device);
    }

    RenderTest::TempDir dir;
    std::unique_ptr<HeadlessDevice> device;
    std::string svgPath, pngPath;
};

TEST_F(RenderTextureLoader, PngLoadsAsItIsAndUpright) {
    auto texture = device->textures().Load(pngPath);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(texture->source(), pngPath);
    // A size asked of a PNG changes nothing: same texture, same pixels.
    EXPECT_EQ(device->textures().Load(pngPath, 64, 64), texture);
    Frame f = Show(*texture);
    EXPECT_TRUE(Near(f.At(50, 90), {0, 255, 0, 255}));
    // Red 255 at alpha 128 over black comes to about 128; the wider tolerance leaves room for
    // rounding in the blend.
    EXPECT_TRUE(Near(f.At(50, 10), {128, 0, 0, 255}, 4));
}

TEST_F(RenderTextureLoader, SvgRasterisesAtItsOwnSizeOrTheSizeAsked) {
    struct Case {
        int width, height;
        int expectedWidth, expectedHeight;
    };
    // A side of 0 follows from the other by the drawing's 10 x 20 shape: width 30 gives height 60,
    // and height 100 gives width 50. With both at 0 the drawing's own size is used.
    const Case cases[] = {{0, 0, 10, 20}, {40, 80, 40, 80}, {30, 0, 30, 60}, {0, 100, 50, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        auto texture = device->textures().Load(svgPath, c.width, c.height);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->width(), c.expectedWidth);
        EXPECT_EQ(texture->height(), c.expectedHeight);
        Frame f = Show(*texture);
        // The stretched image is red above y 50 and blue below it at every size, so the same two
        // points serve all the cases.
        EXPECT_TRUE(Near(f.At(50, 75), {255, 0, 0, 255}));
        EXPECT_TRUE(Near(f.At(50, 25), {0, 0, 255, 255}));
    }
}

TEST_F(RenderTextureLoader, TexturesAreCachedByPathAndSize) {
    TextureLoader& loader = device->textures();
    auto small = loader.Load(svgPath, 40, 80);
    auto large = loader.Load(svgPath, 80, 160);
    ASSERT_TRUE(small);
    ASSERT_TRUE(large);
    EXPECT_NE(small, large);
    EXPECT_EQ(loader.Load(svgPath, 40, 80), small);
    EXPECT_EQ(loader.Load(svgPath, 80, 160), large);
    // The repeated loads were answered from the cache and added nothing.
    EXPECT_EQ(loader.cachedCount(), 2);
    // The source name tells the sizes apart, though both come from one file.
    EXPECT_NE(small->source(), large->source());

    // A changed file is read again only once the cache is cleared.
    std::ofstream(svgPath) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"5\" height=\"5\"/>";
    // The file now holds a different drawing, yet the old texture comes back, as the loader does
    // not watch for changes.
    EXPECT_EQ(loader.Load(svgPath, 40, 80), small);
    loader.Clear();
    auto reread = loader.Load(svgPath);
    ASSERT_TRUE(reread);
    // No size was asked for, so this is the new file's own width.
    EXPECT_EQ(reread->width(), 5);
}

// Small SVG art shares atlas pages, so what a board draws together shares one texture; large art
// and Load() keep textures of their own.
TEST_F(RenderTextureLoader, SmallSvgSpritesShareAnAtlasPageLargeOnesCoverTheirOwnTexture) {
    auto sprite = device->textures().LoadSprite(svgPath, 100, {0.5f, 0.25f}, 40, 80);
    ASSERT_TRUE(sprite);
    ASSERT_TRUE(sprite->texture());
    EXPECT_EQ(sprite->texture()->width(), device->textures().pageSide());
    EXPECT_EQ(sprite->rect().size(), Vector2(40, 80));
    EXPECT_EQ(sprite->pivot(), Vector2(20, 20));
    EXPECT_EQ(sprite->pixelsPerUnit(), 100);
    EXPECT_FLOAT_EQ(sprite->worldSize().y, 0.8f);
    EXPECT_TRUE(sprite->name().ends_with("@40x80"));

    auto again = device->textures().LoadSprite(svgPath, 50, {0.5f, 0.5f}, 40, 80);
    auto other = device->textures().LoadSprite(svgPath, 100, {0.5f, 0.5f}, 30, 30);
    ASSERT_TRUE(again && other);
    EXPECT_EQ(again->rect(), sprite->rect()) << "rasterised once per path and size";
    EXPECT_EQ(other->texture(), sprite->texture());
    const Rect a = sprite->rect(), b = other->rect();
    EXPECT_TRUE(a.xMax() <= b.xMin() || b.xMax() <= a.xMin() || a.yMax() <= b.yMin() || b.yMax() <= a.yMin())
        << "regions overlap";
    EXPECT_EQ(device->textures().pageCount(), 1);

    // The page holds the art upright at the sprite's region: red over blue, nothing of a neighbour.
    Frame f = Show(*sprite->texture(), sprite->uvRect());
    ASSERT_TRUE(f.ok);
    EXPECT_TRUE(Near(f.At(50, 75), {255, 0, 0, 255})) << f.At(50, 75);
    EXPECT_TRUE(Near(f.At(50, 25), {0, 0, 255, 255})) << f.At(50, 25);
    EXPECT_TRUE(Near(f.At(2, 98), {255, 0, 0, 255})) << f.At(2, 98);
    auto alone = device->textures().Load(svgPath, 40, 80);
    ASSERT_TRUE(alone);
    EXPECT_NE(alone, sprite->texture());

    auto large = device->textures().LoadSprite(svgPath, 100, {0.5f, 0.5f}, 300, 300);
    ASSERT_TRUE(large);
    EXPECT_NE(large->texture(), sprite->texture());
    EXPECT_EQ(large->uvRect(), Rect(0, 0, 1, 1));

    RenderTest::LogCapture log;
    EXPECT_EQ(device->textures().LoadSprite(dir.File("none.svg"), 100, {0.5f, 0.5f}, 40, 40), nullptr);
    EXPECT_EQ(log.errors().size(), 1u);
}

// Over a session of screens opened and closed and sizes changing, what nothing holds stays within
// the budget, oldest first; what is held is never let go, and a let-go texture loads again.
TEST_F(RenderTextureLoader, UnheldTexturesAndPagesStayWithinTheBudget) {
    TextureLoader loader(*device, TextureLoader::kPageSide);
    const size_t texture = 150 * 300 * 4,
                 page = size_t{TextureLoader::kPageSide} * TextureLoader::kPageSide * 4;
    loader.unusedBudget(page + 3 * texture);
    auto held = loader.Load(svgPath, 100, 200);
    auto heldSprite = loader.LoadSprite(svgPath, 100, {0.5f, 0.5f}, 40, 80);
    ASSERT_TRUE(held && heldSprite);
    const Rect heldRegion = heldSprite->rect();
    size_t most = 0;
    for (int screen = 1; screen <= 40; ++screen) {
        {
            // A screen's large art (a size of its own each time) and a page's worth of small
            // art, all dropped when the screen closes.
            auto art = loader.Load(svgPath, 100 + screen, 200 + 2 * screen);
            // Each new texture first trims what the screens before left.
            most = std::max(most, loader.unusedBytes());
            std::vector<std::shared_ptr<Sprite>> icons;
            for (int i = 0; i < 100; ++i)
                icons.push_back(
                    loader.LoadSprite(svgPath, 100, {0.5f, 0.5f}, 45 + screen, 90 + 2 * screen + i));
            ASSERT_TRUE(art && icons.back());
        }
    }
    EXPECT_LE(most, loader.unusedBudget());
    EXPECT_GT(most, 2 * texture) << "the budget was reached";
    EXPECT_LT(loader.pageCount(), 10) << "pages of closed screens went";
    EXPECT_EQ(loader.Load(svgPath, 100, 200), held) << "a held texture stays cached";
    auto again = loader.LoadSprite(svgPath, 100, {0.5f, 0.5f}, 40, 80);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->texture(), heldSprite->texture()) << "a held sprite's page stays";
    EXPECT_EQ(again->rect(), heldRegion);
    auto first = loader.Load(svgPath, 101, 202);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 101) << "released long ago, loaded again";
    Frame f = Show(*again->texture(), again->uvRect());
    EXPECT_TRUE(Near(f.At(50, 75), {255, 0, 0, 255}));

    first.reset();
    loader.unusedBudget(0);
    EXPECT_EQ(loader.unusedBytes(), 0u);
    EXPECT_EQ(loader.Load(svgPath, 100, 200), held);
}

// A board's art at each new density: the rows of the last level's images, which nothing holds any
// more, take the next level's instead of new pages piling up behind the few images still held; a
// held image (and a sliced sprite made from one) keeps its pixels, and a let-go one loads again.
TEST_F(RenderTextureLoader, PagesReuseTheRoomOfImagesNoSpriteHolds) {
    const size_t page = size_t{TextureLoader::kPageSide} * TextureLoader::kPageSide * 4;
    for (size_t budget : {size_t{0}, page / 4, TextureLoader::kDefaultUnusedBudget}) {
        SCOPED_TRACE(budget);
        TextureLoader loader(*device, TextureLoader::kPageSide);
        loader.unusedBudget(budget);
        auto button = loader.LoadSprite(svgPath, 100, {0.5f, 0.5f}, 47, 97);
        auto panel = loader.LoadSprite(svgPath, 100, {0.5f, 0.5f}, 51, 101)->Sliced({4, 4, 4, 4}, "panel");
        ASSERT_TRUE(button && panel);
        const Rect buttonRegion = button->rect();
        for (int level = 1; level <= 40; ++level) {
            std::vector<std::shared_ptr<Sprite>> board;
            const int side = 30 + 3 * level;
            for (int i = 0; i < 18; ++i)
                board.push_back(loader.LoadSprite(svgPath, 100, {0.5f, 0.5f}, side + i, 2 * side));
            board.push_back(button);
            board.push_back(panel);
            for (size_t i = 0; i < board.size(); ++i) {
                ASSERT_TRUE(board[i]) << level;
                for (size_t j = 0; j < i; ++j) {
                    if (board[i]->texture() != board[j]->texture()) continue;
                    const Rect a = board[i]->rect(), b = board[j]->rect();
                    ASSERT_TRUE(a.xMax() <= b.xMin() || b.xMax() <= a.xMin() || a.yMax() <= b.yMin() ||
                                b.yMax() <= a.yMin())
                        << "level " << level << ": images " << i << " and " << j << " overlap";
                }
            }
            EXPECT_LE(loader.unusedBytes(), std::max(budget, page / 4)) << level;
        }
        // Forty levels of art are many pages' worth; room was reused instead.
        EXPECT_LE(loader.pageCount(), 2);
        EXPECT_EQ(button->rect(), buttonRegion);
        for (const auto& kept : {button, panel}) {
            Frame f = Show(*kept->texture(), kept->uvRect());
            ASSERT_TRUE(f.ok);
            EXPECT_TRUE(Near(f.At(50, 75), {255, 0, 0, 255})) << kept->name() << f.At(50, 75);
            EXPECT_TRUE(Near(f.At(50, 25), {0, 0, 255, 255})) << kept->name() << f.At(50, 25);
        }
        auto first = loader.LoadSprite(svgPath, 100, {0.5f, 0.5f}, 33, 66);
        ASSERT_TRUE(first);
        Frame f = Show(*first->texture(), first->uvRect());
        EXPECT_TRUE(Near(f.At(50, 75), {255, 0, 0, 255})) << f.At(50, 75);
        EXPECT_TRUE(Near(f.At(50, 25), {0, 0, 255, 255})) << f.At(50, 25);
    }
}

// Packing into a page's free room leaves what was drawn from it as it was, so the device's tinted
// copies of the page's other images stay good; refilling a row of let-go images does not.
TEST_F(RenderTextureLoader, OnlyRewrittenRoomTellsThePageItChanged) {
    TextureLoader loader(*device, TextureLoader::kPageSide);
    loader.unusedBudget(0);
    auto first = loader.LoadSprite(svgPath, 100, {0.5f, 0.5f}, 40, 80);
    ASSERT_TRUE(first);
    auto* page = dynamic_cast<SdlTexture*>(first->texture().get());
    ASSERT_TRUE(page);
    const uint32_t version = page->version();
    auto second = loader.LoadSprite(svgPath, 100, {0.5f, 0.5f}, 41, 80);
    ASSERT_TRUE(second && second->texture() == first->texture());
    EXPECT_EQ(page->version(), version) << "free room";
    // Fill the page with rows of taller images, then let the first row go and take it again.
    std::vector<std::shared_ptr<Sprite>> rest;
    for (int i = 0; i < 80 && loader.pageCount() == 1; ++i)
        rest.push_back(loader.LoadSprite(svgPath, 100, {0.5f, 0.5f}, 100 + i % 3, 200));
    rest.pop_back();
    const uint32_t full = page->version();
    first.reset();
    second.reset();
    auto again = loader.LoadSprite(svgPath, 100, {0.5f, 0.5f}, 42, 80);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->texture().get(), page) << "the let-go row was reused";
    EXPECT_NE(page->version(), full);
    Frame f = Show(*again->texture(), again->uvRect());
    EXPECT_TRUE(Near(f.At(50, 75), {255, 0, 0, 255})) << f.At(50, 75);
    EXPECT_TRUE(Near(f.At(50, 25), {0, 0, 255, 255})) << f.At(50, 25);
}

// A turned quad goes to SDL, which needs a texture of its own beside the copy the software device
// draws from; one SDL has not drawn for a while is freed, and made again, the same, when next drawn.
TEST_F(RenderTextureLoader, SdlTexturesIdleForAWhileAreFreedAndMadeAgainWhenDrawn) {
    TextureLoader& loader = device->textures();
    auto sprite = loader.LoadSprite(svgPath, 100, {0.5f, 0.5f}, 40, 80);
    ASSERT_TRUE(sprite);
    auto* page = dynamic_cast<SdlTexture*>(sprite->texture().get());
    ASSERT_TRUE(page && page->texels()) << "the software device keeps texels";
    auto turned = [&] {
        device->BeginFrame(Color::black());
        DrawList list;
        const Vector3 corners[4] = {{100, 0, 0}, {0, 0, 0}, {0, 100, 0}, {100, 100, 0}};  // a quarter turn
        list.AddQuad(page, corners, sprite->uvRect(), Color::white());
        device->Draw(Matrix4x4::Ortho(0, 100, 0, 100, -1, 1), {0, 0, 100, 100}, list);
        device->Present();
        return Frame(*device);
    };
    const Frame before = turned();
    ASSERT_TRUE(before.ok);
    ASSERT_NE(page->madeHandle(), nullptr) << "SDL drew the turned quad";
    const double drawnAt = Time::realtimeSinceStartupAsDouble();
    loader.ReleaseIdleHandles(drawnAt - 1);
    EXPECT_NE(page->madeHandle(), nullptr) << "drawn since";
    loader.ReleaseIdleHandles(drawnAt);
    EXPECT_EQ(page->madeHandle(), nullptr);
    // Upright drawing never needed it.
    Frame upright = Show(*page, sprite->uvRect());
    EXPECT_TRUE(Near(upright.At(50, 75), {255, 0, 0, 255})) << upright.At(50, 75);
    EXPECT_EQ(page->madeHandle(), nullptr);
    const Frame after = turned();
    ASSERT_NE(page->madeHandle(), nullptr);
    bool red = false, blue = false;
    for (int y = 5; y < 100; y += 10)
        for (int x = 5; x < 100; x += 10) {
            ASSERT_TRUE(Near(after.At(x, y), before.At(x, y), 0)) << x << ", " << y << after.At(x, y);
            red = red || Near(after.At(x, y), {255, 0, 0, 255});
            blue = blue || Near(after.At(x, y), {0, 0, 255, 255});
        }
    EXPECT_TRUE(red && blue) << "the art was drawn";
}

// Each bad file or size must give null and exactly one error that names the path and says why. The
// files differ in how they fail: absent, malformed, empty, not a regular file, or too large to be
// worth decoding.
TEST_F(RenderTextureLoader, UnreadableFilesLogOneClearErrorAndGiveNull) {
    std::ofstream(dir.File("corrupt.png"), std::ios::binary) << "\x89PNG\r\n\x1a\n this is not a png";
    std::ofstream(dir.File("corrupt.svg")) << "{ \"not\": \"svg\" }";
    std::ofstream(dir.File("empty.png"));
    std::filesystem::create_directory(dir.path / "folder.png");
    // Only the header: 100000 x 100000 pixels would ask for 40 GB before a byte is decoded.
    const char huge[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0";
    // The length is passed explicitly because the header contains zero bytes, at which a plain
    // string write would stop; the 1 taken off is the literal's own terminator.
    std::ofstream(dir.File("huge.png"), std::ios::binary).write(huge, sizeof huge - 1);
    // A drawing far beyond any art of ours, as a path of a great many points.
    {
        // The inner block closes this stream, and so flushes the file, before the loader reads it.
        std::ofstream svg(dir.File("complex.svg"));
        svg << R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><path d="M0 0)";
        // Adds points until the text reaches the limit; the closing tags then carry it past, so a
        // well-formed drawing fails on length alone.
        for (std::size_t i = 0; svg.tellp() < static_cast<std::streamoff>(TextureLoader::kMaxSvgBytes); ++i)
            svg << " L" << i % 64 << " " << (i * 7) % 64;
        svg << R"(" fill="#000"/></svg>)";
    }
    // Opening a pipe that has no writer blocks, so the loader has to look at the file's type first
    // or this test would hang.
    ASSERT_EQ(::mkfifo(dir.File("pipe.png").c_str(), 0600), 0);
    struct Case {
        const char* file;
        int width, height;
        const char* reason;  // a word the message must carry
    };
    // An empty reason is found in any message, so those cases check just the path and that some
    // explanation follows it.
    const Case cases[] = {
        {"missing.png", 0, 0, "not found"},
        {"missing.svg", 32, 32, "not found"},
        {"corrupt.png", 0, 0, ""},
        {"corrupt.svg", 32, 32, ""},
        {"empty.png", 0, 0, ""},
        {"folder.png", 0, 0, "is a folder"},
        {"pipe.png", 0, 0, "is a pipe"},
        {"huge.png", 0, 0, "100000 x 100000 in its header"},
        {"complex.svg", 32, 32, "over the limit"},
        {"stone.svg", -4, 10, "size"},
        {"stone.svg", 100000, 10, "size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A new capture for each case, so errors from earlier ones are not counted.
        RenderTest::LogCapture log;
        std::string path = dir.File(c.file);
        EXPECT_EQ(device->textures().Load(path, c.width, c.height), nullptr);
        ASSERT_EQ(log.errors().size(), 1u);
        const std::string message = log.errors()[0];
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        // Something after the path says why.
        EXPECT_GT(message.size(), message.find(path) + path.size() + 3) << message;
    }
    // Failed loads leave no entry behind in the cache.
    EXPECT_EQ(device->textures().cachedCount(), 0);
}

TEST_F(RenderTextureLoader, SvgExtensionIsRecognisedInAnyCase) {
    EXPECT_TRUE(TextureLoader::IsSvgPath("a/b/ICON.SVG"));
    EXPECT_TRUE(TextureLoader::IsSvgPath("icon.Svg"));
    EXPECT_FALSE(TextureLoader::IsSvgPath("icon.png"));
    // A bare name without a dot has no extension, even when it reads `svg`.
    EXPECT_FALSE(TextureLoader::IsSvgPath("svg"));
    std::filesystem::copy_file(svgPath, dir.File("UPPER.SVG"));
    auto texture = device->textures().Load(dir.File("UPPER.SVG"), 20, 40);
    ASSERT_TRUE(texture);
    // A PNG would have ignored the size asked, so a width of 20 shows that the upper-case name was
    // taken for an SVG.
    EXPECT_EQ(texture->width(), 20);
}

}  // namespace
