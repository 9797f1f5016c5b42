// triotiles-levels: checks level layouts and prints built boards.
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LevelsCommands.h"
#include "ShippedLevels.h"
#include "content/GameContent.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/host/EngineHost.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Prng.h"
#include "engine/platform/RegularFile.h"
#include "engine/platform/SecureRandom.h"
#include "game/Data/DataLevel.h"
#include "game/Logic/Game/GameAssetCheck.h"
#include "game/Logic/Level/Level.h"
#include "board/Level/LevelConfig.h"
#include "game/Logic/Level/LevelConstructor.h"
#include "game/Logic/Stone/Stone.h"

namespace fs = std::filesystem;

namespace {

// Returns the exit code for a bad command line, so callers can end with "return Usage()". The text
// goes to stderr and leaves stdout to the results.
int Usage() {
    std::fputs(
        "Usage:\n"
        "  triotiles-levels check DIR|FILE...   validate layouts and their tuning; exits 1 if any\n"
        "                                       is broken\n"
        "  triotiles-levels show LEVEL|FILE [--seed N] [--variant V] [--difficult D]\n"
        "                                       build the board as the game does and print each\n"
        "                                       stone: layer, x, y, its nine links (TL TR BL BR C L\n"
        "                                       R T B, as layer@x,y or -), free or blocked, its id\n"
        "  triotiles-levels solve LEVEL|FILE [--seed N] [--variant V] [--difficult D] [--budget-nodes N]\n"
        "                                       winnable, unwinnable or unknown without boosters;\n"
        "                                       for a winnable board the taps, one layer x y a line\n"
        "  triotiles-levels analyze [LEVELS|DIR|FILE...] [--deals N] [--seed N] [--threads N] ...\n"
        "                                       measure levels (see analyze --help)\n"
        "  LEVEL is a level number (play order) and takes its layout and tuning; a FILE takes the\n"
        "  tuning of the level that ships it, and one that no level ships needs --variant and\n"
        "  --difficult.\n",
        stderr);
    return 2;
}

// Layouts are a few kilobytes; the limit stops a link to a device from being read on. On
// failure `error` says why, after the file's name ("is a folder", "cannot open: ...").
bool ReadFile(const fs::path& path, std::string& out, std::string& error) {
    if (Engine::RegularFile::Read(path, 4u << 20, out, error) == Engine::RegularFile::Status::Ok) return true;
    const std::string prefix = path.string() + ": ";
    // Callers print the file's name in front of the error, so a path already at its start is cut
    // off; otherwise the name would show twice.
    if (error.rfind(prefix, 0) == 0) error.erase(0, prefix.size());
    return false;
}

// Gathers the files first, then checks each one and goes on after a failure, so a single run
// reports all broken layouts. An unreadable file counts as broken just like one that does not
// parse.
int Check(const std::vector<std::string>& args) {
    std::vector<fs::path> files;
    for (const std::string& a : args) {
        std::error_code ec;
        // With an error code, a path that does not exist simply counts as no folder. It is then
        // listed as a file, and ReadFile reports it.
        if (fs::is_directory(a, ec)) {
            // Only the folder's own entries are visited, not its subfolders. The .json filter
            // applies here alone; a file named directly is checked whatever its extension.
            for (const auto& entry : fs::directory_iterator(a))
                if (entry.path().extension() == ".json") files.push_back(entry.path());
        } else {
            files.emplace_back(a);
        }
    }
    // Directory iteration has no fixed order, so sorting keeps the output the same from run to
    // run. Duplicates stay: a file named along with its folder is checked and counted twice.
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fputs("no layouts to check\n", stderr);
        return 1;
    }
    int broken = 0;
    for (const fs::path& file : files) {
        std::string text, error;
        std::vector<std::string> problems;
        if (!ReadFile(file, text, error)) {
            problems.push_back(error);
        } else if (auto config = Game::LevelConfig::Parse(text, error)) {
            problems = config->Problems(/*boardLimits=*/true);
            // A shipped level carries its own tuning; the built-in table and sheet are made from it.
            for (std::string& p : config->TuningProblems()) problems.push_back(std::move(p));
        } else {
            problems.push_back(error);
        }
        for (const std::string& p : problems) std::printf("%s: %s\n", file.string().c_str(), p.c_str());
        // Counts files, not problems: a layout with three problems prints three lines and adds one
        // here.
        if (!problems.empty()) ++broken;
    }
    std::printf("%zu layouts checked, %d broken\n", files.size(), broken);
    return broken ? 1 : 0;
}

