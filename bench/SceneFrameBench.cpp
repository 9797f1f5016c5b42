// A whole frame of a board-sized scene at 1080 x 1920: 300 sprites under an orthographic camera and
// 60 UI elements on an overlay canvas. Layout, draw-list build and device time are reported apart.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureLoader.h"
#include "engine/render/WindowDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

using namespace Engine;

namespace {

// Fills the scene with three roots: camera, board and overlay. Objects are held by their creator
// until moved into a parent or the scene, so each is finished before its move; component pointers
// taken earlier do not own anything.
void BuildScene(Scene& scene, TextureLoader& textures) {
    auto cam = GameObject::New("Camera");
    cam->transform()->localPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize(8);
    scene.AddRoot(std::move(cam));

    auto stone = textures.LoadSprite(std::string(TRIO_SOURCE_ASSETS) + "/sprites/stone.svg", 128, {0.5f, 0.5f}, 128, 128);
    auto icon = textures.LoadSprite(std::string(TRIO_SOURCE_ASSETS) + "/sprites/tilesets/fruit/00_apple.svg", 128,
                                    {0.5f, 0.5f}, 128, 128);
    auto board = GameObject::New("Board");
    for (int i = 0; i < 150; ++i) {
        auto s = GameObject::New("Stone");
        // Ten columns and fifteen rows, with z one unit nearer the camera after every fifty
        // stones. Stone 149 is at (4.5, 6.1, -2), well in front of the camera at z = -10.
        s->transform()->localPosition({(i % 10) - 4.5f, (i / 10) * 0.9f - 6.5f, -(i / 50) * 1.0f});
        s->AddComponent<SpriteRenderer>()->sprite(stone);
        auto ic = GameObject::New("Icon");
        ic->transform()->localScale({0.7f, 0.7f, 1});
        auto* r = ic->AddComponent<SpriteRenderer>();
        r->sprite(icon);
        // Puts the icon above its stone, whose sorting order is left at the default.
        r->sortingOrder(1);
        // Each of the 150 stones carries one icon, which makes the 300 sprites; the icon's 0.7
        // scale is relative to the stone.
        s->transform()->AddChild(std::move(ic));
        board->transform()->AddChild(std::move(s));
    }
    scene.AddRoot(std::move(board));

    auto overlay = GameObject::New("Overlay", true);
    overlay->AddComponent<Canvas>();
    overlay->AddComponent<CanvasScaler>();
    for (int i = 0; i < 60; ++i) {
        auto e = GameObject::New("Element", true);
        // The cast is unchecked and relies on the object having been created with the true flag,
        // as the overlay is.
        auto* rect = static_cast<RectTransform*>(e->transform());
        rect->anchorMin({0, 0});
        rect->anchorMax({0, 0});
        // Both anchors sit at one corner, so positions count from there and sizeDelta is the full
        // size. The last element lands at (960, 580).
        rect->anchoredPosition({60.0f + (i % 10) * 100, 80.0f + (i / 10) * 100});
        rect->sizeDelta({90, 90});
        auto* image = e->AddComponent<Image>();
        image->color({0.3f, 0.5f, 0.9f, 0.8f});
        overlay->transform()->AddChild(std::move(e));
    }
    scene.AddRoot(std::move(overlay));
}

void RunFrames(benchmark::State& state, RenderDevice& device, TextureLoader& textures) {
    // The manual clock moves by a fixed sixtieth of a second, so scene time does not depend on how
    // fast the machine runs.
    Runtime runtime(std::make_unique<ManualClock>(1.0 / 60));
    runtime.AddSubsystem<UISystem>();
    auto* render = runtime.AddSubsystem<RenderSystem>(&device);
    // The lambda holds the loader by reference, so the loader must still be alive when LoadScene
    // runs it.
    runtime.RegisterScene(0, "Bench", [&](Scene& s) { BuildScene(s, textures); });
    runtime.LoadScene(0);
    // This first step happens before timing, which leaves start-up work out of the averages.
    runtime.Step();

    double layout = 0, build = 0, dev = 0, frames = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        // Layout is called by itself to get its own figure. The benchmark's overall time covers
        // this call as well as the Step below.
        UISystem::Layout();
        layout += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // A still scene is drawn once; this measures the frame drawn after any change.
        Runtime::MarkDirty();
        runtime.Step();
        build += render->lastFrame().buildSeconds;
        dev += render->lastFrame().deviceSeconds;
        frames += 1;
    }
    // The sums are seconds, so 0.6 s over 200 frames gives 3000 microseconds.
    state.counters["layout_us"] = layout / frames * 1e6;
    state.counters["build_us"] = build / frames * 1e6;
    state.counters["render_us"] = dev / frames * 1e6;
}

void BM_HeadlessFrame300Sprites60Ui(benchmark::State& state) {
    auto device = HeadlessDevice::Create(1080, 1920);
    if (!device) {
        state.SkipWithError("no headless device");
        return;
    }
    RunFrames(state, *device, *TextureLoader::current());
}
BENCHMARK(BM_HeadlessFrame300Sprites60Ui)->Unit(benchmark::kMillisecond);

// The window back end at the same scene; needs a display (for example under Xvfb).
void BM_WindowFrame300Sprites60Ui(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under a window system or Xvfb");
        return;
    }
    WindowDevice::Options options;
    // With vsync on, presenting would wait for the display and the figures would show its refresh
    // rate instead of the cost of drawing.
    options.vsync = false;
    auto device = WindowDevice::Create(options);
    if (!device) {
        state.SkipWithError("no window");
        return;
    }
    RunFrames(state, *device, *TextureLoader::current());
}
BENCHMARK(BM_WindowFrame300Sprites60Ui)->Unit(benchmark::kMillisecond);

}  // namespace
