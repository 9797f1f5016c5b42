/*
 * Feeds arbitrary bytes to the level config reader under fixed limits and aborts when the outcome
 * breaks its contract. Success must give 1 to 60 rows, all in range, with no error text; failure
 * must give an error starting with "line " and leave the output as it was.
 */
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "services/RemoteCSV/RemoteCSVReader.h"

using Game::RemoteCSVConfig;
using Game::RemoteCSVLimits;
using Game::RemoteCSVReader;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RemoteCSVLimits limits;
    limits.maxRows = 60;
    limits.minVariant = 7;
    limits.maxVariant = 16;
    limits.minDifficult = 0;
    limits.maxDifficult = 1000;
    // Both -7s lie below the minimums of 7 and 0, so this row left behind by a successful read
    // fails the range check.
    const std::vector<RemoteCSVConfig> untouched{{-7, -7}};
    std::vector<RemoteCSVConfig> configs = untouched;
    std::string error;
    if (RemoteCSVReader::ReadLevelConfigs(text, configs, error, limits)) {
        // At least one level and no more than there are, every number one the dealer takes.
        if (configs.empty() || configs.size() > limits.maxRows || !error.empty()) std::abort();
        for (const RemoteCSVConfig& c : configs)
            if (c.variant < limits.minVariant || c.variant > limits.maxVariant || c.difficult < limits.minDifficult ||
                c.difficult > limits.maxDifficult)
                std::abort();
    } else {
        // A refusal names where, and hands nothing out.
        if (error.find("line ") != 0 || configs != untouched) std::abort();
    }
    return 0;
}
