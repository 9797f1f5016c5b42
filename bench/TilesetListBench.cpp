#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "BenchHost.h"
#include "content/Scenes.h"
#include "engine/core/Find.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"
#include "game/Data/DataLevel.h"
#include "game/Logic/Home/Home.h"

namespace {

Engine::Vector2 CentreOf(const Engine::Transform* t) {
    const auto* rect = dynamic_cast<const Engine::RectTransform*>(t);
    if (!rect) return {-1, -1};
    Engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// One drawn frame of the tile-set list (a masked scroll view over rows of stone art, titles and
// price badges) while it scrolls, headless at the portrait size given as width (height 16:9 of
// it). The list is moved a few pixels every frame, up to its end and back, so every frame draws
// rows crossing the mask's edges. "build" and "submit" as in the board's frame benchmark.
void BM_TilesetListScrolling(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    Engine::EngineHost::Options options;
    options.size = {width, width * 16 / 9};
    options.fixedDt = 1.0 / 60.0;
    BenchHost bench(options, 5);
    if (!bench.ok()) {
        state.SkipWithError("no engine");
        return;
    }
    Game::RegisterScenes(bench.runtime());
    Game::DataLevel::index(1);  // past the first level: the scene opens on the home screen
    bench.runtime().LoadScene(Game::kSceneGame);
    bench.Step(150);
    auto* home = Engine::FindObjectOfType<Game::Home>(true);
    Engine::Transform* button = home ? home->transform()->Find("BottomBar/Tilesets") : nullptr;
    if (!button) {
        state.SkipWithError("no home screen");
        return;
    }
    const Engine::Vector2 at = CentreOf(button);
    Engine::Input::InjectPointerDown(0, at);
    bench.Step();
    Engine::Input::InjectPointerUp(0, at);
    bench.Step(30);
    const auto& popups = QorFramework::PopupManager::mainStack();
    Engine::Transform* popup = popups.empty() ? nullptr : popups.back()->transform();
    auto* content = popup ? dynamic_cast<Engine::RectTransform*>(popup->Find("Panel/Viewport/Content")) : nullptr;
    auto* view = popup ? dynamic_cast<Engine::RectTransform*>(popup->Find("Panel/Viewport")) : nullptr;
    if (!content || !view) {
        state.SkipWithError("no tile-set list");
        return;
    }
    const float range = std::max(0.0f, content->rect().height - view->rect().height);
    const Engine::RenderSystem& render = *bench.runtime().GetSubsystem<Engine::RenderSystem>();
    double build = 0, submit = 0, commands = 0;
    int frames = 0;
    float y = 0, step = 7.5f;  // canvas units a frame: a brisk flick at the reference size
    for (auto _ : state) {
        y += step;
        if (y > range || y < 0) {
            step = -step;
            y = std::clamp(y, 0.0f, range);
        }
        content->anchoredPosition({content->anchoredPosition().x, y});
        bench.Step();
        build += render.lastFrame().buildSeconds;
        submit += render.lastFrame().deviceSeconds;
        commands += render.lastFrame().commands;
        ++frames;
    }
    if (frames > 0) {
        state.counters["build_ms"] = 1000 * build / frames;
        state.counters["submit_ms"] = 1000 * submit / frames;
        state.counters["commands"] = commands / frames;
    }
}
BENCHMARK(BM_TilesetListScrolling)->Arg(540)->Arg(1080)->Arg(1440)->Unit(benchmark::kMillisecond);

}  // namespace
