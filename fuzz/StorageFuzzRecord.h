/*
 * Defines the record type that the storage fuzz target and its seed writer share, so the seeds
 * have the layout the target loads. Each struct passes its members by name and reference to a
 * visitor through a Fields template, so one list can serve both writing and reading.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace StorageFuzz {

// Shaped like the game's records: values wrapped in a one-field record, a list of small
// records, and a bit of every other field kind, so that mutations reach every read path.
enum class Mode : std::int32_t { Off = 0, Easy = 1, Hard = 2 };

struct Value {
    std::int32_t _value = 0;
    template <class A>
    void Fields(A& a) {
        a("_value", _value);
    }
};

struct LevelData {
    Value variant;
    Value difficult;
    template <class A>
    void Fields(A& a) {
        a("variant", variant);
        a("difficult", difficult);
    }
};

// Contains a vector of its own type, so the data decides how deep a visitor has to recurse.
struct Node {
    std::string name;
    std::vector<Node> children;
    template <class A>
    void Fields(A& a) {
        a("name", name);
        a("children", children);
    }
};

struct Record {
    Value index;
    std::vector<LevelData> levels;
    std::int64_t configVersion = 0;
    std::string playerName;
    bool vibration = true;
    float soundVolume = 1;
    double ratio = 0;
    Mode mode = Mode::Off;
    std::vector<std::string> tags;
    // Elements of vector<bool> are proxies, not bool objects, so a visitor cannot bind a bool& to
    // them.
    std::vector<bool> unlocked;
    std::vector<std::vector<std::int32_t>> grid;
    std::map<std::string, std::string> config;
    // Null is a state of its own, distinct from a LevelData full of zeros.
    std::unique_ptr<LevelData> extra;
    std::optional<std::int64_t> stamp;
    Node tree;

    // A member without a line here is invisible to the visitor, so a new member needs one too.
    template <class A>
    void Fields(A& a) {
        a("index", index);
        a("levels", levels);
        a("configVersion", configVersion);
        a("playerName", playerName);
        a("vibration", vibration);
        a("soundVolume", soundVolume);
        a("ratio", ratio);
        a("mode", mode);
        a("tags", tags);
        a("unlocked", unlocked);
        a("grid", grid);
        a("config", config);
        a("extra", extra);
        a("stamp", stamp);
        a("tree", tree);
    }
};

}  // namespace StorageFuzz
