/*
 * Turns the credits text into display lines, with a notice in place of a missing text and the
 * version at the end.
 */
#include "game/Logic/UI/Credits.h"

#include <optional>
#include <sstream>

#include "engine/assets/Resources.h"
#include "engine/platform/Application.h"

namespace Game {

std::vector<std::string> Credits::Lines(const std::string* credits, const std::string& version) {
    std::vector<std::string> lines;
    if (credits) {
        std::istringstream in(*credits);
        for (std::string line; std::getline(in, line);) {
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
            lines.push_back(line);
        }
    } else {
        lines.push_back(std::string("The credits file (") + kAsset + ") is missing.");
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    // Added after the trailing blanks are dropped, so exactly one gap stands before the version,
    // or a lone blank line when the text is empty.
    lines.push_back("");
    lines.push_back("Version " + version);
    return lines;
}

std::vector<std::string> Credits::Lines() {
    const std::optional<std::string> credits = Engine::Resources::LoadText(kAsset);
    // The pointer reaches into the local optional, which outlives the call; the lines are copies.
    return Lines(credits ? &*credits : nullptr, Engine::Application::version());
}

}  // namespace Game
