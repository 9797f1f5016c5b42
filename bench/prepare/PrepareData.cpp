// triotiles-prepare-data DIR LEVEL: writes the records of a player who stands on LEVEL (1-based)
// into the data folder DIR, the way the game saves them, so a measured run opens that level. The
// consent form is answered too: it would otherwise cover the board and hold the keys.
#include <charconv>
#include <cstdio>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "framework/Runtime/Data/QorDataHelper.h"
#include "game/Data/DataLevel.h"
#include "services/Data/DataConsent.h"

int main(int argc, char** argv) {
    int level = 0;
    std::string text = argc == 3 ? argv[2] : "";
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), level);
    if (argc != 3 || ec != std::errc{} || end != text.data() + text.size() || level < 1) {
        std::fprintf(stderr, "usage: triotiles-prepare-data DIR LEVEL (LEVEL from 1)\n");
        return 2;
    }
    Engine::Application::persistentDataPath(argv[1]);
    // Records hook into the running scene for their pause and quit saves.
    Engine::Runtime runtime;
    runtime.RegisterScene(0, "records", [](Engine::Scene&) {});
    runtime.LoadScene(0);
    Game::DataLevel::index(level - 1);
    Game::DataConsent::decision().value(Game::DataConsent::Declined);
    if (!QorFramework::QorDataHelper::SaveToDevice(*Game::DataLevel::instance()) ||
        !QorFramework::QorDataHelper::SaveToDevice(*Game::DataConsent::instance())) {
        std::fprintf(stderr, "triotiles-prepare-data: cannot write the records into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
