#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The levels the game ships, in play order (Game.FactoryLevel.json under an assets folder), and
// how a command line names one: a level number, or a layout file tuned as the level that ships it.
struct ShippedLevel {
    int number = 0;  // 1-based play order
    std::string path;  // as FactoryLevel lists it
    std::filesystem::path file;
    int variant = 0, difficult = 0;
};

class ShippedLevels {
public:
    // False, with the reason in `error`, when the list cannot be read.
    bool Load(const std::string& assets, std::string& error);

    const std::vector<ShippedLevel>& levels() const { return _levels; }
    // The level with this 1-based number, or none.
    const ShippedLevel* Number(int number) const;
    // The level whose layout is this file (the same file, however it is named), or none.
    const ShippedLevel* Shipping(const std::filesystem::path& file) const;

private:
    std::vector<ShippedLevel> _levels;
};

// A level number "N" or a range "N-M" (1-based, both ends included); none for other text.
std::optional<std::pair<int, int>> LevelNumbers(const std::string& text);

// The board a `show` or `solve` argument names: a level number takes that level's layout and
// tuning, a file the tuning of the level that ships it; --variant and --difficult override.
struct ChosenBoard {
    std::string file;
    int number = 0;  // 0 for a file no level ships
    int variant = 0, difficult = 0;
    // Why the board has no tuning (a file no level ships, without both overrides), or empty. The
    // file's own faults are told first.
    std::string untuned;
};

// None, with the reason in `error`, for a number no level has.
std::optional<ChosenBoard> ChooseBoard(const std::string& argument, std::optional<int> variant,
                                       std::optional<int> difficult, const std::string& assets, std::string& error);
