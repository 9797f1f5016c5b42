#pragma once

#include <climits>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// One level's row of the tuning sheet, in this order.
struct RemoteCSVConfig {
    int variant = 0;
    int difficult = 0;

    template <class A>
    void Fields(A& a) {
        a("variant", variant);
        a("difficult", difficult);
    }
    bool operator==(const RemoteCSVConfig&) const = default;
};

// What a sheet may hold: no more level rows than there are levels, numbers the dealer takes.
struct RemoteCSVLimits {
    size_t maxRows = 100000;
    int minVariant = INT_MIN;
    int maxVariant = INT_MAX;
    int minDifficult = INT_MIN;
    int maxDifficult = INT_MAX;
};

// The CSV layout of the level-tuning sheet, as the spreadsheet service exports it. Depends on
// nothing else, so that it can be fuzzed alone.
class RemoteCSVReader {
public:
    RemoteCSVReader() = delete;

    // Reads CSV as RFC 4180 writes it: cells cut at commas, a cell in double quotes may hold
    // commas, line breaks and doubled quotes; CR LF, CR or LF end a line. Line 0 is a header,
    // line k gives element k - 1; empty lines at the end make no element. Cells are read in
    // groups of ten from cell 1: the rightmost group whose first cell is filled gives the variant
    // and, in the next cell, the difficulty. Integers take an optional sign and white space
    // around. False, naming the line (and cell) in `error` and leaving `configs` alone, for a
    // sheet without level lines, a level line without a filled group (an empty line among them
    // too), a cell that is not an integer, a missing difficulty cell, a number outside `limits`,
    // more lines than `limits.maxRows` or a quoted cell that is not closed.
    static bool ReadLevelConfigs(std::string_view text, std::vector<RemoteCSVConfig>& configs, std::string& error,
                                 const RemoteCSVLimits& limits = {});
};

}  // namespace Game