// A scratch data folder, so building a board never touches the player's records.
class TempDataFolder {
public:
    // When mkdtemp fails the path stays empty. That is how Show learns of the failure, and it
    // keeps the destructor from removing anything.
    TempDataFolder() {
        std::string pattern = (fs::temp_directory_path() / "triotiles-levels-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~TempDataFolder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    // A copy would hold the same path, and the first of the two to be destroyed would delete the
    // folder under the other.
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    std::string path;
};

// Parses into the wider type first, so the range can be tested before narrowing to int. "7.5" is
// refused because parsing stops at the point with one character used, and 2147483648 because it is
// one past the limit.
std::optional<int> ParseInt(const std::string& text) {
    try {
        size_t used = 0;
        long long v = std::stoll(text, &used);
        if (used != text.size() || v < -2147483648LL || v > 2147483647LL) return std::nullopt;
        return static_cast<int>(v);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Adding 0.0f turns a negative zero into a plain one. PlaceOf negates y, so a stone at y 0 would
// otherwise print as "-0". The %g format drops trailing zeros: 1.5 stays "1.5" and 2.0 becomes
// "2".
std::string Number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v + 0.0f));
    return buffer;
}

// A stone's place as the layout gives it: layer index, x, and y growing downward.
struct Place {
    int layer;
    float x, y;
};

// Undoes the scene's signs: a layer's z is minus its index and y grows upward, so a stone at y
// -3.5 under a parent at z -2 has layer 2 and y 3.5. Rounding absorbs small float errors in z,
// where a plain cast would turn 1.9999 into 1. A stone without a parent gets layer 0.
Place PlaceOf(const Game::Stone& stone) {
    Engine::Transform* t = const_cast<Game::Stone&>(stone).transformCached();
    Engine::Transform* layer = t->parent();
    int index = layer ? static_cast<int>(std::lround(-layer->localPosition().z)) : 0;
    Engine::Vector3 p = t->localPosition();
    return {index, p.x, -p.y};
}

std::string LinkText(const Engine::Ptr<Game::Stone>& link) {
    const Game::Stone* s = link.get();
    if (!s) return "-";
    Place p = PlaceOf(*s);
    return std::to_string(p.layer) + "@" + Number(p.x) + "," + Number(p.y);
}

// Takes its steps from cheap to costly: arguments, choice of board, layout rules, then the scratch
// folder and the engine. Bad arguments give 2 and later failures 1, each with a message on stderr.
int Show(const std::vector<std::string>& args) {
    std::string file;
    std::optional<int> seed, variant, difficult;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::optional<int>* option = a == "--seed"        ? &seed
                                     : a == "--variant"   ? &variant
                                     : a == "--difficult" ? &difficult
                                                          : nullptr;
        if (option) {
            // The parsed value is stored inside the condition, so a missing value and a malformed
            // one end in the same message.
            if (i + 1 >= args.size() || !(*option = ParseInt(args[i + 1]))) {
                std::fprintf(stderr, "%s needs a whole number\n", a.c_str());
                return 2;
            }
            ++i;
        } else if (file.empty() && a.rfind("--", 0) != 0) {
            file = a;
        } else {
            return Usage();
        }
    }
    if (file.empty()) return Usage();
    std::string text, error;
    const std::optional<ChosenBoard> chosen = ChooseBoard(file, variant, difficult, "assets", error);
    if (!chosen) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    file = chosen->file;

