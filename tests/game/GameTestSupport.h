#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prng.h"
#include "engine/platform/SecureRandom.h"
#include "engine/render/Sprite.h"
#include "engine/testing/Testing.h"
#include "framework/Runtime/Core/QorStatics.h"
#include "game/Data/DataLevel.h"
#include "game/Logic/Level/Level.h"
#include "game/Logic/Level/LevelConstructor.h"
#include "game/Logic/Stone/Stone.h"
#include "tests/support/DevelopmentLog.h"

namespace GameTests {

// A folder of its own under the system's temporary folder, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "trio-game-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::path file = std::filesystem::path(path) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    void Remove(const std::string& relative) const {
        std::error_code ec;
        std::filesystem::remove(std::filesystem::path(path) / relative, ec);
    }

    std::string path;
};

// A layout's JSON from its layers (bottom first), each a list of (x, y) in layout units.
inline std::string Layout(const std::vector<std::vector<std::pair<float, float>>>& layers) {
    std::ostringstream out;
    out << "{\"layers\":[";
    for (size_t i = 0; i < layers.size(); ++i) {
        out << (i ? "," : "") << "{\"index\":" << i << ",\"stones\":[";
        for (size_t j = 0; j < layers[i].size(); ++j)
            out << (j ? "," : "") << "{\"x\":" << layers[i][j].first << ",\"y\":" << layers[i][j].second
                << "}";
        out << "]}";
    }
    out << "]}";
    return out.str();
}

// A stone's place in layout terms, read back from the built board.
struct Place {
    int layer;
    float x, y;
    bool operator==(const Place&) const = default;
};

inline Place PlaceOf(Game::Stone* stone) {
    Engine::Transform* t = stone->transformCached();
    int layer = static_cast<int>(std::lround(-t->parent()->localPosition().z));
    return {layer, t->localPosition().x, -t->localPosition().y + 0.0f};
}

// The game on a fresh engine (manual clock, every subsystem, the real tween manager) with its
// own data folder and an assets folder of small test assets; the framework's statics are reset
// on both sides, the log is captured, and the strong random bytes follow a fixed stream.
class GameFixture : public ::testing::Test {
protected:
    GameFixture() {
        QorFramework::QorStatics::ResetAll();
        _previousSink = Engine::Log::SetSink([this](Engine::LogLevel, std::string_view message) {
            std::lock_guard lock(_logMutex);
            logged.emplace_back(message);
        });
        auto bytes = std::make_shared<Engine::Prng>(20261223);
        Engine::SecureRandom::SetSource([bytes](uint8_t* out, size_t count) {
            for (size_t i = 0; i < count; ++i) out[i] = static_cast<uint8_t>((*bytes)() >> 56);
        });
        Engine::Application::persistentDataPath(data.path);
        Engine::Application::dataPath(assets.path);
        // Sprites without a device: named by their file, so a test can tell which was shown.
        Engine::Resources::SetSpriteLoader(
            [](const std::string& file, float ppu, Engine::Vector2, int w, int h) {
                float side = static_cast<float>(w > 0 ? w : 128);
                return std::make_shared<Engine::Sprite>(
                    nullptr, Engine::Rect(0, 0, side, static_cast<float>(h > 0 ? h : 128)),
                    Engine::Vector2{side / 2, side / 2}, ppu, Engine::Vector4{}, file);
            });
        WriteDefaultAssets();
        Engine::Testing::Options options;
        options.standardSubsystems = true;
        engine = std::make_unique<Engine::Testing>(options);
    }
    ~GameFixture() override {
        engine.reset();
        QorFramework::QorStatics::ResetAll();
        Engine::Resources::SetSpriteLoader(nullptr);
        Engine::Resources::ClearCache();
        Engine::SecureRandom::SetSource(nullptr);
        Engine::Application::persistentDataPath("");
        Engine::Application::dataPath("");
        Engine::Log::SetSink(std::move(_previousSink));
    }

    void WriteAsset(const std::string& type, const std::string& json) {
        assets.Write("ScriptableObjectSingletons/Game." + type + ".json", json);
    }

