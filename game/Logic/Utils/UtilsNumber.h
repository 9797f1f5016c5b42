#pragma once

#include <map>
#include <string>

namespace Game {

// The game's short number format: plain digits below 10000, then units of 1000 with a suffix
// (K, M, B, T, then aa, ab, ... ba, ...), cut to at most two decimals.
class UtilsNumber {
public:
    UtilsNumber() = delete;

    static constexpr int charA = 97;
    static constexpr const char* strFormat = "{0:0.##}{1}";
    static constexpr float minValueFormat = 10000;
    static const std::map<int, std::string>& units();

    // NaN shows as "NaN" and the infinities as "Inf" and "-Inf".
    static std::string Format(float value);
    // The suffix of the power 1000^k: the table up to 4, then two letters from 'a'.
    static std::string Suffix(int k);
};

}  // namespace Game
