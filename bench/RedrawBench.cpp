#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "BenchHost.h"
#include "content/Scenes.h"
#include "engine/core/Find.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/ui/RectTransform.h"
#include "game/Data/DataBooster.h"
#include "game/Data/DataLevel.h"
#include "game/Logic/Home/Home.h"

namespace {

// Pixels of the output inside at least one of `boxes`.
long long UnionArea(const std::vector<Engine::FrameDamage::Box>& boxes, int width, int height,
                    std::vector<uint8_t>& cover) {
    cover.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (const auto& b : boxes)
        for (int y = std::max(b.y0, 0); y < std::min(b.y1, height); ++y)
            for (int x = std::max(b.x0, 0); x < std::min(b.x1, width); ++x)
                cover[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = 1;
    long long n = 0;
    for (uint8_t c : cover) n += c;
    return n;
}

enum Scene { kTutorial = 0, kMatch = 1 };

// One drawn frame of the game at 1080 x 1920, drawn by the regions that changed (region 1) or
// whole (region 0): the tutorial's looping demonstration over level 1 (a hand and six small
// stones move), or level 60 while stones fly to the tray (Match pressed every 0.6 s). "build"
// and "submit" as in the board's frame benchmark; "changed_percent" is the share of the output
// redrawn, "needed_percent" (by regions only) the share whose pieces changed, which any redraw
// has to cover. A fixed count of frames: the board is not yet cleared at the end.
void BM_ChangedRegionRedraw(benchmark::State& state) {
    const auto scene = static_cast<Scene>(state.range(0));
    const bool region = state.range(1) != 0;
    Engine::EngineHost::Options options;
    options.size = {1080, 1920};
    options.fixedDt = 1.0 / 60.0;
    BenchHost bench(options, 5);
    auto* device = bench.ok() ? dynamic_cast<Engine::SdlRenderDevice*>(bench.host().device()) : nullptr;
    if (!device) {
        state.SkipWithError("no engine");
        return;
    }
    device->regionRedraw(region);
    Game::RegisterScenes(bench.runtime());
    if (scene == kMatch) Game::DataLevel::index(59);
    bench.runtime().LoadScene(Game::kSceneGame);
    bench.Step(180);  // loading; the demonstration under way, or the home screen
    if (scene == kMatch) {
        auto* home = Engine::FindObjectOfType<Game::Home>(true);
        auto* play = home ? dynamic_cast<Engine::RectTransform*>(home->transform()->Find("Play")) : nullptr;
        if (!play) {
            state.SkipWithError("no home screen");
            return;
        }
        Game::DataBooster::Get(Game::BoosterType::Match)->value(999);
        Engine::Vector3 corners[4];
        play->GetWorldCorners(corners);
        const Engine::Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        Engine::Input::InjectPointerDown(0, at);
        bench.Step(2);
        Engine::Input::InjectPointerUp(0, at);
        bench.Step(120);  // the board comes in
    }
    const Engine::RenderSystem& render = *bench.runtime().GetSubsystem<Engine::RenderSystem>();
    const double output = 1080.0 * 1920.0;
    double build = 0, submit = 0, changed = 0, needed = 0;
    int compared = 0;
    std::vector<uint8_t> cover;
    int frames = 0, drawn = 0;
    for (auto _ : state) {
        if (scene == kMatch && frames % 36 == 0) Engine::Input::InjectKeyDown(Engine::KeyCode::M);
        if (scene == kMatch && frames % 36 == 1) Engine::Input::InjectKeyUp(Engine::KeyCode::M);
        bench.Step();
        ++frames;
        if (!bench.runtime().lastFrameDrawn()) continue;
        ++drawn;
        build += render.lastFrame().buildSeconds;
        submit += render.lastFrame().deviceSeconds;
        double area = device->lastFrameWhole() ? output : 0;
        for (const auto& r : device->lastFrameRects()) area += device->lastFrameWhole() ? 0 : r.area();
        changed += area / output;
        if (region && !device->lastFrameWhole()) {
            state.PauseTiming();
            needed += static_cast<double>(UnionArea(device->lastFrameChanges(), 1080, 1920, cover)) / output;
            ++compared;
            state.ResumeTiming();
        }
    }
    if (drawn > 0) {
        state.counters["build_ms"] = 1000 * build / drawn;
        state.counters["submit_ms"] = 1000 * submit / drawn;
        state.counters["changed_percent"] = 100 * changed / drawn;
        if (compared > 0) state.counters["needed_percent"] = 100 * needed / compared;
    }
}
BENCHMARK(BM_ChangedRegionRedraw)
    ->ArgNames({"scene", "region"})
    ->Args({kTutorial, 1})
    ->Args({kTutorial, 0})
    ->Args({kMatch, 1})
    ->Args({kMatch, 0})
    ->Iterations(900)
    ->Unit(benchmark::kMillisecond);

}  // namespace
