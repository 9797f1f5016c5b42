// triotiles-levels analyze: how hard every level is, measured over many seeded deals: the share
// of deals that can be won, and the win rates of a careful player-like bot without boosters and
// with one Shuffle and one Undo. Prints a table and writes a CSV and an SVG plot.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LevelsCommands.h"
#include "engine/platform/Prng.h"
#include "game/Data/LevelDataDefaults.h"
#include "board/Level/LevelConfig.h"
#include "board/Solver/SolverAnalysis.h"

namespace fs = std::filesystem;

namespace {

// The engine's generator, as every seeded tool draws.
const Game::SolverAnalysis::Streams kPrngStreams = [](uint64_t seed) -> Game::SolverAnalysis::Stream {
    return [prng = Engine::Prng(seed)]() mutable { return prng(); };
};

using LevelJob = Game::SolverAnalysis::Level;
using LevelTally = Game::SolverAnalysis::Tally;

int AnalyzeUsage() {
    std::fputs(
        "Usage: triotiles-levels analyze [DIR|FILE...] [--deals N] [--seed N] [--threads N]\n"
        "                                [--budget-nodes N] [--variant V] [--difficult D]\n"
        "                                [--assets DIR] [--csv FILE] [--svg FILE]\n"
        "  Without layouts it measures the shipped list (FactoryLevel, in play order) with each\n"
        "  level's own variant and difficult; --variant and --difficult override them all.\n"
        "  Defaults: 200 deals, seed 1, every core, 200000 nodes a deal.\n",
        stderr);
    return 2;
}

std::optional<long long> Whole(const std::string& text) {
    try {
        size_t used = 0;
        long long v = std::stoll(text, &used);
        if (used != text.size()) return std::nullopt;
        return v;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool ReadText(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

double Share(int count, int deals) { return deals ? 100.0 * count / deals : 0; }

// Both bot rates and the winnable share by level, with the target band of the curve.
std::string Plot(const std::vector<LevelJob>& jobs, const std::vector<LevelTally>& tallies, int deals) {
    const double w = 960, h = 480, left = 60, right = 20, top = 40, bottom = 50;
    const double pw = w - left - right, ph = h - top - bottom;
    const size_t n = jobs.size();
    auto X = [&](size_t i) { return left + (n > 1 ? pw * static_cast<double>(i) / static_cast<double>(n - 1) : pw / 2); };
    auto Y = [&](double percent) { return top + ph * (1 - percent / 100); };
    std::ostringstream svg;
    svg.setf(std::ios::fixed);
    svg.precision(1);
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<text x=\"" << left << "\" y=\"24\" font-size=\"16\">Difficulty by level (" << deals
        << " deals each)</text>\n";
    for (int p = 0; p <= 100; p += 10) {
        svg << "<line x1=\"" << left << "\" y1=\"" << Y(p) << "\" x2=\"" << left + pw << "\" y2=\"" << Y(p)
            << "\" stroke=\"#ddd\"/>\n<text x=\"" << left - 8 << "\" y=\"" << Y(p) + 4
            << "\" text-anchor=\"end\">" << p << "%</text>\n";
    }
    for (size_t i = 0; i < n; ++i) {
        if ((i + 1) % 5 != 0 && i != 0) continue;
        svg << "<line x1=\"" << X(i) << "\" y1=\"" << top + ph << "\" x2=\"" << X(i) << "\" y2=\"" << top + ph + 5
            << "\" stroke=\"#444\"/>\n<text x=\"" << X(i) << "\" y=\"" << top + ph + 18
            << "\" text-anchor=\"middle\">" << i + 1 << "</text>\n";
    }
    svg << "<text x=\"" << left + pw / 2 << "\" y=\"" << h - 10 << "\" text-anchor=\"middle\">level</text>\n";
    svg << "<line x1=\"" << left << "\" y1=\"" << top + ph << "\" x2=\"" << left + pw << "\" y2=\"" << top + ph
        << "\" stroke=\"#444\"/>\n<line x1=\"" << left << "\" y1=\"" << top << "\" x2=\"" << left << "\" y2=\""
        << top + ph << "\" stroke=\"#444\"/>\n";
    auto Line = [&](auto value, const char* colour, const char* dash) {
        svg << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"2\"" << dash << " points=\"";
        for (size_t i = 0; i < n; ++i) svg << X(i) << "," << Y(value(i)) << " ";
        svg << "\"/>\n";
        for (size_t i = 0; i < n; ++i)
            svg << "<circle cx=\"" << X(i) << "\" cy=\"" << Y(value(i)) << "\" r=\"2.5\" fill=\"" << colour << "\"/>\n";
    };
    Line([&](size_t i) { return Share(tallies[i].winnable, deals); }, "#999", " stroke-dasharray=\"5,4\"");
    Line([&](size_t i) { return Share(tallies[i].botBoosters, deals); }, "#2a8", "");
    Line([&](size_t i) { return Share(tallies[i].bot, deals); }, "#c33", "");
    const double lx = left + pw - 250, ly = top + ph - 70;
    svg << "<rect x=\"" << lx - 10 << "\" y=\"" << ly - 16 << "\" width=\"255\" height=\"66\" fill=\"white\" "
        << "stroke=\"#bbb\"/>\n";
    const char* labels[] = {"bot, no boosters", "bot with one Shuffle and one Undo", "winnable deals (solver)"};
    const char* colours[] = {"#c33", "#2a8", "#999"};
    for (int k = 0; k < 3; ++k)
        svg << "<line x1=\"" << lx << "\" y1=\"" << ly + 20 * k - 4 << "\" x2=\"" << lx + 24 << "\" y2=\""
            << ly + 20 * k - 4 << "\" stroke=\"" << colours[k] << "\" stroke-width=\"2\"/>\n<text x=\"" << lx + 30
            << "\" y=\"" << ly + 20 * k << "\">" << labels[k] << "</text>\n";
    svg << "</svg>\n";
    return svg.str();
}

}  // namespace

int AnalyzeCommand(const std::vector<std::string>& args) {
    std::vector<std::string> inputs;
    long long deals = 200, seed = 1, threads = 0, budget = 200000;
    std::optional<long long> variant, difficult;
    std::string assets = "assets", csvPath, svgPath;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help") return AnalyzeUsage();
        long long* number = a == "--deals"          ? &deals
                            : a == "--seed"         ? &seed
                            : a == "--threads"      ? &threads
                            : a == "--budget-nodes" ? &budget
                                                    : nullptr;
        std::optional<long long>* maybe = a == "--variant" ? &variant : a == "--difficult" ? &difficult : nullptr;
        std::string* text = a == "--assets" ? &assets : a == "--csv" ? &csvPath : a == "--svg" ? &svgPath : nullptr;
        if (number || maybe) {
            std::optional<long long> v = i + 1 < args.size() ? Whole(args[i + 1]) : std::nullopt;
            if (!v || *v < (number ? 0 : -1000) || *v > 1000000000) {
                std::fprintf(stderr, "%s needs a whole number\n", a.c_str());
                return 2;
            }
            if (number) *number = *v;
            else *maybe = v;
            ++i;
        } else if (text) {
            if (i + 1 >= args.size()) return AnalyzeUsage();
            *text = args[++i];
        } else if (a.rfind("--", 0) == 0) {
            return AnalyzeUsage();
        } else {
            inputs.push_back(a);
        }
    }
    if (deals < 1) {
        std::fputs("--deals needs 1 or more\n", stderr);
        return 2;
    }

    // The layouts, in play order.
    std::vector<std::pair<std::string, fs::path>> files;
    if (inputs.empty()) {
        std::string text;
        const fs::path list = fs::path(assets) / "ScriptableObjectSingletons" / "Game.FactoryLevel.json";
        nlohmann::json doc;
        if (ReadText(list, text)) doc = nlohmann::json::parse(text, nullptr, false);
        if (!doc.is_object() || !doc.contains("_configs") || !doc["_configs"].is_array()) {
            std::fprintf(stderr, "%s: no level list (\"_configs\") to read\n", list.string().c_str());
            return 1;
        }
        for (const auto& entry : doc["_configs"]) {
            if (!entry.is_string()) continue;
            const std::string path = entry.get<std::string>();
            files.emplace_back(path, fs::path(assets) / path);
        }
    } else {
        for (const std::string& in : inputs) {
            std::error_code ec;
            if (fs::is_directory(in, ec)) {
                std::vector<fs::path> found;
                for (const auto& e : fs::directory_iterator(in))
                    if (e.path().extension() == ".json") found.push_back(e.path());
                std::sort(found.begin(), found.end());
                for (const fs::path& p : found) files.emplace_back(p.filename().string(), p);
            } else {
                files.emplace_back(fs::path(in).filename().string(), fs::path(in));
            }
        }
    }
    std::vector<LevelJob> jobs;
    int broken = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        std::string text, error;
        std::optional<Game::LevelConfig> config;
        if (ReadText(files[i].second, text)) config = Game::LevelConfig::ParsePlayable(text, error);
        else error = "cannot be read";
        if (!config) {
            std::fprintf(stderr, "%s: %s\n", files[i].second.string().c_str(), error.c_str());
            ++broken;
            continue;
        }
        // A layout's own tuning is the source the built-in table is made from; a layout without
        // one takes the table's entry for its place in the list.
        Game::LevelData own = Game::LevelDataDefaults::For(static_cast<int>(i));
        if (config->tuning) own = Game::LevelData(config->tuning->variant, config->tuning->difficult);
        jobs.push_back({files[i].first, *config, variant ? static_cast<int>(*variant) : own.variant(),
                        difficult ? static_cast<int>(*difficult) : own.difficult()});
    }
    if (broken || jobs.empty()) {
        std::fputs(jobs.empty() ? "no layouts to analyze\n" : "broken layouts: nothing measured\n", stderr);
        return 1;
    }

    Game::SolverAnalysis::Options options;
    options.deals = static_cast<int>(deals);
    options.seed = static_cast<uint64_t>(seed);
    options.threads = static_cast<unsigned>(threads);
    options.budgetNodes = budget;
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    options.progress = [&](long long done, long long total) {
        std::fprintf(stderr, "\ranalyze: %lld/%lld deals, %.1f s", done, total, elapsed());
    };
    const unsigned cores = Game::SolverAnalysis::Threads(options);
    const std::vector<LevelTally> tallies = Game::SolverAnalysis::Run(jobs, options, kPrngStreams);
    const double seconds = elapsed();
    const long long total = static_cast<long long>(jobs.size()) * deals;
    std::fprintf(stderr, "\ranalyze: %lld/%lld deals, %.1f s on %u threads\n", total, total, seconds, cores);

    const int n = static_cast<int>(deals);
    std::printf("%-5s %-16s %7s %9s %6s %9s %8s %6s %12s\n", "level", "layout", "variant", "difficult", "stones",
                "winnable%", "unknown%", "bot%", "bot+boost%");
    std::ostringstream csv;
    csv << "level,layout,variant,difficult,stones,deals,winnable,unwinnable,unknown,winnable_share,bot_rate,"
           "bot_boosters_rate,mean_nodes,max_nodes\n";
    for (size_t i = 0; i < jobs.size(); ++i) {
        const LevelTally& t = tallies[i];
        const double meanNodes = static_cast<double>(t.nodes) / n;
        std::printf("%-5zu %-16s %7d %9d %6d %9.1f %8.1f %6.1f %12.1f\n", i + 1,
                    fs::path(jobs[i].name).filename().string().c_str(), jobs[i].variant, jobs[i].difficult,
                    jobs[i].config.stoneCount(), Share(t.winnable, n), Share(t.unknown, n), Share(t.bot, n),
                    Share(t.botBoosters, n));
        char line[512];
        std::snprintf(line, sizeof line, "%zu,%s,%d,%d,%d,%d,%d,%d,%d,%.3f,%.3f,%.3f,%.0f,%lld\n", i + 1,
                      jobs[i].name.c_str(), jobs[i].variant, jobs[i].difficult, jobs[i].config.stoneCount(), n,
                      t.winnable, t.unwinnable, t.unknown, Share(t.winnable, n) / 100,
                      Share(t.bot, n) / 100, Share(t.botBoosters, n) / 100, meanNodes, t.maxNodes);
        csv << line;
    }
    std::printf("%lld deals in %.1f s on %u threads\n", total, seconds, cores);
    if (!csvPath.empty()) {
        std::ofstream out(csvPath, std::ios::binary);
        if (!(out << csv.str())) {
            std::fprintf(stderr, "%s: cannot be written\n", csvPath.c_str());
            return 1;
        }
    }
    if (!svgPath.empty()) {
        std::ofstream out(svgPath, std::ios::binary);
        if (!(out << Plot(jobs, tallies, n))) {
            std::fprintf(stderr, "%s: cannot be written\n", svgPath.c_str());
            return 1;
        }
    }
    return 0;
}
