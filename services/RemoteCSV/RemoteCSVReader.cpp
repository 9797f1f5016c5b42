#include "services/RemoteCSV/RemoteCSVReader.h"

#include <charconv>

namespace Game {

namespace {

// A carriage return and line feed together are one break; empty lines count.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string_view> Cells(std::string_view line) {
    std::vector<std::string_view> cells;
    size_t start = 0;
    for (size_t comma; (comma = line.find(',', start)) != std::string_view::npos; start = comma + 1)
        cells.push_back(line.substr(start, comma - start));
    cells.push_back(line.substr(start));
    return cells;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// An optional sign and digits, white space around them allowed.
bool ParseInteger(std::string_view cell, int& out) {
    while (!cell.empty() && IsSpace(cell.front())) cell.remove_prefix(1);
    while (!cell.empty() && IsSpace(cell.back())) cell.remove_suffix(1);
    if (cell.size() > 1 && cell[0] == '+' && cell[1] != '-') cell.remove_prefix(1);
    if (cell.empty()) return false;
    auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), out);
    return ec == std::errc() && end == cell.data() + cell.size();
}

std::string Where(size_t line, size_t cell) {
    return "line " + std::to_string(line) + ", cell " + std::to_string(cell);
}

}  // namespace

bool RemoteCSVReader::ReadLevelConfigs(std::string_view text, std::vector<RemoteCSVConfig>& configs,
                                       std::string& error) {
    const std::vector<std::string_view> lines = Lines(text);
    std::vector<RemoteCSVConfig> read(lines.size() - 1);
    for (size_t k = 1; k < lines.size(); ++k) {
        const std::vector<std::string_view> cells = Cells(lines[k]);
        for (size_t g = 1; g < cells.size(); g += 10) {
            if (cells[g].empty()) continue;
            RemoteCSVConfig config;
            if (!ParseInteger(cells[g], config.variant)) {
                error = Where(k, g) + ": '" + std::string(cells[g].substr(0, 40)) + "' is not an integer";
                return false;
            }
            if (g + 1 >= cells.size()) {
                error = Where(k, g + 1) + ": the difficulty cell is missing";
                return false;
            }
            if (!ParseInteger(cells[g + 1], config.difficult)) {
                error = Where(k, g + 1) + ": '" + std::string(cells[g + 1].substr(0, 40)) + "' is not an integer";
                return false;
            }
            read[k - 1] = config;
        }
    }
    configs = std::move(read);
    return true;
}

}  // namespace Game
