/*
 * Reads the list of levels into a table and settles which layout and tuning a command line
 * argument means. Load fills the table in list order, Number and Shipping look levels up in it,
 * and ChooseBoard combines them with LevelNumbers to turn an argument into a board. The lookups
 * return pointers into the table, so these last only until the next Load or the end of the object.
 */
#include "ShippedLevels.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "board/Level/LevelConfig.h"
#include "game/Data/LevelDataDefaults.h"

namespace fs = std::filesystem;

bool ShippedLevels::Load(const std::string& assets, std::string& error) {
    _levels.clear();
    const fs::path list = fs::path(assets) / "ScriptableObjectSingletons" / "Game.FactoryLevel.json";
    std::ifstream in(list, std::ios::binary);
    std::stringstream text;
    // A list that cannot be opened leaves the text empty. The parser is told not to throw, so that
    // case ends in the same error as a malformed list.
    if (in) text << in.rdbuf();
    const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (!doc.is_object() || !doc.contains("_configs") || !doc["_configs"].is_array()) {
        error = list.string() + ": no level list (\"_configs\") to read";
        return false;
    }
    for (const auto& entry : doc["_configs"]) {
        // Skipped entries take no number, which keeps number - 1 equal to the index that Number
        // uses: a list of "a", 5, "b" gives levels 1 and 2.
        if (!entry.is_string()) continue;
        ShippedLevel level;
        level.number = static_cast<int>(_levels.size()) + 1;
        level.path = entry.get<std::string>();
        level.file = fs::path(assets) / level.path;
        // The layout names its level's tuning, the one source; one without takes the built-in
        // table's entry for its place.
        const Game::LevelData own = Game::LevelDataDefaults::For(level.number - 1);
        // These values stand when the layout is missing, does not parse or has no tuning; such a
        // level stays in the list.
        level.variant = own.variant();
        level.difficult = own.difficult();
        std::ifstream layout(level.file, std::ios::binary);
        std::stringstream layoutText;
        if (layout) layoutText << layout.rdbuf();
        std::string ignored;
        if (auto config = Game::LevelConfig::Parse(layoutText.str(), ignored); config && config->tuning) {
            level.variant = config->tuning->variant;
            level.difficult = config->tuning->difficult;
        }
        _levels.push_back(std::move(level));
    }
    return true;
}

const ShippedLevel* ShippedLevels::Number(int number) const {
    if (number < 1 || number > static_cast<int>(_levels.size())) return nullptr;
    return &_levels[static_cast<size_t>(number - 1)];
}

const ShippedLevel* ShippedLevels::Shipping(const fs::path& file) const {
    for (const ShippedLevel& level : _levels) {
        // With an error code, a missing file compares as different instead of throwing.
        std::error_code ec;
        if (fs::equivalent(level.file, file, ec)) return &level;
    }
    return nullptr;
}

std::optional<std::pair<int, int>> LevelNumbers(const std::string& text) {
    auto whole = [](const std::string& t) -> std::optional<int> {
        // Six digits at most, so stoi cannot overflow.
        if (t.empty() || t.size() > 6 || t.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
        return std::stoi(t);
    };
    // "5" gives {5, 5} and "3-7" gives {3, 7}, while "-5" fails on its empty first half. The order
    // is not checked: "7-3" gives {7, 3}.
    const size_t dash = text.find('-');
    if (dash == std::string::npos) {
        const auto n = whole(text);
        if (!n) return std::nullopt;
        return std::pair{*n, *n};
    }
    const auto first = whole(text.substr(0, dash)), last = whole(text.substr(dash + 1));
    if (!first || !last) return std::nullopt;
    return std::pair{*first, *last};
}

std::optional<ChosenBoard> ChooseBoard(const std::string& argument, std::optional<int> variant,
                                       std::optional<int> difficult, const std::string& assets, std::string& error) {
    ShippedLevels shipped;
    const bool listed = shipped.Load(assets, error);
    ChosenBoard chosen;
    std::error_code ec;
    const auto numbers = LevelNumbers(argument);
    const ShippedLevel* level = nullptr;
    // An existing file named like a number wins over the level.
    if (numbers && numbers->first == numbers->second && !fs::exists(argument, ec)) {
        if (!listed) return std::nullopt;
        level = shipped.Number(numbers->first);
        if (!level) {
            error = "there is no level " + argument + " (the game ships " + std::to_string(shipped.levels().size()) +
                    ")";
            return std::nullopt;
        }
        chosen.file = level->file.string();
    } else {
        chosen.file = argument;
        if (listed) level = shipped.Shipping(argument);
        if (!level && !(variant && difficult))
            chosen.untuned = argument +
                             ": no shipped level has this layout, so it has no tuning of its own; give --variant "
                             "and --difficult";
    }
    // A file argument can succeed without the list, so the reason Load left is dropped.
    error.clear();
    if (level) {
        chosen.number = level->number;
        chosen.variant = level->variant;
        chosen.difficult = level->difficult;
    }
    if (variant) chosen.variant = *variant;
    if (difficult) chosen.difficult = *difficult;
    return chosen;
}
