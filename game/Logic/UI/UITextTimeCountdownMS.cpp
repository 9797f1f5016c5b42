/*
 * Turns the remaining time into whole minutes and seconds and writes them through a small format
 * parser.
 */
#include "game/Logic/UI/UITextTimeCountdownMS.h"

#include <cmath>

namespace Game {

std::string UITextTimeCountdownMS::Apply(const std::string& format, long long first, long long second) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        const size_t close = format[i] == '{' ? format.find('}', i) : std::string::npos;
        // Text that does not open a {0 or {1 placeholder is copied as it stands, "{}" included.
        if (close == std::string::npos || close < i + 2 || (format[i + 1] != '0' && format[i + 1] != '1')) {
            out += format[i];
            continue;
        }
        const long long value = format[i + 1] == '0' ? first : second;
        size_t width = 0;
        // The width is the number of characters after the colon: "{1:00}" gives 2, so 5 becomes
        // 05.
        if (format[i + 2] == ':') width = close - (i + 3);
        std::string digits = std::to_string(value < 0 ? -value : value);
        if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
        out += (value < 0 ? "-" : "") + digits;
        i = close;
    }
    return out;
}

void UITextTimeCountdownMS::UpdateTimeDisplay(float timeToDisplay) {
    Engine::Text* label = text();
    if (!label) return;
    // Rounded before the split, so 59.5 s becomes 60 and reads 01:00, never 00:60.
    const auto seconds = static_cast<long long>(std::ceil(std::max(0.0f, timeToDisplay)));
    label->text(Apply(_textFormat.empty() ? s_format : _textFormat, seconds / 60, seconds % 60));
}

}  // namespace Game
