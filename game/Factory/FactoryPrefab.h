#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Prefab.h"
#include "framework/Runtime/Ultilities/Config/ScriptableObjectSingleton.h"

namespace Game {

// The game's object templates. The asset names each template; the templates themselves are
// builders that content/ registers at start-up (the game cannot see content). Read from
// ScriptableObjectSingletons/Game.FactoryPrefab.
class FactoryPrefab : public QorFramework::ScriptableObjectSingleton<FactoryPrefab> {
public:
    static constexpr std::string_view FullName = "Game.FactoryPrefab";

    FactoryPrefab() = default;

    // Each is none, and logged, when the asset names a template nobody registered.
    static const Engine::Prefab* adsBreakPopup() { return Find(Get()._adsBreakPopup); }
    static const Engine::Prefab* debugPopup() { return Find(Get()._debugPopup); }
    static const Engine::Prefab* gameInit() { return Find(Get()._gameInit); }
    static const Engine::Prefab* uiNotificationText() { return Find(Get()._uiNotificationText); }
    static const Engine::Prefab* stone() { return Find(Get()._stone); }

    // Makes `prefab` known under its name, replacing one of the same name. Templates live for
    // the run: their address is their identity.
    static void Register(const Engine::Prefab& prefab);
    static const Engine::Prefab* Find(const std::string& name);
    // Every template registered since the framework's statics were last reset, in order.
    static const std::vector<const Engine::Prefab*>& Registered() { return RegisteredList(); }

    template <class A>
    void Fields(A& a) {
        a("_adsBreakPopup", _adsBreakPopup);
        a("_debugPopup", _debugPopup);
        a("_gameInit", _gameInit);
        a("_uiNotificationText", _uiNotificationText);
        a("_stone", _stone);
    }

private:
    static const FactoryPrefab& Get();
    static std::vector<const Engine::Prefab*>& RegisteredList();

    std::string _adsBreakPopup;
    std::string _debugPopup;
    std::string _gameInit;
    std::string _uiNotificationText;
    std::string _stone;
};

}  // namespace Game
