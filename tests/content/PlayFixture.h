#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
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
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/Runtime/Core/QorStatics.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"
#include "game/Data/DataBooster.h"
#include "game/Event/Booster/EventBoosterActive.h"
#include "game/Event/Booster/EventBoosterEnable.h"
#include "game/Event/Level/EventLevelResult.h"
#include "game/Event/Level/EventLevelStart.h"
#include "game/Logic/Booster/LevelStoneManager.h"
#include "game/Logic/Control/StoneController.h"
#include "game/Logic/Level/Level.h"
#include "game/Logic/Level/LevelConstructor.h"
#include "game/Logic/Queue/Queue.h"
#include "game/Logic/Stone/Stone.h"
#include "game/Logic/Stone/StoneExtensions.h"
#include "game/Logic/Tutorial/Tutorial.h"
#include "game/Logic/Tutorial/TutorialStarter.h"
#include "tests/support/DevelopmentLog.h"

namespace PlayTest {

using namespace Engine;
using Game::Stone;

// A one-layer row of `count` stones at x = 0, 1, 2, ...: every stone is free.
inline std::string RowLayout(int count) {
    std::string stones;
    for (int i = 0; i < count; ++i) {
        if (i) stones += ",";
        stones += "{\"x\":" + std::to_string(i % 7) + ",\"y\":" + std::to_string(i / 7) + "}";
    }
    return "{\"layers\":[{\"index\":0,\"stones\":[" + stones + "]}]}";
}

// The game scene of the app, headless, on a manual clock of 60 frames a second, with the shipped
// assets and a fresh data folder. The first level is open, past the loading popup, when the
// fixture is ready; its tutorial is put away, and does not open again, so that taps reach the
// board. Unless told otherwise the player has met every booster, so that no first-unlock popup
// covers a board a test moves to another level. Pointers are injected at screen points, as the
// platform would report them.
class PlayFixture : public ::testing::Test {
public:
    static constexpr double kLoadingSeconds = 1.9;

    explicit PlayFixture(Vector2Int screen = {360, 640}, bool keepTutorial = false, bool boostersMet = true)
        : _boostersMet(boostersMet) {
        QorFramework::QorStatics::ResetAll();
        _previousSink = Log::SetSink([this](LogLevel, std::string_view message) {
            std::lock_guard lock(_logMutex);
            logged.emplace_back(message);
        });
        // Deals and shuffles draw from the strong source: a seeded stream makes every run alike.
        // (The source is copied for each draw, so the generator lives outside it.)
        SecureRandom::SetSource([prng = std::make_shared<Prng>(20261223)](uint8_t* out, size_t count) {
            for (size_t i = 0; i < count; ++i) out[i] = static_cast<uint8_t>((*prng)() >> 56);
        });
        char pattern[] = "/tmp/triotiles-play-XXXXXX";
        _dataDir = mkdtemp(pattern);

        _options.headless = true;
        _options.size = screen;
        _options.fixedDt = 1.0 / 60.0;
        _options.seed = 7;
        _options.dataDir = _dataDir;
        _options.assetsDir = TRIO_SOURCE_ASSETS;
        Launch(keepTutorial);
    }
    ~PlayFixture() override {
        host.reset();
        QorFramework::QorStatics::ResetAll();
        Input::Reset();
        LayerMask::ResetLayerNames();
        SecureRandom::SetSource({});
        Log::SetSink(std::move(_previousSink));
        std::error_code ec;
        std::filesystem::remove_all(_dataDir, ec);
    }

    // Another run of the game on the same data folder, as after a quit or a crash: a fresh engine
    // and fresh statics, the game scene loaded again and the loading screen played out.
    void Restart(bool keepTutorial = true) {
        host.reset();
        QorFramework::QorStatics::ResetAll();
        Input::Reset();
        LayerMask::ResetLayerNames();
        Launch(keepTutorial);
    }

