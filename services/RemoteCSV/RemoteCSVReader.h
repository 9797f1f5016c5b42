#pragma once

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

// The CSV layout of the level-tuning sheet, as the spreadsheet service exports it. Depends on
// nothing else, so that it can be fuzzed alone.
class RemoteCSVReader {
public:
    RemoteCSVReader() = delete;

    // Lines are cut at CR LF, CR or LF (empty lines count); line 0 is a header, line k gives
    // element k - 1. Cells are cut at commas, no quoting, and read in groups of ten from cell 1;
    // the rightmost group whose first cell is filled gives the variant and, in the next cell,
    // the difficulty; a line without one is zeros. Integers take an optional sign and white
    // space around. False, naming the line and cell in `error` and leaving `configs` alone, at
    // the first cell that is not an integer or a difficulty cell that is missing.
    static bool ReadLevelConfigs(std::string_view text, std::vector<RemoteCSVConfig>& configs, std::string& error);
};

}  // namespace Game
