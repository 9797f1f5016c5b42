#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace Game {

// What a remote-configuration server answers: one JSON object of string keys to values.
// Depends on nothing else, so that it can be fuzzed alone.
class RemoteConfigAnswer {
public:
    static constexpr size_t kMaxBytes = size_t{256} << 10;

    RemoteConfigAnswer() = delete;

    // The values of an object whose values are strings, numbers or booleans, each kept as text
    // (numbers as JSON writes them). False, with the reason in `error` and `values` left alone,
    // for anything else or a text over kMaxBytes.
    static bool Parse(std::string_view text, std::map<std::string, std::string>& values, std::string& error);
};

}  // namespace Game
