#include "game/Logic/Utils/UtilsNumber.h"

#include <cmath>
#include <cstdio>

namespace Game {

const std::map<int, std::string>& UtilsNumber::units() {
    static const std::map<int, std::string> s_units{{0, ""}, {1, "K"}, {2, "M"}, {3, "B"}, {4, "T"}};
    return s_units;
}

std::string UtilsNumber::Suffix(int k) {
    if (auto it = units().find(k); it != units().end()) return it->second;
    if (k < 0) return "";
    const int n = k - 5;
    return {static_cast<char>(charA + n / 26), static_cast<char>(charA + n % 26)};
}

std::string UtilsNumber::Format(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Inf" : "-Inf";
    char buffer[64];
    if (value < minValueFormat) {
        // nearbyint honours the default rounding mode, ties to even; "+ 0.0" turns -0 into 0.
        const double rounded = std::nearbyint(static_cast<double>(value)) + 0.0;
        std::snprintf(buffer, sizeof buffer, "%.0f", rounded);
        return buffer;
    }
    // Found by comparison rather than a logarithm, which lands just under an exact power.
    const double v = value;
    int k = 1;
    double power = 1000;
    while (v >= power * 1000) {
        power *= 1000;
        ++k;
    }
    // Multiplied before dividing, so whole numbers cut exactly (10010 gives 10.01, not 10).
    const double scaled = std::floor(v * 100 / power) / 100;
    std::snprintf(buffer, sizeof buffer, "%.2f", scaled);
    std::string digits = buffer;
    while (digits.back() == '0') digits.pop_back();
    if (digits.back() == '.') digits.pop_back();
    return digits + Suffix(k);
}

}  // namespace Game
