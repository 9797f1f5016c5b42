// triotiles-levels solve: whether a dealt board can be cleared, and the taps that clear it.
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "LevelsCommands.h"
#include "ShippedLevels.h"
#include "content/GameContent.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/host/EngineHost.h"
#include "engine/platform/Prng.h"
#include "engine/platform/SecureRandom.h"
#include "game/Data/DataLevel.h"
#include "game/Logic/Game/GameAssetCheck.h"
#include "game/Logic/Level/Level.h"
#include "board/Level/LevelConfig.h"
#include "game/Logic/Level/LevelConstructor.h"
#include "board/Solver/Solver.h"
#include "board/Solver/SolverBoard.h"
#include "game/Logic/Level/LevelSolverBoard.h"

namespace fs = std::filesystem;

namespace {

// The whole text has to be used up: for "12x" stoll stops after two characters and the result is
// none. Text without digits, or a number too big for long long, makes stoll throw, which also ends
// as none.
std::optional<long long> ParseWhole(const std::string& text) {
    try {
        size_t used = 0;
        long long v = std::stoll(text, &used);
        if (used != text.size()) return std::nullopt;
        return v;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

int SolveUsage() {
    std::fputs("Usage: triotiles-levels solve LEVEL|FILE [--seed N] [--variant V] [--difficult D] [--budget-nodes N]\n",
               stderr);
    return 2;
}

}  // namespace

// Returns 2 for a bad command line, 1 when no board could be chosen, read or built, and 0 once the
// solver has run, whatever its answer. The layout is parsed before the engine starts, so a broken
// file fails early.
int SolveCommand(const std::vector<std::string>& args) {
    std::string file;
    std::optional<long long> seed, variant, difficult, budget;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Points at the slot to fill, so one branch parses all four options. An option given twice
        // keeps its last value.
        std::optional<long long>* option = a == "--seed"           ? &seed
                                           : a == "--variant"      ? &variant
                                           : a == "--difficult"    ? &difficult
                                           : a == "--budget-nodes" ? &budget
                                                                   : nullptr;
        if (option) {
            // The condition itself stores the parsed value. The lower bound holds for all four
            // options, but the upper one spares the budget: 3000000000 is accepted as a node
            // budget and refused as a seed. The casts to int below rely on these bounds.
            if (i + 1 >= args.size() || !(*option = ParseWhole(args[i + 1])) || **option < -2147483648LL ||
                (option != &budget && **option > 2147483647LL)) {
                std::fprintf(stderr, "%s needs a whole number\n", a.c_str());
                return 2;
            }
            ++i;
        } else if (file.empty() && a.rfind("--", 0) != 0) {
            file = a;
        } else {
            return SolveUsage();
        }
    }
    if (file.empty()) return SolveUsage();
    if (budget && *budget < 0) {
        std::fputs("--budget-nodes needs 0 (no limit) or more\n", stderr);
        return 2;
    }

    std::string text, error;
    std::optional<int> ownVariant, ownDifficult;
    if (variant) ownVariant = static_cast<int>(*variant);
    if (difficult) ownDifficult = static_cast<int>(*difficult);
    const std::optional<ChosenBoard> chosen = ChooseBoard(file, ownVariant, ownDifficult, "assets", error);
    if (!chosen) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    file = chosen->file;
    {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "%s: cannot be read\n", file.c_str());
            return 1;
        }
        std::stringstream buffer;
        buffer << in.rdbuf();
        text = buffer.str();
    }
    if (!Game::LevelConfig::ParsePlayable(text, error)) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
        return 1;
    }

    // One override alone does not get past this: both are needed when no shipped level has the
    // layout.
    if (!chosen->untuned.empty()) {
        std::fprintf(stderr, "%s\n", chosen->untuned.c_str());
        return 1;
    }

    // The board is built as `show` builds it (the game's own constructor, records in a scratch
    // folder, the same seeding), so the taps name the places `show` prints.
    std::string pattern = (fs::temp_directory_path() / "triotiles-levels-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so from here on the pattern holds the real
    // folder's name.
    if (!::mkdtemp(pattern.data())) {
        std::fputs("no temporary folder for the records\n", stderr);
        return 1;
    }
    struct Cleanup {
        std::string path;
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    } cleanup{pattern};
    // The host is declared after the cleanup object and is therefore destroyed first, so the
    // engine is gone before its folder is removed.
    auto host = OpenBoardHost(pattern, seed);
    if (!host) return 1;
    // Numbers start at 1 and records at 0, so level 5 uses record 4. A file with number 0 borrows
    // record 0.
    Game::DataLevel::index(std::max(chosen->number - 1, 0));
    Game::LevelData& level = Game::DataLevel::Get(Game::DataLevel::index());
    // The reference matters: the tuning has to land in the record itself, before the layout is
    // constructed, and a copy would lose it.
    level.variant(chosen->variant);
    level.difficult(chosen->difficult);
    auto* constructor = Engine::FindObjectOfType<Game::LevelConstructor>();
    auto* built = Engine::FindObjectOfType<Game::Level>();
    if (!constructor || !built || !constructor->ConstructLayout(text, file)) {
        std::fprintf(stderr, "%s: no board was built\n", file.c_str());
        return 1;
    }

    const Game::SolverBoard board = Game::LevelSolverBoard::FromLevel(*built);
    Game::Solver::Options solverOptions;
    // Without the option the solver's own default budget stays in force.
    if (budget) solverOptions.budgetNodes = *budget;
    const Game::Solver::Result result = Game::Solver::Solve(board, solverOptions);
    std::printf("%s %lld nodes %.3f s\n", std::string(Game::Solver::Name(result.answer)).c_str(),
                static_cast<long long>(result.nodes), result.seconds);
    // The order holds stone indices, which the board turns into places. When it is empty, the
    // answer line above is the whole output.
    for (int stone : result.order) std::printf("%s\n", board.PlaceText(stone).c_str());
    return 0;
}
