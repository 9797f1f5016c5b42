#pragma once

#include <string>
#include <vector>

namespace Game {

// The attributions shown under Credits: the shipped credits text (assets/credits.txt), a line
// each, then the version. A missing file shows a line saying so (the installed documentation
// still names every author).
class Credits {
public:
    static constexpr const char* kAsset = "credits.txt";

    Credits() = delete;
    // The lines to show, from the file's content (none: missing) and the version; blank lines are
    // kept as gaps, trailing ones dropped.
    static std::vector<std::string> Lines(const std::string* credits, const std::string& version);
    // The same from the shipped file and this build's version.
    static std::vector<std::string> Lines();
};

}  // namespace Game
