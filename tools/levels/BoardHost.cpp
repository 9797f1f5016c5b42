/*
 * Sets up the windowless engine in which a board gets built: it scripts the random bytes when
 * there is a seed, creates the host, registers the game's content, checks the assets and loads a
 * scene with one board object. The random source is replaced before the host exists, so no draw
 * made during start-up can escape the seed.
 */
#include <cstdio>
#include <memory>

#include "LevelsCommands.h"
#include "content/GameContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Prng.h"
#include "engine/platform/SecureRandom.h"
#include "game/Logic/Game/GameAssetCheck.h"
#include "game/Logic/Level/Level.h"
#include "game/Logic/Level/LevelConstructor.h"

std::unique_ptr<Engine::EngineHost> OpenBoardHost(const std::string& dataDir, std::optional<long long> seed) {
    // The layer and id shuffles draw strong random bytes: a seed scripts them too.
    if (seed) {
        // The cast to 32 bits wraps a negative seed, so -1 becomes 4294967295, the same value
        // options.seed gets below. The lambda shares ownership of the generator because it
        // outlives this call.
        auto prng = std::make_shared<Engine::Prng>(static_cast<uint64_t>(static_cast<uint32_t>(*seed)));
        Engine::SecureRandom::SetSource([prng](uint8_t* out, size_t count) {
            for (size_t i = 0; i < count; ++i) out[i] = static_cast<uint8_t>((*prng)() >> 56);
        });
    }
    // The storage's notes about records it makes anew are of no interest here.
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
    Engine::EngineHost::Options options;
    options.headless = true;
    options.size = {64, 64};
    options.fixedDt = 1.0 / 60.0;
    options.dataDir = dataDir;
    if (seed) options.seed = static_cast<uint32_t>(*seed);
    std::string error;
    auto host = Engine::EngineHost::Create(options, error);
    if (!host) {
        std::fprintf(stderr, "no headless engine: %s\n", error.c_str());
        return nullptr;
    }
    Game::GameContent::Register();
    bool broken = false;
    // All problems are printed before giving up, so one run shows the whole list.
    for (const std::string& problem : Game::GameAssetCheck::Run(Game::GameAssetCheck::Templates::Registered)) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        broken = true;
    }
    if (broken) return nullptr;
    Engine::Runtime& runtime = host->runtime();
    runtime.RegisterScene(0, "Levels", [](Engine::Scene& scene) {
        auto board = Engine::GameObject::New("Board");
        board->AddComponent<Game::Level>();
        board->AddComponent<Game::LevelConstructor>();
        scene.AddRoot(std::move(board));
    });
    runtime.LoadScene(0);
    return host;
}
