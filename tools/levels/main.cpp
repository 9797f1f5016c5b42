// triotiles-levels: checks level layouts and prints built boards.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/Logic/Level/LevelConfig.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
    std::fputs(
        "Usage:\n"
        "  triotiles-levels check DIR|FILE...   validate layouts; exits 1 if any is broken\n",
        stderr);
    return 2;
}

bool ReadFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

int Check(const std::vector<std::string>& args) {
    std::vector<fs::path> files;
    for (const std::string& a : args) {
        std::error_code ec;
        if (fs::is_directory(a, ec)) {
            for (const auto& entry : fs::directory_iterator(a))
                if (entry.path().extension() == ".json") files.push_back(entry.path());
        } else {
            files.emplace_back(a);
        }
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fputs("no layouts to check\n", stderr);
        return 1;
    }
    int broken = 0;
    for (const fs::path& file : files) {
        std::string text, error;
        std::vector<std::string> problems;
        if (!ReadFile(file, text)) {
            problems.push_back("cannot be read");
        } else if (auto config = Game::LevelConfig::Parse(text, error)) {
            problems = config->Problems(/*boardLimits=*/true);
        } else {
            problems.push_back(error);
        }
        for (const std::string& p : problems) std::printf("%s: %s\n", file.string().c_str(), p.c_str());
        if (!problems.empty()) ++broken;
    }
    std::printf("%zu layouts checked, %d broken\n", files.size(), broken);
    return broken ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    std::string command = args.front();
    args.erase(args.begin());
    if (command == "check" && !args.empty()) return Check(args);
    return Usage();
}
