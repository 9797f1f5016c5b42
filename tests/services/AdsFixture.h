#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/PrefabRegistry.h"
#include "engine/platform/Application.h"
#include "engine/testing/Testing.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/Runtime/Core/QorStatics.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "services/Ads/AdsAdmob.h"
#include "services/Ads/AdsPacing.h"
#include "services/Ads/Backend/TestAdsSdk.h"
#include "services/Ads/Backend/TestConsentSdk.h"
#include "tests/support/DevelopmentLog.h"

namespace AdsTests {

using Game::AdFormat;
using Answer = Game::TestAdsSdk::Answer;

// The ads on a fresh engine (manual clock of 1/20 s frames, the standard subsystems) over the
// scripted network and consent service, which answer on their own threads. Assets: four ad
// units, a one-second break, a break popup template; a canvas for popups. What the game would
// show the player is kept in `notices`.
class AdsFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.05;

    AdsFixture() {
        QorFramework::QorStatics::ResetAll();
        _previousSink = Engine::Log::SetSink([this](Engine::LogLevel, std::string_view message) {
            std::lock_guard lock(_logMutex);
            logged.emplace_back(message);
        });
        Make(data);
        Make(assets);
        Engine::Application::persistentDataPath(data);
        Engine::Application::dataPath(assets);
        Units(R"("_banner": "b", "_interstitial": "i", "_rewarded": "r", "_appOpen": "a")");
        Write("ScriptableObjectSingletons/Game.FactoryAds.json", R"({"_breakDuration": 1})");
        Engine::Testing::Options options;
        options.frameSeconds = kFrame;
        options.standardSubsystems = true;
        engine = std::make_unique<Engine::Testing>(options);
        Engine::GameObject::Create("Canvas", nullptr, true)->AddComponent<Engine::Canvas>();
        breakPopup.name = "TestBreak";
        breakPopup.build = [] {
            auto go = Engine::GameObject::New("Break", true);
            go->AddComponent<Engine::CanvasGroup>();
            go->AddComponent<QorFramework::Popup>();
            return go;
        };
        RegisterTemplate(breakPopup);
        Game::AdsPacing::SetBreakPopup([] { return Engine::PrefabRegistry::Find("TestBreak"); });
        Game::AdsPacing::SetNotify([this](const std::string& message) { notices.push_back(message); });
        ads = std::make_shared<Game::TestAdsSdk>();
        consent = std::make_shared<Game::TestConsentSdk>();
        Game::AdsAdmob::SetSdk(ads, consent);
    }
    ~AdsFixture() override {
        // Nothing may still be on its way to the main thread when the engine goes.
        WaitWorkers();
        engine.reset();
        QorFramework::QorStatics::ResetAll();
        Engine::Application::persistentDataPath("");
        Engine::Application::dataPath("");
        Engine::Log::SetSink(std::move(_previousSink));
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
        std::filesystem::remove_all(assets, ec);
    }

    void Units(const std::string& fields) {
        Write("ScriptableObjectSingletons/Game.AdsAdmobConfig.json", "{" + fields + "}");
    }
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::path file = std::filesystem::path(assets) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // Lets every answer on its way reach the main thread: the workers finish, then a frame runs
    // (the dispatcher takes one hand-over a frame).
    void Settle(int frames = 10) {
        for (int i = 0; i < frames; ++i) {
            WaitWorkers();
            engine->Step();
        }
    }
    // Every back end's thread has answered what it was asked.
    void WaitWorkers() {
        ads->WaitIdle();
        consent->WaitIdle();
        for (auto& wait : workers) wait();
    }
    // Steps frames until `seconds` of clock time have passed, letting answers through as it goes.
    void Run(double seconds) {
        int frames = static_cast<int>(seconds / kFrame + 0.5);
        Settle(frames);
    }
    // Init with every load filled, then all answers in.
    void Start() {
        Game::AdsAdmob::Init();
        Settle();
    }

    // Known by name to the engine's registry until the framework's statics reset, as content's
    // templates are, so a test's templates never reach the next test.
    static void RegisterTemplate(const Engine::Prefab& prefab) {
        QorFramework::QorStatics::Register(&ForgetTemplates);
        Engine::PrefabRegistry::Register(prefab);
        Registered().push_back(&prefab);
    }

    bool Logged(const std::string& part) {
        std::lock_guard lock(_logMutex);
        for (const std::string& line : logged)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // A developer line: looked for only in builds that have them.
    bool DevLogged(const std::string& part) { return !TestSupport::kDevelopmentLog || Logged(part); }

    std::string data;
    std::string assets;
    std::vector<std::string> logged;
    std::unique_ptr<Engine::Testing> engine;
    Engine::Prefab breakPopup;
    std::vector<std::string> notices;
    std::shared_ptr<Game::TestAdsSdk> ads;
    std::shared_ptr<Game::TestConsentSdk> consent;
    // Further back ends a test uses: how to wait for each.
    std::vector<std::function<void()>> workers;

private:
    static std::vector<const Engine::Prefab*>& Registered() {
        static std::vector<const Engine::Prefab*> s_registered;
        return s_registered;
    }
    static void ForgetTemplates() {
        for (const Engine::Prefab* prefab : Registered()) Engine::PrefabRegistry::Unregister(*prefab);
        Registered().clear();
    }
    static void Make(std::string& path) {
        std::string pattern = (std::filesystem::temp_directory_path() / "trio-ads-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }

    std::mutex _logMutex;
    Engine::Log::Sink _previousSink;
};

}  // namespace AdsTests
