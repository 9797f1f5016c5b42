/*
 * Pixel comparison of partial and full redraws. A Play owns one complete game with its own data
 * directory; its input helpers inject events, step the runtime and hand a run-length encoded Frame
 * to the sink after each step. The test runs a scene's script with region drawing on and keeps the
 * frames, destroys that Play, then runs the script again with it off and checks each frame as it
 * arrives. The two plays must not overlap, since log sink, random source, input and game data are
 * process-wide and reset by the destructor. The sink has to be set before a script steps.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Transform.h"
#include "engine/host/EngineHost.h"
#include "engine/input/Input.h"
#include "engine/platform/Prng.h"
#include "engine/platform/SdlContext.h"
#include "engine/platform/SecureRandom.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/WindowDevice.h"
#include "engine/ui/RectTransform.h"
#include "framework/Runtime/Core/QorStatics.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"
#include "game/Data/DataLevel.h"
#include "game/Logic/Home/Home.h"

// Drawing only what changed must give the very frames a whole redraw gives. Each scene is played
// twice from the same seed on the manual clock, once drawn by regions and once drawn whole, and
// every frame of the two runs is compared pixel for pixel.
namespace {

using Engine::Vector2;

// A frame as runs of equal pixels (backgrounds and faces make them long), to keep a scene's frames.
struct Frame {
    // The size is part of a frame's identity, because runs go on across row ends: 2x3 and 3x2
    // frames of one colour both hold a single run of 6.
    int width = 0, height = 0;
    std::vector<std::pair<uint32_t, uint32_t>> runs;  // value, count
};

// Rows are found by byte pitch, which may exceed width * 4, so padding stays out of the runs.
// Pixels must be 32 bits wide. A run is extended whenever the value repeats, which gives each
// image exactly one encoding; two frames of the same size can therefore be compared by their runs,
// without decoding.
Frame Encode(const uint8_t* pixels, int width, int height, int pitch) {
    Frame f{width, height, {}};
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(pixels + static_cast<size_t>(pitch) * y);
        for (int x = 0; x < width; ++x) {
            if (!f.runs.empty() && f.runs.back().first == row[x])
                ++f.runs.back().second;
            else
                f.runs.push_back({row[x], 1});
        }
    }
    return f;
}

// Undoes Encode into a packed array where pixel (x, y) sits at y * width + x; the mismatch report
// relies on that layout.
std::vector<uint32_t> Decode(const Frame& f) {
    std::vector<uint32_t> out;
    out.reserve(static_cast<size_t>(f.width) * f.height);
    for (auto [value, count] : f.runs) out.insert(out.end(), count, value);
    return out;
}

// Averages corners 0 and 2, which lie diagonally opposite. A null pointer also fails the
// dynamic_cast, so it gives (-1, -1) just as a plain Transform does.
Vector2 CentreOf(const Engine::Transform* t) {
    const auto* rect = dynamic_cast<const Engine::RectTransform*>(t);
    if (!rect) return {-1, -1};
    Engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// Declared ahead because Scene holds a Script, which takes a Play, while Play's constructor takes
// a Scene.
class Play;
using Script = std::function<void(Play&)>;

struct Scene {
    const char* name;
    int levelIndex;  // -1: a first-time player (loading, then level 1 under the tutorial)
    bool window;     // a resizable window on the dummy video driver instead of the headless surface
    Script script;
};

// One play of a scene: a fresh game, every frame kept (or compared with the kept ones).
class Play {
public:
    // The log sink and random source go in before the host is created, so start-up already runs
    // under them, and the drawing mode is set before the scene loads, so it covers the first
    // frame. ASSERT macros can't be used in a constructor; a failure here leaves _device null, and
    // the test must ask ok() before playing.
    Play(const Scene& scene, bool region) {
        // The game's own warnings (no ads network in tests) are not what this is about.
        _previousSink = Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
        // Both plays start a new generator from the same seed, so they receive the same bytes. The
        // shared_ptr lets copies of the function go on with one generator state instead of each
        // repeating the sequence.
        Engine::SecureRandom::SetSource(
            [prng = std::make_shared<Engine::Prng>(20270103)](uint8_t* out, size_t n) {
                for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>((*prng)() >> 56);
            });
        // mkdtemp overwrites the X's in place, hence a writable array. A new directory per play
        // keeps the first run's saved progress out of the second.
        char pattern[] = "/tmp/triotiles-redraw-XXXXXX";
        _dataDir = mkdtemp(pattern);
        Engine::EngineHost::Options options;
        options.headless = !scene.window;
        options.size = {270, 480};
        options.fixedDt = 1.0 / 60.0;
        options.seed = 11;
        options.dataDir = _dataDir;
        options.assetsDir = TRIO_SOURCE_ASSETS;
        if (scene.window) {
            EXPECT_TRUE(Engine::SdlContext::InitVideo(true));
            options.renderer = Engine::WindowDevice::Renderer::Software;
        }
        std::string error;
        _host = Engine::EngineHost::Create(options, error);
        EXPECT_TRUE(_host) << error;
        if (!_host) return;
        _device = dynamic_cast<Engine::SdlRenderDevice*>(_host->device());
        // Stays null for headless scenes, and that is how Capture and Resize tell the two kinds
        // apart.
        _window = dynamic_cast<Engine::WindowDevice*>(_host->device());
        EXPECT_TRUE(_device);
        if (!_device) return;
        _device->regionRedraw(region);
        Game::RegisterScenes(_host->runtime());
        if (scene.levelIndex >= 0) Game::DataLevel::index(scene.levelIndex);
        _host->runtime().LoadScene(Game::kSceneGame);
    }
    // The host goes first, while the statics its objects may still use exist; only then are those
    // statics reset for the next play. The error_code overload keeps a failed removal from
    // throwing out of the destructor.
    ~Play() {
        _host.reset();
        QorFramework::QorStatics::ResetAll();
        Engine::Statics::ResetAll();
        Engine::SecureRandom::SetSource({});
        if (_previousSink) Engine::Log::SetSink(std::move(_previousSink));
        std::error_code ec;
        std::filesystem::remove_all(_dataDir, ec);
    }
    bool ok() const { return _device != nullptr; }

    // Each frame goes to `sink` as it is drawn.
    std::function<void(const Frame&)> sink;
    int regionFrames = 0;  // frames drawn by rectangles, some at least
    int wholeFrames = 0;

    // Captures after every step, even when the runtime drew nothing, so a frame's index equals its
    // step number in both runs and the frames can be paired by index.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            _host->runtime().Step();
            if (_host->runtime().lastFrameDrawn()) {
                if (_device->lastFrameWhole())
                    ++wholeFrames;
                else if (!_device->lastFrameRects().empty())
                    ++regionFrames;
            }
            sink(Capture());
        }
    }
    // Matches the 1/60 fixed step: 2.5 s is 150 steps. Adding 0.5 rounds to the nearest step where
    // the cast alone would cut a product such as 71.999 to 71.
    void Seconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }
    void Tap(Vector2 at) {
        Engine::Input::InjectPointerDown(0, at);
        Step(2);
        Engine::Input::InjectPointerUp(0, at);
        Step();
    }
    // The assertion leaves only this call; the script carries on without the tap.
    void Tap(const Engine::Transform* t) {
        ASSERT_NE(t, nullptr);
        Tap(CentreOf(t));
    }
    void Key(Engine::KeyCode key) {
        Engine::Input::InjectKeyDown(key);
        Step();
        Engine::Input::InjectKeyUp(key);
        Step();
    }
    // Takes frames + 2 steps and reaches `to` exactly on the last move. The cast matters: in
    // integers 1 / 20 would be 0.
    void Drag(Vector2 from, Vector2 to, int frames) {
        Engine::Input::InjectPointerDown(0, from);
        Step();
        for (int i = 1; i <= frames; ++i) {
            Engine::Input::InjectPointerMove(0, from + (to - from) * (static_cast<float>(i) / frames));
            Step();
        }
        Engine::Input::InjectPointerUp(0, to);
        Step();
    }
    void Resize(int width, int height) {
        ASSERT_NE(_window, nullptr);
        _window->windowSize({width, height});
    }
    Engine::Transform* Home(std::string_view path) {
        auto* home = Engine::FindObjectOfType<Game::Home>();
        return home ? home->transform()->Find(path) : nullptr;
    }
    static Engine::Transform* InTopPopup(std::string_view path) {
        const auto& stack = QorFramework::PopupManager::mainStack();
        return stack.empty() ? nullptr : stack.back()->transform()->Find(path);
    }

private:
    // The whole output: the window's surface (bars included), or the headless frame.
    Frame Capture() {
        // The surface is asked for on each capture because SDL invalidates it when the window
        // changes size.
        if (_window) {
            SDL_Surface* s = SDL_GetWindowSurface(_window->window());
            return Encode(static_cast<const uint8_t*>(s->pixels), s->w, s->h, s->pitch);
        }
        int w = 0, h = 0;
        EXPECT_TRUE(_device->ReadPixels(_pixels, w, h));
        return Encode(_pixels.data(), w, h, w * 4);
    }

    std::string _dataDir;
    Engine::Log::Sink _previousSink;
    std::unique_ptr<Engine::EngineHost> _host;
    Engine::SdlRenderDevice* _device = nullptr;
    Engine::WindowDevice* _window = nullptr;
    std::vector<uint8_t> _pixels;
};

void PlayLevel(Play& run) {
    run.Seconds(2.5);  // loading, home
    run.Tap(run.Home("Play"));
    run.Seconds(1.5);
}

const Scene kScenes[] = {
    {"TutorialDemonstration", -1, false, [](Play& run) { run.Seconds(6); }},
    {"MatchAndShuffle", 5, false,
     [](Play& run) {
         PlayLevel(run);
         run.Key(Engine::KeyCode::M);
         run.Seconds(1.2);
         run.Key(Engine::KeyCode::S);
         run.Seconds(1);
         run.Key(Engine::KeyCode::Escape);  // the controls slide away, home
         run.Seconds(1.5);
     }},
    {"PopupsAndScrolledList", 2, false,
     [](Play& run) {
         run.Seconds(2.5);
         run.Tap(run.Home("BottomBar/Settings"));
         run.Seconds(1);
         run.Key(Engine::KeyCode::Escape);
         run.Seconds(1);
         run.Tap(run.Home("BottomBar/Tilesets"));
         run.Seconds(1);
         // Measured once, after the popup has had a second to open; both drags start from this
         // point, at 8 units a frame and then 14.
         const Vector2 list = CentreOf(Play::InTopPopup("Panel/Viewport"));
         run.Drag(list, list + Vector2{0, 160}, 20);
         run.Seconds(1);
         run.Drag(list + Vector2{0, 80}, list - Vector2{0, 60}, 10);
         run.Seconds(1);
         run.Key(Engine::KeyCode::Escape);
         run.Seconds(1);
     }},
    {"ResizedWindow", 5, true,
     [](Play& run) {
         PlayLevel(run);
         run.Key(Engine::KeyCode::M);
         run.Step(10);
         run.Resize(300, 480);  // wider: the screen stays whole, the layout moves
         run.Step(20);
         run.Resize(420, 480);  // past the widest shape: bars at the sides
         run.Seconds(1);
         run.Key(Engine::KeyCode::S);
         run.Step(15);
         run.Resize(270, 480);
         run.Seconds(1);
     }},
};

// Found by GoogleTest through argument lookup; without it a failing Scene would be printed as raw
// bytes.
void PrintTo(const Scene& scene, std::ostream* os) {
    *os << scene.name;
}

class RegionRedraw : public ::testing::TestWithParam<Scene> {};

TEST_P(RegionRedraw, GivesTheFramesOfAWholeRedraw) {
    const Scene& scene = GetParam();
    std::vector<Frame> kept;
    int regionFrames = 0;
    {
        Play region(scene, true);
        ASSERT_TRUE(region.ok());
        region.sink = [&](const Frame& f) { kept.push_back(f); };
        scene.script(region);
        // Copied out here because the Play ends with this block, before the second one is built.
        regionFrames = region.regionFrames;
    }
    // Else the scene never drew by regions and compared nothing.
    EXPECT_GT(regionFrames, 10);

    Play whole(scene, false);
    ASSERT_TRUE(whole.ok());
    size_t frame = 0;
    int mismatches = 0;
    whole.sink = [&](const Frame& f) {
        const size_t at = frame++;
        // Only the first differing frame is reported, but later ones still advance `frame`, so the
        // total can be checked at the end.
        if (mismatches > 0) return;
        ASSERT_LT(at, kept.size()) << "the whole run drew more frames";
        const Frame& k = kept[at];
        ASSERT_EQ(f.width, k.width) << "frame " << at + 1;
        ASSERT_EQ(f.height, k.height) << "frame " << at + 1;
        if (f.runs == k.runs) return;
        ++mismatches;
        const std::vector<uint32_t> a = Decode(k), b = Decode(f);
        int count = 0, first = -1;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i] && count++ == 0) first = static_cast<int>(i);
        // Turns the array index back into a position: at width 270, index 545 is (5, 2).
        ADD_FAILURE() << "frame " << at + 1 << ": " << count << " pixels differ, the first at ("
                      << first % f.width << ", " << first / f.width << "): " << std::hex << a[first]
                      << " by regions, " << b[first] << " whole";
    };
    scene.script(whole);
    // Catches a whole run that ended early, which the sink can't notice.
    EXPECT_EQ(frame, kept.size());
    EXPECT_EQ(whole.regionFrames, 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, RegionRedraw, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<Scene>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