    // Tile sets "A" (icons a0..a3) and "B" (b0..b3), a grey blocked tint, the stone template.
    void WriteDefaultAssets() {
        for (const char* icon : {"a0", "a1", "a2", "a3", "b0", "b1", "b2", "b3"})
            assets.Write(std::string("icons/") + icon + ".svg", "<svg/>");
        assets.Write("sprites/stone.svg", "<svg/>");
        WriteAsset("FactoryConfig",
                   R"({"_stoneBlockedColor": {"r": 0.5, "g": 0.6, "b": 0.7, "a": 1},
                       "_stoneAnimationShuffleDuration": 0.4, "_stoneAnimationShuffleEase": 1})");
        WriteAsset("FactorySprite", R"({"_stoneTilesets": [
            {"_title": "A", "_icons": ["icons/a0", "icons/a1", "icons/a2", "icons/a3"], "_price": 0},
            {"_title": "B", "_icons": ["icons/b0", "icons/b1", "icons/b2", "icons/b3"], "_price": 500}]})");
        WriteAsset("FactoryLevel",
                   R"({"_configs": ["levels/first.json"], "_rewardConfigs": [{"_completeCount": 3}]})");
        // The start-up check wants every named layout present; the tests that play one write theirs.
        assets.Write("levels/first.json", "");
        WriteAsset("FactoryPrefab", R"({"_stone": "Stone"})");
        WriteAsset("FactoryAudio", "{}");
        WriteAsset("FactoryAds", "{}");
        WriteAsset("ServicesConfig", "{}");
    }

    // The shipped match sound as audio/match (a sound configuration) over audio/match.wav.
    void WriteMatchSound() {
        std::filesystem::create_directories(std::filesystem::path(assets.path) / "audio");
        std::filesystem::copy_file(std::string(TRIO_SOURCE_ASSETS) + "/audio/stone_match.wav",
                                   std::filesystem::path(assets.path) / "audio/match.wav",
                                   std::filesystem::copy_options::overwrite_existing);
        assets.Write("audio/match.json", R"({"_clip": "audio/match", "_type": 0})");
    }

    // A board object (Level and LevelConstructor) at the origin, made on first use.
    Game::Level& level() {
        if (!_board) {
            _board = Engine::GameObject::Create("Board");
            _board->AddComponent<Game::Level>();
            _board->AddComponent<Game::LevelConstructor>();
        }
        return *_board->GetComponent<Game::Level>();
    }
    Game::LevelConstructor& constructor() {
        level();
        return *_board->GetComponent<Game::LevelConstructor>();
    }
    Engine::GameObject& board() {
        level();
        return *_board;
    }

    // Builds `layout` as the current level with the given tuning.
    bool Build(const std::string& layout, int variant = 9, int difficult = 0) {
        Game::LevelData& data = Game::DataLevel::Get(Game::DataLevel::index());
        data.variant(variant);
        data.difficult(difficult);
        return constructor().ConstructLayout(layout, "test-layout.json");
    }

    Game::Stone* StoneAt(int layer, float x, float y) {
        for (const auto& s : level().stones())
            if (s && PlaceOf(s.get()) == Place{layer, x, y}) return s.get();
        ADD_FAILURE() << "no stone at layer " << layer << " (" << x << ", " << y << ")";
        return nullptr;
    }

    // Developer logging exists only in development builds; release test builds pass over its checks.
    static constexpr bool kDevelopmentLog = TestSupport::kDevelopmentLog;
    bool DevLogged(const std::string& part) {
        return !kDevelopmentLog || Logged(part);
    }

    bool Logged(const std::string& part) {
        std::lock_guard lock(_logMutex);
        for (const std::string& line : logged)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    int LoggedCount(const std::string& part) {
        std::lock_guard lock(_logMutex);
        int n = 0;
        for (const std::string& line : logged) n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    ScratchFolder data;
    ScratchFolder assets;
    std::vector<std::string> logged;
    std::unique_ptr<Engine::Testing> engine;

private:
    std::mutex _logMutex;
    Engine::Log::Sink _previousSink;
    Engine::GameObject* _board = nullptr;
};

}  // namespace GameTests
