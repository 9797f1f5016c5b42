/*
 * Times UI layout, draw gathering and hit-testing on one synthetic screen of nested rectangles.
 * Each benchmark creates its own Testing engine and then builds the screen before its timed loop,
 * so neither cost enters the result. The layout benchmarks differ in whether the screen size
 * changes between passes; the other two work on a layout that is already finished.
 */
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/testing/Testing.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

using namespace Engine;

namespace {

constexpr int kPanels = 50;
constexpr int kPerPanel = 9;
// A panel counts as one rectangle beside its 9 items: 50 * (1 + 9) = 500. The canvas's own
// rectangle is left out.
constexpr int kRects = kPanels * (1 + kPerPanel);  // 500

// A canvas with 50 stretched panels, each holding 9 images anchored in a grid: 500 rectangles.
Canvas* BuildScreen() {
    GameObject* root = GameObject::Create("Canvas", nullptr, true);
    Canvas* canvas = root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>()->matchWidthOrHeight(0.5f);
    for (int p = 0; p < kPanels; ++p) {
        RectTransform* panel = GameObject::Create("panel", root->transform(), true)->rectTransform();
        // Panel p takes the band from p/50 to (p+1)/50 of the height, so panel 10 spans 0.20 to
        // 0.22. Without the float cast, integer division would give 0 for each p here.
        panel->anchorMin({0, p / float(kPanels)});
        panel->anchorMax({1, (p + 1) / float(kPanels)});
        panel->sizeDelta({-20, -4});
        for (int i = 0; i < kPerPanel; ++i) {
            GameObject* item = GameObject::Create("item", panel, true);
            item->AddComponent<Image>();
            RectTransform* rt = item->rectTransform();
            rt->anchorMin({i / float(kPerPanel), 0});
            rt->anchorMax({(i + 1) / float(kPerPanel), 1});
            rt->sizeDelta({-6, -6});
        }
    }
    // The first layout is paid for here, so BM_UiLayoutUnchanged times repeat passes from its
    // first iteration on.
    UISystem::Layout();
    return canvas;
}

void BM_UiLayoutUnchanged(benchmark::State& state) {
    Testing engine;
    BuildScreen();
    for (auto _ : state) UISystem::Layout();
    state.counters["rects"] = kRects;
}
BENCHMARK(BM_UiLayoutUnchanged);

// The same pass when the screen changes size every time, so every rectangle is laid out again.
void BM_UiLayoutAfterScreenResize(benchmark::State& state) {
    Testing engine;
    BuildScreen();
    bool wide = false;
    for (auto _ : state) {
        // Flipping before use gives widths 1200, 1080, 1200 and so on, so no two iterations in a
        // row see the same size.
        wide = !wide;
        Screen::size(wide ? Vector2Int{1200, 1920} : Vector2Int{1080, 1920});
        UISystem::Layout();
    }
    // The size was set through a static call, not on this benchmark's engine, so it is put back
    // before another benchmark runs.
    Screen::Reset();
    state.counters["rects"] = kRects;
}
BENCHMARK(BM_UiLayoutAfterScreenResize);

// Gathering the geometry of 450 unchanged images for one frame.
void BM_UiCollectDraws(benchmark::State& state) {
    Testing engine;
    Canvas* canvas = BuildScreen();
    DrawList list;
    for (auto _ : state) {
        // One list serves the whole run; clearing it keeps each iteration at a single frame's
        // geometry instead of a growing pile.
        list.Clear();
        canvas->CollectDraws(nullptr, list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["images"] = kPanels * kPerPanel;
}
BENCHMARK(BM_UiCollectDraws);

// Hit-testing a point over the 500-rectangle screen.
void BM_UiRaycast(benchmark::State& state) {
    Testing engine;
    EventSystem* events = engine.runtime().AddSubsystem<EventSystem>();
    BuildScreen();
    for (auto _ : state) benchmark::DoNotOptimize(events->Raycast({540, 960}));
}
BENCHMARK(BM_UiRaycast);

}  // namespace
