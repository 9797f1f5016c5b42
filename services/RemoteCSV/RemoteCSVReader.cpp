/*
 * Reads the level-tuning sheet in two layers: CsvLines cuts the text into cells one line at a
 * time, and ReadLevelConfigs turns each level line after the header into one pair of variant and
 * difficulty. A row's place in the result is its level index, so a bad line is never skipped: it
 * ends the reading with an error. Rows collect in a local vector that replaces the caller's only
 * once the whole text has passed.
 */
#include "services/RemoteCSV/RemoteCSVReader.h"

#include <charconv>

namespace Game {

namespace {

// Cuts a text into lines of cells, one line at a time, without copying more than a line.
class CsvLines {
public:
    explicit CsvLines(std::string_view text) : _text(text) {}

    // A text that ends in a line break still owes one empty line: an "a" and a line break give the
    // line a, then a line with one empty cell.
    bool done() const { return _pos >= _text.size() && !_pendingEmpty; }

    // The next line's cells; false with `error` set for a quoted cell left open.
    bool Next(std::vector<std::string>& cells, std::string& error) {
        cells.assign(1, std::string());
        if (_pendingEmpty) {  // the text ended right after a line break
            _pendingEmpty = false;
            _pos = _text.size() + 1;
            return true;
        }
        bool quoted = false;
        bool closed = false;  // just after a cell's closing quote
        while (_pos < _text.size()) {
            const char c = _text[_pos++];
            if (quoted) {
                if (c != '"') {
                    cells.back() += c;
                } else if (_pos < _text.size() && _text[_pos] == '"') {
                    // Two quotes inside a quoted cell stand for one, so "a""b" reads as a"b.
                    cells.back() += '"';
                    ++_pos;
                } else {
                    quoted = false;
                    closed = true;
                }
                continue;
            }
            if (c == ',') {
                cells.emplace_back();
                closed = false;
            } else if (c == '\r' || c == '\n') {
                // CR LF counts as one break; otherwise the LF would give an extra empty line.
                if (c == '\r' && _pos < _text.size() && _text[_pos] == '\n') ++_pos;
                if (_pos >= _text.size()) _pendingEmpty = true;
                return true;
            } else if (c == '"' && cells.back().empty() && !closed) {
                quoted = true;
            } else {
                // Text after a closing quote or a quote inside a bare cell is kept as it is, as
                // spreadsheet programs read it.
                cells.back() += c;
            }
        }
        if (quoted) {
            error = "a quoted cell is not closed";
            return false;
        }
        _pos = _text.size() + 1;
        return true;
    }

private:
    std::string_view _text;
    size_t _pos = 0;
    bool _pendingEmpty = false;
};

// A fixed set, since std::isspace follows the locale and takes no negative char values.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// An optional sign and digits, white space around them allowed.
bool ParseInteger(std::string_view cell, int& out) {
    while (!cell.empty() && IsSpace(cell.front())) cell.remove_prefix(1);
    while (!cell.empty() && IsSpace(cell.back())) cell.remove_suffix(1);
    // from_chars takes a minus but no plus, so +5 loses its sign here; +-5 keeps it and is
    // refused.
    if (cell.size() > 1 && cell[0] == '+' && cell[1] != '-') cell.remove_prefix(1);
    if (cell.empty()) return false;
    auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), out);
    // The end test refuses a cell read only in part, such as 7.5 or 12a; a number too large for
    // int sets ec.
    return ec == std::errc() && end == cell.data() + cell.size();
}

// A line of commas alone has several cells, so it is not blank and fails later for want of a
// variant.
bool IsBlank(const std::vector<std::string>& cells) {
    return cells.size() == 1 && cells[0].empty();
}

// Both counts start at 0, and a line is a CSV record: a line break inside a quoted cell does not
// raise the count.
std::string Where(size_t line, size_t cell) {
    return "line " + std::to_string(line) + ", cell " + std::to_string(cell);
}

// Cuts the cell at 40 bytes, so a huge one cannot swell the error text.
std::string Shown(const std::string& cell) {
    std::string shown = "'";
    shown.append(cell, 0, 40);
    shown += '\'';
    return shown;
}

std::string Range(int low, int high) {
    return std::to_string(low) + ".." + std::to_string(high);
}

}  // namespace

bool RemoteCSVReader::ReadLevelConfigs(std::string_view text, std::vector<RemoteCSVConfig>& configs,
                                       std::string& error, const RemoteCSVLimits& limits) {
    CsvLines lines(text);
    std::vector<std::string> cells;
    std::vector<RemoteCSVConfig> read;
    size_t line = 0;
    size_t firstBlank = 0;  // the first of the empty lines since the last level line; 0 for none
    for (; !lines.done(); ++line) {
        std::string why;
        if (!lines.Next(cells, why)) {
            error = "line " + std::to_string(line) + ": " + why;
            return false;
        }
        if (line == 0) continue;  // the header
        if (IsBlank(cells)) {
            // Only noted here: blank lines become an error once a level line follows, and are
            // accepted at the end of the sheet.
            if (firstBlank == 0) firstBlank = line;
            continue;
        }
        if (firstBlank != 0) {
            // Skipping it would move every later level's tuning up by one.
            error = "line " + std::to_string(firstBlank) + ": an empty line among the level lines";
            return false;
        }
        if (read.size() >= limits.maxRows) {
            error = "line " + std::to_string(line) + ": more level lines than the " + std::to_string(limits.maxRows) +
                    " levels";
            return false;
        }
        bool filled = false;
        RemoteCSVConfig config;
        // Groups start at cells 1, 11, 21 and so on, and a later filled one overwrites the
        // earlier: 7 and 3 in cells 1 and 2 with 9 and 5 in cells 11 and 12 give variant 9,
        // difficulty 5. The overwritten group must still pass every check.
        for (size_t g = 1; g < cells.size(); g += 10) {
            if (cells[g].empty()) continue;
            if (!ParseInteger(cells[g], config.variant)) {
                error = Where(line, g) + ": " + Shown(cells[g]) + " is not an integer";
                return false;
            }
            if (g + 1 >= cells.size()) {
                error = Where(line, g + 1) + ": the difficulty cell is missing";
                return false;
            }
            if (!ParseInteger(cells[g + 1], config.difficult)) {
                error = Where(line, g + 1) + ": " + Shown(cells[g + 1]) + " is not an integer";
                return false;
            }
            if (config.variant < limits.minVariant || config.variant > limits.maxVariant) {
                error = Where(line, g) + ": the variant " + std::to_string(config.variant) + " is outside " +
                        Range(limits.minVariant, limits.maxVariant);
                return false;
            }
            if (config.difficult < limits.minDifficult || config.difficult > limits.maxDifficult) {
                error = Where(line, g + 1) + ": the difficulty " + std::to_string(config.difficult) + " is outside " +
                        Range(limits.minDifficult, limits.maxDifficult);
                return false;
            }
            filled = true;
        }
        if (!filled) {
            error = Where(line, 1) + ": the line has no variant and difficulty";
            return false;
        }
        read.push_back(config);
    }
    // Reached for an empty text, a lone header, or a header with only blank lines after it.
    if (read.empty()) {
        error = "line 1: the sheet has no level lines";
        return false;
    }
    configs = std::move(read);
    return true;
}

}  // namespace Game
