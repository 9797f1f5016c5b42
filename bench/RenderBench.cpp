/*
 * Times whole frames on the headless device for one fixed draw list, first with upright stones and
 * then with the same stones turned by 15 degrees. MakeScene creates the device, the icon textures
 * and the list before timing starts. RunFrames then sends that unchanged list through BeginFrame,
 * Clear, Draw and Present in each iteration, so the cost of building it stays out of the result.
 * The list is given raw texture pointers, while the Scene holds the owning ones beside it.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/render/DrawList.h"
#include "engine/render/HeadlessDevice.h"
#include "engine/render/Texture.h"

using namespace Engine;

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

// A round icon with a soft edge, like the stone art.
std::vector<uint8_t> IconPixels(int size, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
    // For 96 px the centre is 47.5, between the two middle pixels, which keeps the disc symmetric.
    float c = (size - 1) / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x - c, y - c) / c;
            uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = r;
            p[1] = g;
            p[2] = b;
            // Alpha is full up to nine tenths of the radius, then falls in a straight line to 0 at
            // the rim: d = 0.95 gives 0.05 * 10 * 255, about 127.
            p[3] = static_cast<uint8_t>(d >= 1 ? 0 : d > 0.9f ? (1 - d) * 10 * 255 : 255);
        }
    return px;
}

struct Scene {
    std::unique_ptr<HeadlessDevice> device;
    std::vector<std::shared_ptr<Texture>> textures;
    DrawList list;
};

// 300 stones of 96 px over 8 textures and 60 translucent untextured panels, in screen pixels.
// `degrees` turns every stone about its centre (0: upright blits; else the triangle path).
Scene MakeScene(float degrees) {
    Scene s;
    s.device = HeadlessDevice::Create(kWidth, kHeight);
    const uint8_t tints[8][3] = {{230, 80, 60},  {90, 180, 70},  {70, 120, 220}, {240, 200, 60},
                                 {200, 90, 200}, {60, 200, 200}, {250, 140, 40}, {150, 150, 150}};
    for (auto& t : tints) {
        auto px = IconPixels(96, t[0], t[1], t[2]);
        s.textures.push_back(s.device->CreateTexture(96, 96, px.data(), "icon"));
    }
    Quaternion turn = Quaternion::Euler(0, 0, degrees);
    for (int i = 0; i < 300; ++i) {
        // Fifteen columns and twenty rows. The 96 px stones stand closer than their width, so
        // neighbours overlap; the last one is centred at (956, 1644), still on the screen.
        float cx = 60 + (i % 15) * 64.0f, cy = 200 + (i / 15) * 76.0f;
        Vector3 corners[4];
        const Vector3 offsets[4] = {{-48, -48, 0}, {-48, 48, 0}, {48, 48, 0}, {48, -48, 0}};
        for (int k = 0; k < 4; ++k) {
            Vector3 o = turn * offsets[k];
            corners[k] = {cx + o.x, cy + o.y, 0};
        }
        s.list.AddQuad(s.textures[i % 8].get(), corners, {0, 0, 1, 1}, Color::white());
    }
    for (int i = 0; i < 60; ++i) {
        float x = 40 + (i % 4) * 250.0f, y = 40 + (i / 4) * 120.0f;
        const Vector3 corners[4] = {{x, y, 0}, {x, y + 90, 0}, {x + 220, y + 90, 0}, {x + 220, y, 0}};
        s.list.AddQuad(nullptr, corners, {}, Color(1, 1, 1, 0.35f));
    }
    return s;
}

void RunFrames(benchmark::State& state, float degrees) {
    Log::SetMinimumLevel(LogLevel::Error);
    Scene s = MakeScene(degrees);
    if (!s.device) {
        state.SkipWithError("no headless device");
        return;
    }
    const Matrix4x4 vp = Matrix4x4::Ortho(0, kWidth, 0, kHeight, -1, 1);
    const Rect screen{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        s.device->BeginFrame(Color::black());
        s.device->Clear(screen, Color(0.93f, 0.95f, 0.98f, 1));
        s.device->Draw(vp, screen, s.list);
        s.device->Present();
    }
    // 300 stones plus 60 panels: change it together with the loop counts in MakeScene.
    state.counters["quads"] = 360;
}

// One whole headless frame at 1080 x 1920: clear, Draw of the list, Present.
void BM_HeadlessFrameUprightQuads(benchmark::State& state) {
    RunFrames(state, 0);
}
void BM_HeadlessFrameTurnedQuads(benchmark::State& state) {
    RunFrames(state, 15);
}

}  // namespace

BENCHMARK(BM_HeadlessFrameUprightQuads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessFrameTurnedQuads)->Unit(benchmark::kMillisecond);
