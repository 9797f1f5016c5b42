#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Game {

// A level layout as stored in its JSON file: layers from the bottom up, stone centres in board
// units (x to the right, y downward) on the half-unit grid.
struct LevelConfig {
    // A stone's centre as the layout gives it.
    struct Position {
        float x = 0, y = 0;
        bool operator==(const Position&) const = default;
    };

    struct Layer {
        int index = 0;
        std::vector<Position> stones;
    };

    // The level's own tuning, authored with its layout: how many icon kinds it deals and how
    // far apart a triple's stones are dealt. The built-in tuning table and sheet are generated
    // from it (tools/levels/make_level_tuning.py); the records and the remote sheet override it.
    struct Tuning {
        int variant = 0;
        int difficult = 0;
        bool operator==(const Tuning&) const = default;
    };

    std::vector<Layer> layers;
    // None when the file names no "variant" and "difficult".
    std::optional<Tuning> tuning;
    // Why the tuning the file names could not be read; empty when it could or names none.
    std::string tuningError;

    int stoneCount() const;

    // Reads a layout; on failure returns none and says why in `error`.
    static std::optional<LevelConfig> Parse(const std::string& json, std::string& error);
    // Reads a layout that a board can be built from: none, with every reason in `error`, when
    // it does not parse or has Problems(boardLimits).
    static std::optional<LevelConfig> ParsePlayable(const std::string& json, std::string& error,
                                                    bool boardLimits = false);
    // What makes a parsed layout unplayable: duplicate positions in a layer, positions off the
    // half-unit grid, a layer of more stones than its shuffle can deal with, no stones, a stone
    // count that is not a multiple of three, more than kMaxLayers layers or kMaxStones stones.
    // With `boardLimits`, also a
    // board wider than 9 or higher than 11 units (the shipped layouts' limit).
    std::vector<std::string> Problems(bool boardLimits = false) const;
    // What keeps a shipped level from being tuned: no "variant" and "difficult", or values the
    // dealer would not take as they are (a variant outside kMinKinds..kMaxKinds, a negative
    // difficult). The board itself does not need them, so Problems leaves them out.
    std::vector<std::string> TuningProblems() const;

    // The layer shuffle draws one strong random byte per swap, so it serves at most 255 stones.
    static constexpr int kMaxLayerStones = 255;
    // Far above any shipped layout; a board beyond them is not playable on a phone and slows
    // every frame.
    static constexpr int kMaxLayers = 16;
    static constexpr int kMaxStones = 510;
    static constexpr int kMaxWidth = 9;
    static constexpr int kMaxHeight = 11;
};

}  // namespace Game
