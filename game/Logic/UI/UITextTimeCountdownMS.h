#pragma once

#include <string>

#include "game/Logic/UI/UITextTimeCountdown.h"

namespace Game {

// The countdown as minutes and seconds, the seconds rounded up: 75.2 s reads 01:16.
class UITextTimeCountdownMS : public UITextTimeCountdown {
public:
    static constexpr const char* s_format = "{0:00}:{1:00}";

    void textFormat(std::string value) { _textFormat = std::move(value); }

    // `format` with {0} and {1} (optionally zero-padded as {0:00}) replaced by the two numbers.
    static std::string Apply(const std::string& format, long long first, long long second);

protected:
    void UpdateTimeDisplay(float timeToDisplay) override;

private:
    std::string _textFormat;
};

}  // namespace Game
