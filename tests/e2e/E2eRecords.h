#pragma once

#include <string>

#include "E2eSupport.h"
#include "engine/platform/Application.h"
#include "engine/testing/Testing.h"
#include "framework/Runtime/Core/QorStatics.h"
#include "game/Data/DataCurrency.h"
#include "game/Data/DataLevel.h"

namespace E2e {

// Stores the level index and the coins in the run's data folder, as a previous run would.
inline void StoreRecords(const TempDir& dir, int levelIndex, float coins = 0) {
    QorFramework::QorStatics::ResetAll();
    Engine::Application::persistentDataPath(dir.path + "/data");
    {
        Engine::Testing engine;
        Game::DataLevel::index(levelIndex);
        Game::DataLevel::Save();
        Game::DataCurrency::coin().value(coins);
        Game::DataCurrency::Save();
    }
    QorFramework::QorStatics::ResetAll();
    Engine::Application::persistentDataPath("");
}

}  // namespace E2e
