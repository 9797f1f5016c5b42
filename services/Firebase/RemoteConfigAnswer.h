#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Game {

// What a remote-configuration server answers: one JSON object of string keys to values.
// Depends on nothing else, so that it can be fuzzed alone.
class RemoteConfigAnswer {
public:
    static constexpr size_t kMaxBytes = size_t{256} << 10;

    RemoteConfigAnswer() = delete;

    // Keys whose value is no plain value (null, a list, an object), with the JSON type's name.
    using Ignored = std::vector<std::pair<std::string, std::string>>;

    // The values of an object: strings, numbers and booleans, each kept as text (numbers as JSON
    // writes them); keys with any other value are left out, named in `ignored` when given. False,
    // with the reason in `error` and `values` left alone, for a text that is no JSON object or is
    // over kMaxBytes.
    static bool Parse(std::string_view text, std::map<std::string, std::string>& values, std::string& error,
                      Ignored* ignored = nullptr);
};

}  // namespace Game
