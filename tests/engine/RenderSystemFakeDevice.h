/*
 * Stands in for a graphics device so that tests can check what it is asked to do without drawing
 * anything. Begin, clear, draw and present calls append records to one list, in the order they
 * arrive. draws() picks the draw records out of that list, and Names() turns one record's commands
 * into texture names that a test can compare.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

namespace EngineTest {

class FakeTexture : public Engine::Texture {
public:
    FakeTexture(int w, int h, std::string name) : Engine::Texture(w, h, std::move(name)) {}
};

// Records what the render system asks of a device, one entry per call.
class FakeRenderDevice : public Engine::RenderDevice {
public:
    // Fields that a kind of call does not carry stay at their defaults, so a Draw has no
    // meaningful color and a BeginFrame no viewport.
    struct Call {
        enum class Kind { BeginFrame, Clear, Draw, Present } kind;
        Engine::Color color;
        Engine::Rect viewport;
        Engine::Matrix4x4 viewProjection;
        Engine::DrawList list;
    };

    explicit FakeRenderDevice(int w = 1080, int h = 1920) : size(w, h) {}

    Engine::Vector2Int screenSize() const override { return size; }
    Engine::Rect screenRectInOutput() const override {
        return {0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
    }
    void BeginFrame(Engine::Color bar) override {
        calls.push_back({Call::Kind::BeginFrame, bar, {}, {}, {}});
    }
    void Clear(const Engine::Rect& viewport, Engine::Color color) override {
        calls.push_back({Call::Kind::Clear, color, viewport, {}, {}});
    }
    void Draw(const Engine::Matrix4x4& vp, const Engine::Rect& viewport,
              const Engine::DrawList& list) override {
        calls.push_back({Call::Kind::Draw, {}, viewport, vp, list});
    }
    void Present() override { calls.push_back({Call::Kind::Present, {}, {}, {}, {}}); }
    // Nothing is rasterised, so reading pixels back reports failure.
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
    bool SavePNG(const std::string&) override { return false; }
    std::shared_ptr<Engine::Texture> CreateTexture(int w, int h, const uint8_t*,
                                                   std::string source) override {
        // The pixel argument is ignored: the texture has just its size and its source name.
        return std::make_shared<FakeTexture>(w, h, std::move(source));
    }

    // The pointers lead into `calls`, so they are good only until that list is next added to or
    // cleared.
    std::vector<const Call*> draws() const {
        std::vector<const Call*> out;
        for (const Call& c : calls)
            if (c.kind == Call::Kind::Draw) out.push_back(&c);
        return out;
    }
    // The texture names of a draw's commands, in draw order.
    static std::vector<std::string> Names(const Engine::DrawList& list) {
        std::vector<std::string> out;
        for (const auto& cmd : list.commands) out.push_back(cmd.texture ? cmd.texture->source() : "-");
        return out;
    }

    Engine::Vector2Int size;
    std::vector<Call> calls;
};

}  // namespace EngineTest
