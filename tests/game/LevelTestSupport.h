#pragma once

#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"
#include "game/Event/Booster/EventBoosterActive.h"
#include "game/Event/Home/EventHomeStart.h"
#include "game/Event/Level/EventLevelResult.h"
#include "game/Event/Level/EventLevelStart.h"
#include "game/Factory/FactoryPrefab.h"
#include "game/Logic/Game/GameServices.h"
#include "game/Logic/UI/UINotificationText.h"

namespace GameTests {

// The level's logic on a bare canvas (which is also the popup root), with the notification of a
// small template and a record of the level events posted.
class LevelFixture : public GameFixture {
protected:
    LevelFixture() {
        WriteAsset("FactoryPrefab", R"({"_stone": "Stone", "_uiNotificationText": "TestNotification"})");
        Game::FactoryPrefab::Register(Note());
        Game::GameServices::Install();
        canvas = Engine::GameObject::Create("Canvas", nullptr, true)->AddComponent<Engine::Canvas>();
        using QorFramework::StaticBus;
        StaticBus<Game::EventBoosterActive>::Subscribe(
            this, [this](const Game::EventBoosterActive& e) { boosters.push_back(e.type()); });
        StaticBus<Game::EventLevelStart>::Subscribe(this,
                                                    [this](const Game::EventLevelStart&) { ++levelStarts; });
        StaticBus<Game::EventHomeStart>::Subscribe(this,
                                                   [this](const Game::EventHomeStart&) { ++homeStarts; });
        StaticBus<Game::EventLevelResult>::Subscribe(
            this, [this](const Game::EventLevelResult& e) { results.push_back(e.isWin()); });
        engine->Step();
    }

    // The message the notification shows, or "" when none has been pushed.
    static std::string Notice() {
        Game::UINotificationText* note = Game::UINotificationText::current();
        return note && note->txtMain() ? note->txtMain()->text() : "";
    }
    static QorFramework::Popup* TopPopup() {
        const auto& stack = QorFramework::PopupManager::mainStack();
        return stack.empty() ? nullptr : stack.back().get();
    }
    static void Click(Engine::Button* button) {
        ASSERT_NE(button, nullptr);
        button->onClick.Raise();
    }

    // A UI child of `parent` with one component of type T.
    template <class T>
    static T* Child(Engine::GameObject& parent, const std::string& name) {
        auto child = Engine::GameObject::New(name, true);
        T* component = child->AddComponent<T>();
        parent.transform()->AddChild(std::move(child));
        return component;
    }
    // A full-screen popup root with its group and Popup, opening in `openDuration`.
    static std::unique_ptr<Engine::GameObject> PopupRoot(const std::string& name, float openDuration = 0.2f) {
        auto root = Engine::GameObject::New(name, true);
        root->rectTransform()->anchorMin({0, 0});
        root->rectTransform()->anchorMax({1, 1});
        root->AddComponent<Engine::CanvasGroup>();
        auto* popup = root->AddComponent<QorFramework::Popup>();
        popup->openDuration(openDuration);
        popup->closeDuration(openDuration);
        return root;
    }

    Engine::Canvas* canvas = nullptr;
    std::vector<Game::BoosterType> boosters;
    std::vector<bool> results;
    int levelStarts = 0;
    int homeStarts = 0;

private:
    // Registered templates are looked up by address until the statics reset, after this fixture
    // is gone: the template lives for the run.
    static const Engine::Prefab& Note() {
        static const Engine::Prefab note{"TestNotification", [] {
                                             auto root = Engine::GameObject::New("Note", true);
                                             root->AddComponent<Engine::CanvasGroup>();
                                             auto panel = Engine::GameObject::New("Panel", true);
                                             auto* text = panel->AddComponent<Engine::Text>();
                                             root->transform()->AddChild(std::move(panel));
                                             root->AddComponent<Game::UINotificationText>()->txtMain(text);
                                             return root;
                                         }};
        return note;
    }
};

}  // namespace GameTests
