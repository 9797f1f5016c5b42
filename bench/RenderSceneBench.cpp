/*
 * Measures the scene side of rendering and 2D physics queries on a synthetic board of tiles. Board
 * sets up a test engine, a camera, the tiles and a render system that draws into NullDevice, which
 * creates textures without pixels and just counts vertices. The render benchmarks call Render
 * directly and add up the build and device seconds it records for each frame, which ReportFrame
 * turns into averages. The picking and ray benchmarks use the same board but query its colliders
 * without rendering.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/testing/Testing.h"

using namespace Engine;

namespace {

// Gives the benchmark a concrete texture with a size and a name but no pixel data, so sprites can
// be made without a real device.
class BenchTexture : public Texture {
public:
    BenchTexture(int w, int h, std::string name) : Texture(w, h, std::move(name)) {}
};

// Takes the draw lists and does nothing with them, so the figures are the scene side's own.
class NullDevice : public RenderDevice {
public:
    Vector2Int screenSize() const override { return {1080, 1920}; }
    Rect screenRectInOutput() const override { return {0, 0, 1080, 1920}; }
    void BeginFrame(Color) override {}
    void Clear(const Rect&, Color) override {}
    void Draw(const Matrix4x4&, const Rect&, const DrawList& list) override {
        vertices += list.vertices.size();
    }
    void Present() override {}
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
    bool SavePNG(const std::string&) override { return false; }
    std::shared_ptr<Texture> CreateTexture(int w, int h, const uint8_t*, std::string source) override {
        return std::make_shared<BenchTexture>(w, h, std::move(source));
    }
    size_t vertices = 0;
};

// A board of stones like a level's: layers of slightly turned tiles of eight kinds, each with a
// shadow child, and a collider on every tile.
struct Board {
    explicit Board(int tiles) {
        system = engine.runtime().AddSubsystem<RenderSystem>(&device);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag("MainCamera");
        cam->transform()->position({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize(9.6f);
        for (int k = 0; k < 8; ++k) {
            // Eight separate textures, so tiles next to each other in a row use different ones.
            auto texture = std::make_shared<BenchTexture>(128, 128, "stone" + std::to_string(k));
            sprites.push_back(Sprite::Create(texture, {0, 0, 128, 128}, {0.5f, 0.5f}, 128));
        }
        GameObject* root = GameObject::Create("Board");
        for (int i = 0; i < tiles; ++i) {
            GameObject* tile = GameObject::Create("tile", root->transform());
            int layer = i / 64;
            // Each layer is an 8 by 8 grid. Tile 100 is in layer 1, column 4, row 4, at (0.4, 0.4,
            // -0.01); higher layers lie slightly nearer the camera at z = -10.
            tile->transform()->localPosition({(i % 8) * 1.1f - 4, (i / 8 % 8) * 1.1f - 4, -0.01f * layer});
            // The angle runs through -2, -1, 0, 1 and 2 degrees, so one tile in five stays
            // upright.
            tile->transform()->localRotation(Quaternion::Euler(0, 0, static_cast<float>(i % 5) - 2));
            auto* sr = tile->AddComponent<SpriteRenderer>();
            sr->sprite(sprites[i % 8]);
            // Each layer takes two orders, shadow first: layer 0 uses 0 and 1, layer 1 uses 2 and
            // 3. A shadow thus sorts above the tiles of the layer below and under those of its
            // own.
            sr->sortingOrder(layer * 2 + 1);
            tile->AddComponent<BoxCollider2D>();
            GameObject* shadow = GameObject::Create("shadow", tile->transform());
            shadow->transform()->localPosition({0.05f, -0.05f, 0});
            auto* ss = shadow->AddComponent<SpriteRenderer>();
            ss->sprite(sprites[0]);
            ss->sortingOrder(layer * 2);
            ss->color({0, 0, 0, 0.3f});
        }
        board = root;
    }

    // Declared before the engine because members are destroyed in reverse order: the render system
    // holds this device's address, so the device must outlive the runtime.
    NullDevice device;
    Testing engine;
    RenderSystem* system = nullptr;
    GameObject* board = nullptr;
    std::vector<std::shared_ptr<Sprite>> sprites;
};

void ReportFrame(benchmark::State& state, const RenderSystem& system, double build, double device) {
    // The sum is in seconds over all iterations, so 0.5 s over 1000 frames is reported as 500
    // microseconds.
    state.counters["build_us"] = benchmark::Counter(build * 1e6 / static_cast<double>(state.iterations()));
    state.counters["device_us"] = benchmark::Counter(device * 1e6 / static_cast<double>(state.iterations()));
    state.counters["sources"] = system.lastFrame().sourcesDrawn;
}

void BM_RenderFrame(benchmark::State& state) {
    Board b(static_cast<int>(state.range(0)));
    // One frame outside the timed loop keeps the work of the first Render out of the averages.
    b.system->Render();
    double build = 0, device = 0;
    for (auto _ : state) {
        b.system->Render();
        build += b.system->lastFrame().buildSeconds;
        device += b.system->lastFrame().deviceSeconds;
    }
    ReportFrame(state, *b.system, build, device);
}
// The argument counts tiles, and each tile brings a shadow, so 300 means 600 sprite renderers.
BENCHMARK(BM_RenderFrame)->Arg(150)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A tile picked up moves to the end of its siblings: the hierarchy order is rebuilt that frame.
void BM_RenderFrameAfterReorder(benchmark::State& state) {
    Board b(static_cast<int>(state.range(0)));
    Transform* board = b.board->transform();
    double build = 0, device = 0;
    for (auto _ : state) {
        // After the move another tile is child 0, so successive frames work through the whole
        // board instead of moving the same tile again.
        board->GetChild(0)->SetAsLastSibling();
        b.system->Render();
        build += b.system->lastFrame().buildSeconds;
        device += b.system->lastFrame().deviceSeconds;
    }
    ReportFrame(state, *b.system, build, device);
}
BENCHMARK(BM_RenderFrameAfterReorder)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_PickPoint(benchmark::State& state) {
    Board b(static_cast<int>(state.range(0)));
    Camera* cam = Camera::main();
    int i = 0;
    for (auto _ : state) {
        // The steps 37 and 91 share no factor with 1080 and 1920, so the points spread over the
        // whole screen rather than repeating a few columns or rows. The depth of 10 matches the
        // camera's distance from z = 0.
        Vector3 world = cam->ScreenToWorldPoint(
            {static_cast<float>(i * 37 % 1080), static_cast<float>(i * 91 % 1920), 10});
        // With no direction and no length the ray is a query at a single point.
        benchmark::DoNotOptimize(Physics2D::Raycast(world, Vector2::zero(), 0));
        ++i;
    }
}
BENCHMARK(BM_PickPoint)->Arg(300)->Arg(1000);

void BM_RaycastAcrossBoard(benchmark::State& state) {
    Board b(static_cast<int>(state.range(0)));
    // The ray runs from x = -10 to x = 20 at y = 0.3, past a full row of tiles centred at y = 0.4
    // with columns from -4 to 3.7.
    for (auto _ : state) benchmark::DoNotOptimize(Physics2D::Raycast({-10, 0.3f}, Vector2::right(), 30));
}
BENCHMARK(BM_RaycastAcrossBoard)->Arg(300);

}  // namespace