    // Closes the tutorial that opens with the first level, and lets its close play out.
    void CloseTutorial() {
        // Opened, so that its close starts at once.
        StepSeconds(0.4);
        for (const Ptr<QorFramework::Popup>& popup : QorFramework::PopupManager::mainStack())
            if (popup && popup->GetComponent<Game::Tutorial>()) popup->CloseForced();
        if (auto* starter = Find<Game::TutorialStarter>()) Object::Destroy(starter);
        StepSeconds(0.5);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) host->runtime().Step();
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }

    template <class T>
    T* Find() const {
        return FindObjectOfType<T>();
    }
    Game::Level* level() const { return Find<Game::Level>(); }
    Game::Queue* queue() const { return Find<Game::Queue>(); }
    Camera* camera() const { return Camera::main(); }

    // Replaces the board with a layout of our own, as if the level had started with it.
    void Build(const std::string& layout) {
        QorFramework::StaticBus<Game::EventLevelStart>::Post();
        ASSERT_TRUE(Find<Game::LevelConstructor>()->ConstructLayout(layout, "test layout"));
        Step(2);
        results.clear();
        enables.clear();
    }

    Vector2 ScreenOf(Vector3 world) const {
        Vector3 s = camera()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    Vector2 ScreenOf(const Stone* stone) const { return ScreenOf(stone->transform()->position()); }

    void Down(int id, Vector2 at) {
        Input::InjectPointerDown(id, at);
        Step();
    }
    void Move(int id, Vector2 at) {
        Input::InjectPointerMove(id, at);
        Step();
    }
    void Up(int id, Vector2 at) {
        Input::InjectPointerUp(id, at);
        Step();
    }
    void Tap(const Stone* stone, int id = 0) {
        Vector2 at = ScreenOf(stone);
        Down(id, at);
        Up(id, at);
    }
    void Key(KeyCode key) {
        Input::InjectKeyDown(key);
        Step();
        Input::InjectKeyUp(key);
        Step();
    }
    // The top popup's button of that name, once the popup takes input; null when there is none.
    Engine::Button* OpenedPopupButton(const std::string& name) {
        for (int i = 0; i < 60; ++i) {
            const auto& stack = QorFramework::PopupManager::mainStack();
            QorFramework::Popup* top = stack.empty() ? nullptr : stack.back().get();
            if (top && top->isOpened()) {
                for (Engine::Button* b : top->gameObject()->GetComponentsInChildren<Engine::Button>())
                    if (b->gameObject()->name() == name) return b;
                return nullptr;
            }
            Step();
        }
        return nullptr;
    }
    // Taps a UI element at its middle on screen (the overlay canvases lay out in screen pixels).
    void TapUi(const Component* ui) {
        Vector3 corners[4];
        static_cast<const RectTransform*>(ui->transform())->GetWorldCorners(corners);
        const Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        Down(0, at);
        Up(0, at);
    }
    // Answers "Leave the level?" (asked by the back button or key) with its Leave button.
    void ConfirmLeave() {
        Engine::Button* leave = OpenedPopupButton("Leave");
        ASSERT_NE(leave, nullptr) << "no question before leaving";
        TapUi(leave);
    }

    void Booster(Game::BoosterType type) {
        QorFramework::StaticBus<Game::EventBoosterActive>::Post(Game::EventBoosterActive(type));
    }

    // Stones on the board that nothing on the board covers.
    static bool IsFree(const Stone* stone) {
        if (!stone || stone->isCollected()) return false;
        for (const Ptr<Stone>* link :
             {&stone->blockTL, &stone->blockTR, &stone->blockBL, &stone->blockBR, &stone->blockC,
              &stone->blockL, &stone->blockR, &stone->blockT, &stone->blockB})
            if (!Game::StoneExtensions::IsNullOrCollected(*link)) return false;
        return true;
    }
    std::vector<Stone*> FreeStones() const {
        std::vector<Stone*> out;
        for (const Ptr<Stone>& s : level()->stones())
            if (IsFree(s.get())) out.push_back(s.get());
        return out;
    }
    // Free stones of one id, in board order.
    std::vector<Stone*> FreeOfId(int id) const {
        std::vector<Stone*> out;
        for (Stone* s : FreeStones())
            if (s->id() == id) out.push_back(s);
        return out;
    }
    // The ids on the board, each once, in board order.
    std::vector<int> BoardIds() const {
        std::vector<int> ids;
        for (const Ptr<Stone>& s : level()->stones())
            if (s && std::find(ids.begin(), ids.end(), s->id()) == ids.end()) ids.push_back(s->id());
        return ids;
    }
    std::vector<int> QueueIds(bool includeScored = false) const {
        std::vector<int> ids;
        for (const Ptr<Stone>& s : queue()->stones())
            if (s && (includeScored || !s->isScored())) ids.push_back(s->id());
        return ids;
    }

    // The popup on top of the main stack, and its component T when it has one.
    static QorFramework::Popup* Top() {
        const auto& stack = QorFramework::PopupManager::mainStack();
        return stack.empty() ? nullptr : stack.back().get();
    }
    template <class T>
    static T* Showing() {
        QorFramework::Popup* top = Top();
        return top ? top->template GetComponent<T>() : nullptr;
    }
    // A UI element by name: in the top popup, or anywhere when there is none.
    template <class T>
    T* Named(const std::string& name) {
        std::vector<T*> all =
            Top() ? Top()->gameObject()->template GetComponentsInChildren<T>() : FindObjectsOfType<T>();
        for (T* t : all)
            if (t->gameObject()->name() == name) return t;
        ADD_FAILURE() << "no " << name;
        return nullptr;
    }
    // The centre of a UI element in screen pixels (the overlay canvases draw in pixels).
    static Vector2 CentreOf(Component* ui) {
        Vector3 corners[4];
        static_cast<RectTransform*>(ui->transform())->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    void TapAt(Vector2 at) {
        Down(0, at);
        Up(0, at);
    }
    void TapButton(const std::string& name) {
        if (Button* button = Named<Button>(name)) TapAt(CentreOf(button));
    }
    // Steps until `done` holds, at most `seconds` of game time; false when it never did.
    bool StepUntil(const std::function<bool()>& done, double seconds = 8) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    // Developer logging exists only in development builds; release test builds pass over its checks.
    bool DevLogged(const std::string& part) { return !TestSupport::kDevelopmentLog || Logged(part); }
    bool Logged(const std::string& part) {
        std::lock_guard lock(_logMutex);
        for (const std::string& line : logged)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    const std::string& dataDir() const { return _dataDir; }

    std::unique_ptr<EngineHost> host;
    std::vector<std::string> logged;
    std::vector<bool> results;
    std::vector<std::pair<Game::BoosterType, bool>> enables;

private:
    void Launch(bool keepTutorial) {
        std::string error;
        host = EngineHost::Create(_options, error);
        if (!host) {
            ADD_FAILURE() << "no engine: " << error;
            return;
        }
        Game::RegisterScenes(host->runtime());
        host->runtime().LoadScene(Game::kSceneGame);
        QorFramework::StaticBus<Game::EventLevelResult>::Subscribe(
            this, [this](const Game::EventLevelResult& e) { results.push_back(e.isWin()); });
        QorFramework::StaticBus<Game::EventBoosterEnable>::Subscribe(
            this, [this](const Game::EventBoosterEnable& e) {
                enables.push_back({e.type(), e.enabled()});
            });
        // The loading popup fills its bar and fades; a new player is then in level 1.
        StepSeconds(kLoadingSeconds);
        if (_boostersMet) {
            Game::DataBooster::introduced(
                {Game::BoosterType::Undo, Game::BoosterType::Match, Game::BoosterType::Shuffle});
            Game::DataBooster::Save();
        }
        if (!keepTutorial) CloseTutorial();
    }

    EngineHost::Options _options;
    bool _boostersMet = true;
    std::string _dataDir;
    std::mutex _logMutex;
    Log::Sink _previousSink;
};

}  // namespace PlayTest
