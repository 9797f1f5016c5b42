/*
 * Exercises asset loading against real files in a scratch folder: name lookup, JSON and text
 * reading, path refusal, clip caching and sprite loading. The fixture points the application's
 * data path at that folder and collects every log message above Info, so tests can check both the
 * result and how many messages a failure costs. Sprites come from a registered callback, which the
 * tests replace with one that records its arguments and returns blank textures. Data path, sink,
 * loader and cache are all process-wide, so each test has to hand them back when it ends.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Has a size and a source but no pixels, which is enough because the sprite tests compare paths
// and dimensions and draw nothing.
class FakeTexture : public Texture {
public:
    FakeTexture(int w, int h, std::string source) : Texture(w, h, std::move(source)) {}
};

// Writes a silent mono 16-bit WAV at 44100 Hz, so a frame is 2 bytes and the length in seconds is
// frames / 44100. For 4410 frames that is 8820 data bytes and 0.1 s.
void WriteWav(const fs::path& path, int frames) {
    const uint32_t bytes = static_cast<uint32_t>(frames * 2);
    std::ofstream out(path, std::ios::binary);
    // Integers go out in host byte order, which matches the format on little-endian machines.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts what follows its own field: 36 bytes of remaining header plus the
    // samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(44100);
    u32(88200);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(std::string(bytes, '\0').data(), bytes);
}

// An assets folder of our own inside a scratch folder, so "outside the assets" exists too.
class ResourcesFixture : public ::testing::Test {
protected:
    // The process id keeps test programs running side by side out of each other's folders. Assets
    // sits one level below root, which gives the path tests a place outside it to aim at.
    void SetUp() override {
        root = fs::temp_directory_path() / ("trio_res_" + std::to_string(getpid()));
        assets = root / "assets";
        fs::create_directories(assets);
        Application::dataPath(assets.string());
        // The message is a view, so it is copied into a string here. The sink captures this and
        // must be removed before the fixture is destroyed.
        previousSink = Log::SetSink([this](LogLevel level, std::string_view m) {
            if (level != LogLevel::Info) log.emplace_back(m);
        });
    }
    // Undoes the global changes before the files go. The loaders set by tests capture locals of
    // the test body by reference, and those are already gone here, so no sprite may be loaded
    // before the loader is cleared.
    void TearDown() override {
        Resources::ClearCache();
        Resources::SetSpriteLoader({});
        Application::dataPath("");
        Log::SetSink(previousSink);
        fs::remove_all(root);
    }
    // Creates missing parent folders and writes the bytes unchanged. The temporary stream closes
    // at the end of its statement, so the file is complete when the caller goes on to load it.
    void Write(const std::string& relative, const std::string& text) {
        fs::path p = assets / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

    fs::path root, assets;
    std::vector<std::string> log;
    Log::Sink previousSink;
};

TEST_F(ResourcesFixture, JsonIsFoundWithOrWithoutItsExtension) {
    // The name has a dot of its own, so a path parser would take ".FactoryConfig" for an
    // extension. Lookup still has to add ".json" to it.
    Write("ScriptableObjectSingletons/Game.FactoryConfig.json", R"({"lives": 3, "names": ["a", "b"]})");
    for (const char* path : {"ScriptableObjectSingletons/Game.FactoryConfig",
                             "ScriptableObjectSingletons/Game.FactoryConfig.json"}) {
        auto json = Resources::LoadJson(path);
        ASSERT_TRUE(json) << path;
        EXPECT_EQ((*json)["lives"], 3);
        EXPECT_EQ((*json)["names"][1], "b");
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(ResourcesFixture, TextPrefersTheExactNameThenTxtThenJson) {
    Write("notes", "exact");
    Write("notes.txt", "txt");
    Write("story.txt", "once upon");
    Write("data.json", "{}");
    EXPECT_EQ(Resources::LoadText("notes"), "exact");
    EXPECT_EQ(Resources::LoadText("story"), "once upon");
    EXPECT_EQ(Resources::LoadText("data"), "{}");
    // The explicit length keeps the embedded zero byte. Text cut at the first zero would have size
    // 1.
    Write("bytes.txt", std::string("a\0b", 3));
    EXPECT_EQ(Resources::LoadText("bytes")->size(), 3u);
}

// Malformed text and the position its error message must contain.
struct BadJsonCase {
    const char* name;
    const char* text;
    const char* where;  // the parser's position as it reports it
};

// GoogleTest finds this by argument type and prints the case name in place of raw bytes.
void PrintTo(const BadJsonCase& c, std::ostream* os) {
    *os << c.name;
}

class ResourcesBadJson : public ResourcesFixture, public ::testing::WithParamInterface<BadJsonCase> {};

// A failed parse gives an empty result and exactly one message, which has to carry the full file
// path, the position and the words "parse error".
TEST_P(ResourcesBadJson, IsOneMessageWithTheFileAndTheParsersPosition) {
    Write("levels/broken.json", GetParam().text);
    EXPECT_FALSE(Resources::LoadJson("levels/broken"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find((assets / "levels/broken.json").string()), std::string::npos) << log[0];
    EXPECT_NE(log[0].find(GetParam().where), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("parse error"), std::string::npos) << log[0];
}

// Columns count from 1. The truncated text is 11 characters long, so the error falls at column 12,
// one past its end. In SecondLine the stray brace is the seventh character after the newline,
// counting the leading space.
INSTANTIATE_TEST_SUITE_P(Cases, ResourcesBadJson,
                         ::testing::Values(BadJsonCase{"Truncated", "{\"a\": [1, 2", "line 1, column 12"},
                                           BadJsonCase{"SecondLine", "{\"a\": 1,\n \"b\": }",
                                                       "line 2, column 7"},
                                           BadJsonCase{"TrailingGarbage", "{} x", "line 1, column 4"},
                                           BadJsonCase{"Empty", "", "line 1, column 1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A missing asset costs one message however many names were tried. The three further failures
// below, one per asset kind, therefore bring the total to four.
TEST_F(ResourcesFixture, MissingAssetIsOneMessageNamingWhatWasTried) {
    EXPECT_FALSE(Resources::LoadJson("ScriptableObjectSingletons/Game.Nothing"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("'ScriptableObjectSingletons/Game.Nothing.json'"), std::string::npos) << log[0];
    EXPECT_NE(log[0].find(assets.string()), std::string::npos) << log[0];
    EXPECT_FALSE(Resources::LoadText("nothing"));
    EXPECT_FALSE(Resources::LoadClip("audio/nothing"));
    EXPECT_FALSE(Resources::LoadSprite("sprites/nothing"));
    EXPECT_EQ(log.size(), 4u);
}

// The folder matches the exact name, which is tried first. Lookup has to insist on a regular file
// and go on to levels.json, so a bare existence test would break this.
TEST_F(ResourcesFixture, ADirectoryIsNotAnAsset) {
    fs::create_directories(assets / "levels");
    Write("levels.json", "[1]");
    auto json = Resources::LoadJson("levels");
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)[0], 1);
}

class ResourcesUnsafePath : public ResourcesFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(ResourcesUnsafePath, IsRefusedBeforeAnythingIsRead) {
    // The target really exists outside the assets folder, so an empty result cannot be mistaken
    // for a file that was simply not found.
    std::ofstream(root / "secret.json") << R"({"secret": true})";
    std::string path = GetParam();
    // The scratch folder is unknown when the parameters are built, so a marker stands in for the
    // absolute path until the test runs.
    if (path == "ABSOLUTE") path = (root / "secret").string();
    EXPECT_FALSE(Resources::LoadJson(path));
    EXPECT_FALSE(Resources::LoadText(path));
    EXPECT_EQ(Resources::FullPath(path), "");
    EXPECT_FALSE(Resources::IsSafePath(path));
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log[0].find("refused"), std::string::npos) << log[0];
}

// "levels/.." leads back to the assets folder itself and is still refused: a ".." component is
// enough, wherever it ends up. The last value needs its length of 10 because a C string would stop
// at the zero byte after "levels/a".
INSTANTIATE_TEST_SUITE_P(Cases, ResourcesUnsafePath,
                         ::testing::Values("../secret", "ABSOLUTE", "levels/../../secret", "levels/..", "..",
                                           "", "/etc/passwd", std::string("levels/a\0b", 10)));

TEST_F(ResourcesFixture, NamesThatOnlyLookLikeDotsAreFine) {
    // The file is "c.." plus ".json". Only a component that is exactly ".." climbs, so dots inside
    // a longer name must pass.
    Write("a..b/c...json", "[]");
    EXPECT_TRUE(Resources::LoadJson("a..b/c.."));
    EXPECT_TRUE(Resources::IsSafePath("./levels/x"));
    // FullPath joins without looking at the disk: this file was never written, and no extension is
    // added.
    EXPECT_EQ(Resources::FullPath("levels/level_001"), assets.string() + "/levels/level_001");
}

TEST_F(ResourcesFixture, FontPathIsUnderFonts) {
    EXPECT_EQ(Resources::FontPath("Nunito-Bold.ttf"), assets.string() + "/fonts/Nunito-Bold.ttf");
    EXPECT_EQ(Resources::FontPath("../../etc/passwd"), "");
    // The valid name logged nothing although no such font exists here. The one message comes from
    // the refused path.
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(ResourcesFixture, ClipsAreCachedAndFoundAsWavOrOgg) {
    fs::create_directories(assets / "audio");
    WriteWav(assets / "audio/click.wav", 4410);
    // The decoder goes by the content, so a WAV named .ogg shows the .ogg name is tried.
    WriteWav(assets / "audio/music.ogg", 44100);

    auto click = Resources::LoadClip("audio/click");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->name(), "click");
    EXPECT_NEAR(click->length(), 0.1f, 1e-3f);
    // Asking again, with or without the extension, gives back the same clip, so both spellings
    // have to meet in one cache entry.
    EXPECT_EQ(Resources::LoadClip("audio/click"), click);
    EXPECT_EQ(Resources::LoadClip("audio/click.wav"), click);

    auto music = Resources::LoadClip("audio/music");
    ASSERT_TRUE(music);
    EXPECT_NEAR(music->length(), 1.0f, 1e-3f);

    // A file that exists but cannot be decoded also gives an empty result and one message naming
    // it.
    Write("audio/broken.wav", "RIFF garbage");
    EXPECT_FALSE(Resources::LoadClip("audio/broken"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("broken.wav"), std::string::npos) << log[0];
}

TEST_F(ResourcesFixture, SpritesGoThroughTheRegisteredLoader) {
    Write("sprites/stone.svg", "<svg/>");
    Write("sprites/stone.png", "png");
    Write("sprites/icon.png", "png");
    // With no loader registered, even an existing file yields no sprite, and the log says why.
    EXPECT_FALSE(Resources::LoadSprite("sprites/stone"));
    EXPECT_NE(log.back().find("no sprite loader"), std::string::npos);

    struct Call {
        std::string path;
        float ppu;
        Vector2 pivot;
        int w, h;
    };
    std::vector<Call> calls;
    // Records what Resources passes on. A width or height of 0 means the caller asked for no size,
    // and the fake then uses 64.
    Resources::SetSpriteLoader([&](const std::string& path, float ppu, Vector2 pivot, int w, int h) {
        calls.push_back({path, ppu, pivot, w, h});
        auto texture = std::make_shared<FakeTexture>(w ? w : 64, h ? h : 64, path);
        return Sprite::Create(
            texture, Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
            pivot, ppu);
    });
    auto stone = Resources::LoadSprite("sprites/stone", 200, {0.5f, 0}, 128, 96);
    ASSERT_TRUE(stone);
    EXPECT_EQ(stone->pixelsPerUnit(), 200);
    auto icon = Resources::LoadSprite("sprites/icon");
    ASSERT_TRUE(icon);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].path, (assets / "sprites/stone.svg").string()) << "SVG comes before PNG";
    EXPECT_EQ(calls[0].pivot, Vector2(0.5f, 0));
    EXPECT_EQ(calls[0].w, 128);
    EXPECT_EQ(calls[0].h, 96);
    // This load gave only a path, so it shows the defaults: 100 pixels per unit and a centred
    // pivot.
    EXPECT_EQ(calls[1].path, (assets / "sprites/icon.png").string());
    EXPECT_EQ(calls[1].ppu, 100);
    EXPECT_EQ(calls[1].pivot, Vector2(0.5f, 0.5f));
}

// Vector art rasterised again for a camera's density keeps the world size it was made for (so one
// rounding does not creep into the next) and comes out a whole number of pixels; PNG art and a
// density it already has give the sprite itself.
TEST_F(ResourcesFixture, VectorArtIsRasterisedAgainAtACamerasDensity) {
    Write("sprites/stone.svg", "<svg/>");
    Write("sprites/icon.png", "png");
    std::vector<std::pair<int, int>> sizes;
    Resources::SetSpriteLoader([&](const std::string& path, float ppu, Vector2 pivot, int w, int h) {
        sizes.emplace_back(w, h);
        auto texture = std::make_shared<FakeTexture>(w ? w : 64, h ? h : 64, path);
        return Sprite::Create(
            texture, Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
            pivot, ppu);
    });
    auto stone = Resources::LoadSprite("sprites/stone", 128, {0.5f, 0.25f}, 128, 64);
    ASSERT_TRUE(stone && stone->art());
    // World size is pixels over density: 128 / 128 = 1 wide and 64 / 128 = 0.5 high. The loader
    // above never sets it on the sprite.
    EXPECT_EQ(stone->art()->worldSize, Vector2(1, 0.5f));

    auto sharp = Resources::LoadSpriteAtDensity(stone, 48.6f);
    ASSERT_TRUE(sharp);
    // 1 * 48.6 rounds to 49 and 0.5 * 48.6 = 24.3 rounds to 24. The density stays 48.6 and is not
    // refitted to the rounded size. The pivot fractions apply to the new pixels: 0.5 * 49 = 24.5
    // and 0.25 * 24 = 6.
    EXPECT_EQ(sharp->rect().width, 49);
    EXPECT_EQ(sharp->rect().height, 24);
    EXPECT_FLOAT_EQ(sharp->pixelsPerUnit(), 48.6f) << "one texel to a screen pixel";
    EXPECT_EQ(sharp->pivot(), Vector2(24.5f, 6)) << "the pivot stays where it was on the art";
    ASSERT_TRUE(sharp->art());
    EXPECT_EQ(sharp->art()->worldSize, Vector2(1, 0.5f));

    // From the re-rasterised sprite to another density: sized from the original world size.
    auto again = Resources::LoadSpriteAtDensity(sharp, 101.5f);
    // The height tells the two ways apart. From the original world size it is 0.5 * 101.5 = 50.75,
    // so 51. From the rounded 24 texels it would be 24 / 48.6 * 101.5 = 50.1, so 50.
    EXPECT_EQ(again->rect().width, 102);
    EXPECT_EQ(again->rect().height, 51);
    EXPECT_EQ(Resources::LoadSpriteAtDensity(again, 101.5f), again) << "already at that density";

    const size_t loads = sizes.size();
    auto icon = Resources::LoadSprite("sprites/icon", 100);
    ASSERT_TRUE(icon);
    // The absence of art is what marks a sprite as one that cannot be redrawn at another density.
    EXPECT_FALSE(icon->art());
    EXPECT_EQ(Resources::LoadSpriteAtDensity(icon, 40), icon) << "PNG art is not redrawn";
    // Zero and infinity give no usable pixel size, so the sprite comes back as it is without a
    // call to the loader, and null stays null.
    EXPECT_EQ(Resources::LoadSpriteAtDensity(stone, 0), stone);
    EXPECT_EQ(Resources::LoadSpriteAtDensity(stone, std::numeric_limits<float>::infinity()), stone);
    EXPECT_EQ(Resources::LoadSpriteAtDensity(nullptr, 40), nullptr);
    EXPECT_EQ(sizes.size(), loads + 1) << "only the PNG was loaded";
}

}  // namespace