    if (!ReadFile(file, text, error)) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
        return 1;
    }
    // The same rules as `check`, so a layout it refuses is never shown as fine.
    if (!Game::LevelConfig::ParsePlayable(text, error, /*boardLimits=*/true)) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
        return 1;
    }

    if (!chosen->untuned.empty()) {
        std::fprintf(stderr, "%s\n", chosen->untuned.c_str());
        return 1;
    }

    // Has to be declared before the host: locals are destroyed in reverse order, so the engine
    // shuts down while its data folder still exists.
    TempDataFolder data;
    if (data.path.empty()) {
        std::fputs("no temporary folder for the records\n", stderr);
        return 1;
    }
    std::optional<long long> hostSeed;
    if (seed) hostSeed = *seed;
    auto host = OpenBoardHost(data.path, hostSeed);
    if (!host) return 1;
    // Level 12 uses record 11. A file that no level ships has number 0, and max keeps its index at
    // 0 instead of -1.
    Game::DataLevel::index(std::max(chosen->number - 1, 0));
    Game::LevelData& level = Game::DataLevel::Get(Game::DataLevel::index());
    level.variant(chosen->variant);
    level.difficult(chosen->difficult);

    auto* constructor = Engine::FindObjectOfType<Game::LevelConstructor>();
    auto* board = Engine::FindObjectOfType<Game::Level>();
    // The tests run left to right, so nothing is constructed unless both components were found.
    if (!constructor || !board || !constructor->ConstructLayout(text, file)) {
        std::fprintf(stderr, "%s: no board was built\n", file.c_str());
        return 1;
    }

    const auto& stones = board->stones();
    std::printf("# %s", fs::path(file).filename().string().c_str());
    if (chosen->number > 0) std::printf(" (level %d)", chosen->number);
    std::printf(": %d stones; variant %d, difficult %d", board->stoneCount(), level.variant(), level.difficult());
    if (seed) std::printf(", seed %d", *seed);
    std::printf("\n# layer x y TL TR BL BR C L R T B state id\n");
    int free = 0;
    for (const auto& ptr : stones) {
        const Game::Stone* stone = ptr.get();
        if (!stone) continue;
        Place p = PlaceOf(*stone);
        std::string line = std::to_string(p.layer) + " " + Number(p.x) + " " + Number(p.y);
        // The order here has to match the column names in the header line above and in the usage
        // text, since the output does not label the links.
        for (const Engine::Ptr<Game::Stone>* link :
             {&stone->blockTL, &stone->blockTR, &stone->blockBL, &stone->blockBR, &stone->blockC,
              &stone->blockL, &stone->blockR, &stone->blockT, &stone->blockB}) {
            line.append(" ");
            line.append(LinkText(*link));
        }
        const auto* collider = stone->GetComponent<Engine::BoxCollider2D>();
        // A stone's state is read from its collider: enabled means free, and a stone without a
        // collider counts as blocked.
        bool isFree = collider && collider->enabled();
        free += isFree ? 1 : 0;
        line.append(isFree ? " free " : " blocked ");
        line.append(std::to_string(stone->id()));
        std::printf("%s\n", line.c_str());
    }
    // Blocked is the remainder, not a count of its own: 40 stones with 12 free give 28 blocked.
    std::printf("# %d free, %d blocked\n", free, board->stoneCount() - free);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    std::string command = args.front();
    args.erase(args.begin());
    // A command that needs arguments but has none falls through to the usage text. Only analyze
    // runs with an empty list, as its arguments are optional.
    if (command == "check" && !args.empty()) return Check(args);
    if (command == "show" && !args.empty()) return Show(args);
    if (command == "solve" && !args.empty()) return SolveCommand(args);
    if (command == "analyze") return AnalyzeCommand(args);
    return Usage();
}
