#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

// What the command line asked for.
struct AppOptions {
    struct Screenshot {
        int frame = 0;
        std::string path;
    };

    bool headless = false;
    bool verbose = false;  // the log's detail lines in a release build too
    int width = 0;   // 0: the back end's default
    int height = 0;
    std::optional<double> fixedDt;  // a deterministic clock when set
    std::optional<uint32_t> seed;
    std::string dataDir;
    std::string assetsDir;
    std::string inputScript;
    std::vector<Screenshot> screenshots;
    std::optional<int> frames;
    std::optional<double> seconds;
    std::optional<int> scene;
    std::string ads = "house";  // the ad network: "house" or "test"
    std::string renderer;  // "software", "accelerated", or empty for the game's own choice
    bool help = false;
    bool version = false;

    // Parses argv; on a bad option returns none and fills `error`.
    static std::optional<AppOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

}  // namespace App
