#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/host/EngineHost.h"
#include "engine/input/Input.h"
#include "engine/physics/LayerMask.h"
#include "engine/platform/Prng.h"
#include "engine/platform/SecureRandom.h"
#include "engine/ui/RectTransform.h"
#include "framework/Runtime/Core/QorStatics.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"
#include "game/Event/Home/EventHomeStart.h"
#include "game/Event/Level/EventLevelStart.h"

namespace ContentTests {

// The game scene of the app, headless at the 1080 x 1920 reference (one pixel per canvas unit),
// on a manual clock of 60 frames a second, with the shipped assets and a fresh data folder.
// `prepare` runs before the scene loads, with the records of that folder live, as a stored game
// would have them. Level starts and home starts are counted with the time they came.
class MetaFixture : public ::testing::Test {
protected:
    void Load(const std::function<void()>& prepare = nullptr) {
        QorFramework::QorStatics::ResetAll();
        _previousSink = Engine::Log::SetSink([this](Engine::LogLevel, std::string_view m) { logged.emplace_back(m); });
        Engine::SecureRandom::SetSource([prng = std::make_shared<Engine::Prng>(20261224)](uint8_t* out, size_t n) {
            for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>((*prng)() >> 56);
        });
        char pattern[] = "/tmp/triotiles-meta-XXXXXX";
        _dataDir = mkdtemp(pattern);
        Engine::EngineHost::Options options;
        options.headless = true;
        options.size = {360, 640};
        options.fixedDt = 1.0 / 60.0;
        options.seed = 7;
        options.dataDir = _dataDir;
        options.assetsDir = TRIO_SOURCE_ASSETS;
        std::string error;
        host = Engine::EngineHost::Create(options, error);
        ASSERT_TRUE(host) << error;
        Game::RegisterScenes(host->runtime());
        if (prepare) prepare();
        QorFramework::StaticBus<Game::EventLevelStart>::Subscribe(
            this, [this](const Game::EventLevelStart&) { levelStarts.push_back(seconds()); });
        QorFramework::StaticBus<Game::EventHomeStart>::Subscribe(
            this, [this](const Game::EventHomeStart&) { homeStarts.push_back(seconds()); });
        host->runtime().LoadScene(Game::kSceneGame);
        Step();
    }
    ~MetaFixture() override {
        host.reset();
        QorFramework::QorStatics::ResetAll();
        Engine::Input::Reset();
        Engine::LayerMask::ResetLayerNames();
        Engine::SecureRandom::SetSource({});
        if (_previousSink) Engine::Log::SetSink(std::move(_previousSink));
        std::error_code ec;
        if (!_dataDir.empty()) std::filesystem::remove_all(_dataDir, ec);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            host->runtime().Step();
            ++_frames;
        }
    }
    void StepSeconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }
    double seconds() const { return _frames / 60.0; }

    // The middle of a UI rectangle on the screen (overlay canvas: world units are pixels).
    static Engine::Vector2 CentreOf(const Engine::Transform* t) {
        const auto* rect = dynamic_cast<const Engine::RectTransform*>(t);
        if (!rect) return {-1, -1};
        Engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    void Tap(Engine::Vector2 at) {
        Engine::Input::InjectPointerDown(0, at);
        Step();
        Engine::Input::InjectPointerUp(0, at);
        Step();
    }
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

    template <class T>
    static T* Find() {
        return Engine::FindObjectOfType<T>();
    }
    static QorFramework::Popup* TopPopup() {
        const auto& stack = QorFramework::PopupManager::mainStack();
        return stack.empty() ? nullptr : stack.back().get();
    }
    // A descendant of the top popup by path ("Panel/Close").
    static Engine::Transform* InTopPopup(std::string_view path) {
        QorFramework::Popup* popup = TopPopup();
        return popup ? popup->transform()->Find(path) : nullptr;
    }

    std::unique_ptr<Engine::EngineHost> host;
    std::vector<double> levelStarts;
    std::vector<double> homeStarts;
    std::vector<std::string> logged;
    std::string dataDir() const { return _dataDir; }

private:
    std::string _dataDir;
    Engine::Log::Sink _previousSink;
    int _frames = 0;
};

}  // namespace ContentTests
