#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "services/RemoteCSV/RemoteCSVReader.h"

using Game::RemoteCSVConfig;
using Game::RemoteCSVReader;

namespace {

size_t LineCount(std::string_view text) {
    size_t lines = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        if (text[i] == '\r' || text[i] == '\n') ++lines;
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<RemoteCSVConfig> untouched{{-7, -7}};
    std::vector<RemoteCSVConfig> configs = untouched;
    std::string error;
    if (RemoteCSVReader::ReadLevelConfigs(text, configs, error)) {
        // One element per line after the header, the last empty line included.
        if (configs.size() != LineCount(text) - 1 || !error.empty()) std::abort();
    } else {
        // A refusal names where, and hands nothing out.
        if (error.find("line ") != 0 || configs != untouched) std::abort();
    }
    return 0;
}
