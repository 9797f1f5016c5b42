/*
 * Turns the JSON text of a layout into layers of stone centres and reports in plain sentences what
 * is wrong with it. Parse stops at the first structural fault and returns no layout, while
 * Problems walks a parsed layout to the end and gathers all it finds. ParsePlayable chains the two
 * and folds the findings into one text. The tuning takes a separate path: Parse stores either the
 * values or the reason they could not be read, and TuningProblems turns that state into messages
 * later, so a bad tuning does not block a board.
 */
#include "board/Level/LevelConfig.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/Level/LevelDealer.h"

namespace Game {

namespace {

// Doubling turns half units into whole numbers, so only the distance to the nearest integer
// matters: 2.5 becomes 5 and passes, 2.3 becomes 4.6 and is 0.4 away. The tolerance applies to the
// doubled value.
bool OnHalfGrid(float v) {
    float twice = v * 2;
    return std::isfinite(v) && std::fabs(twice - std::round(twice)) < 1e-4f;
}

// Built with append: g++ 12 at -O3 reports a false -Wrestrict on chains of operator+.
template <class... Parts>
std::string Cat(const Parts&... parts) {
    std::string s;
    (s.append(parts), ...);
    return s;
}

// A JSON integer that fits an int; anything else (a fraction, text, a number beyond int) is not.
bool WholeInt(const nlohmann::json& value, int& out) {
    // Unsigned values are compared in their own type first, because one beyond long long would
    // change its value in the signed reads below. 3000000000 is refused here; negative numbers
    // take the other branch.
    if (value.is_number_unsigned()) {
        if (value.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<int>::max()))
            return false;
    } else if (!value.is_number_integer() || value.get<long long>() < std::numeric_limits<int>::min() ||
               value.get<long long>() > std::numeric_limits<int>::max()) {
        return false;
    }
    out = static_cast<int>(value.get<long long>());
    return true;
}

// to_string writes six decimals, so 2.500000 is cut to 2.5. For 10.000000 the strip stops at the
// point, which keeps the zero of the ten, and the point is then dropped.
std::string Format(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

int LevelConfig::stoneCount() const {
    int n = 0;
    for (const Layer& l : layers) n += static_cast<int>(l.stones.size());
    return n;
}

// With exceptions switched off, bad JSON comes back as a discarded value. Each key is tested with
// contains before it is indexed, since indexing a missing key would insert a null in `doc` and is
// not allowed on the const references.
std::optional<LevelConfig> LevelConfig::Parse(const std::string& json, std::string& error) {
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object() || !doc.contains("layers") || !doc["layers"].is_array()) {
        error = "no \"layers\" array";
        return std::nullopt;
    }
    LevelConfig config;
    const auto& layers = doc["layers"];
    for (size_t i = 0; i < layers.size(); ++i) {
        const auto& l = layers[i];
        std::string where = Cat("layer ", std::to_string(i));
        if (!l.is_object() || !l.contains("stones") || !l["stones"].is_array()) {
            error = Cat(where, " has no \"stones\" array");
            return std::nullopt;
        }
        Layer layer;
        // The index is optional: without an integer here the layer keeps 0. Messages name a layer
        // by its place in the array, not by this value.
        if (l.contains("index") && l["index"].is_number_integer()) layer.index = l["index"].get<int>();
        for (const auto& p : l["stones"]) {
            if (!p.is_object() || !p.contains("x") || !p.contains("y") || !p["x"].is_number() ||
                !p["y"].is_number()) {
                error = Cat(where, " has a stone without numeric \"x\" and \"y\"");
                return std::nullopt;
            }
            layer.stones.push_back({p["x"].get<float>(), p["y"].get<float>()});
        }
        config.layers.push_back(std::move(layer));
    }
    // The board does not need the tuning, so a broken one is noted for TuningProblems and the
    // layout still parses.
    if (doc.contains("variant") || doc.contains("difficult")) {
        // At least one key is present here, so when one is missing the other can be named as the
        // one it should stand beside. The loop ends at the first error, which leaves a single
        // reason.
        int values[2] = {0, 0};
        const char* keys[2] = {"variant", "difficult"};
        for (int k = 0; k < 2 && config.tuningError.empty(); ++k) {
            const auto it = doc.find(keys[k]);
            if (it == doc.end()) {
                config.tuningError = Cat("\"", keys[k], "\" is missing beside \"", keys[1 - k], "\"");
            } else if (!WholeInt(*it, values[k])) {
                config.tuningError = Cat("\"", keys[k], "\" is not a whole number");
            }
        }
        // The pair is stored only when both values were read, so `tuning` and `tuningError` are
        // never both set. With neither key in the file both stay empty.
        if (config.tuningError.empty()) config.tuning = Tuning{values[0], values[1]};
    }
    return config;
}

// A broken or absent tuning returns at once, because there are no values to test. Otherwise both
// ranges are checked, so two messages can come back; a difficult of 0 is accepted.
std::vector<std::string> LevelConfig::TuningProblems() const {
    std::vector<std::string> problems;
    if (!tuningError.empty()) {
        problems.push_back(Cat("broken tuning: ", tuningError));
        return problems;
    }
    if (!tuning) {
        problems.push_back("no tuning: the layout names no \"variant\" and \"difficult\"");
        return problems;
    }
    if (tuning->variant < LevelDealer::kMinKinds || tuning->variant > LevelDealer::kMaxKinds)
        problems.push_back(Cat("variant ", std::to_string(tuning->variant), " is outside ",
                               std::to_string(LevelDealer::kMinKinds), "..", std::to_string(LevelDealer::kMaxKinds)));
    if (tuning->difficult < 0)
        problems.push_back(Cat("difficult ", std::to_string(tuning->difficult), " is negative"));
    return problems;
}

std::optional<LevelConfig> LevelConfig::ParsePlayable(const std::string& json, std::string& error, bool boardLimits) {
    std::optional<LevelConfig> config = Parse(json, error);
    if (!config) return std::nullopt;
    std::vector<std::string> problems = config->Problems(boardLimits);
    if (problems.empty()) return config;
    // Old text from the caller must go, because an empty `error` is also what marks the first
    // entry, the one without a separator. On success `error` is left untouched.
    error.clear();
    for (const std::string& p : problems) {
        if (!error.empty()) error.append("; ");
        error.append(p);
    }
    return std::nullopt;
}

std::vector<std::string> LevelConfig::Problems(bool boardLimits) const {
    std::vector<std::string> problems;
    // The bounds start inverted so that the first stone replaces them all. lowest() is needed for
    // the maxima, as min() of a float is the smallest positive value and would hide negative
    // coordinates.
    float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
    float minY = minX, maxY = maxX;
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].stones.size() > static_cast<size_t>(kMaxLayerStones))
            problems.push_back(Cat("layer ", std::to_string(i), " has ",
                                   std::to_string(layers[i].stones.size()), " stones (at most ",
                                   std::to_string(kMaxLayerStones), ")"));
        // Each position once, however many stones share it.
        std::map<std::pair<float, float>, int> seen;
        // A position enters `shared` only when its count reaches two, so three stones on one spot
        // give one message, written after the layer is counted and saying 3 times. The vector also
        // keeps the order in which the repeats were met.
        std::vector<std::pair<float, float>> shared;
        for (const Position& p : layers[i].stones) {
            std::string at = Cat("(", Format(p.x), ", ", Format(p.y), ") in layer ", std::to_string(i));
            if (!OnHalfGrid(p.x) || !OnHalfGrid(p.y))
                problems.push_back(Cat("position ", at, " is off the half-unit grid"));
            if (++seen[{p.x, p.y}] == 2) shared.emplace_back(p.x, p.y);
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        for (const auto& [x, y] : shared) {
            const int n = seen[{x, y}];
            problems.push_back(Cat("position (", Format(x), ", ", Format(y), ") in layer ", std::to_string(i),
                                   n == 2 ? " occurs twice" : Cat(" occurs ", std::to_string(n), " times")));
        }
    }
    if (layers.size() > static_cast<size_t>(kMaxLayers))
        problems.push_back(Cat("the layout has ", std::to_string(layers.size()), " layers (at most ",
                               std::to_string(kMaxLayers), ")"));
    int count = stoneCount();
    if (count > kMaxStones)
        problems.push_back(
            Cat("the layout has ", std::to_string(count), " stones (at most ", std::to_string(kMaxStones), ")"));
    // Zero is a multiple of three, so an empty layout gets this message and not the next one as
    // well.
    if (count == 0) problems.push_back("the layout has no stones");
    if (count % 3 != 0) problems.push_back(Cat(std::to_string(count), " stones is not a multiple of three"));
    if (boardLimits && count > 0) {
        // Positions are centres of stones one unit wide, so the span gains half a unit at each
        // end: centres from 0 to 8 make a board 9 wide. Without stones the bounds would still be
        // inverted, hence the test on `count`.
        float width = maxX - minX + 1, height = maxY - minY + 1;
        if (width > kMaxWidth + 1e-4f)
            problems.push_back(
                Cat("the board is ", Format(width), " units wide (at most ", std::to_string(kMaxWidth), ")"));
        if (height > kMaxHeight + 1e-4f)
            problems.push_back(Cat("the board is ", Format(height), " units high (at most ",
                                   std::to_string(kMaxHeight), ")"));
    }
    return problems;
}

}  // namespace Game
