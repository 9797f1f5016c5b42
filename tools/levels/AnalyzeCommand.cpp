// triotiles-levels analyze: how hard every level is, measured over many seeded deals dealt as the
// game deals them (its re-deal switch included): the share of deals that can be won, the win
// rates of the careful bot that sees every kind (without boosters and with one Shuffle and one
// Undo) and of the player-like bot, and the traps along a careful path. Prints a table and
// writes a CSV and an SVG plot.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LevelsCommands.h"
#include "ShippedLevels.h"
#include "engine/platform/Prng.h"
#include "game/Data/LevelDataDefaults.h"
#include "board/Level/LevelConfig.h"
#include "board/Solver/SolverAnalysis.h"

namespace fs = std::filesystem;

namespace {

// The engine's generator, as every seeded tool draws.
const Game::SolverAnalysis::Streams kPrngStreams = [](uint64_t seed) -> Game::SolverAnalysis::Stream {
    // The generator is captured by value, so each stream owns its own. The lambda must be mutable
    // because every draw advances that captured state.
    return [prng = Engine::Prng(seed)]() mutable { return prng(); };
};

using LevelJob = Game::SolverAnalysis::Level;
using LevelTally = Game::SolverAnalysis::Tally;

// Returns the exit code for a misused command line, so callers can return the call itself. --help
// takes this path too and therefore also ends with 2 and prints to stderr, while layouts, tunings
// or outputs that fail end with 1.
int AnalyzeUsage() {
    std::fputs(
        "Usage: triotiles-levels analyze [LEVELS|DIR|FILE...] [--deals N] [--seed N] [--threads N]\n"
        "                                [--budget-nodes N] [--slip PERCENT] [--no-traps]\n"
        "                                [--trap-deals N] [--trap-budget N]\n"
        "                                [--variant V] [--difficult D] [--tuning CSV]\n"
        "                                [--assets DIR] [--csv FILE] [--svg FILE]\n"
        "  Without arguments it measures every shipped level (FactoryLevel, in play order) with\n"
        "  its own variant and difficult. LEVELS are level numbers or ranges (12, 1-20); a layout\n"
        "  file is tuned as the level that ships it, and one no level ships needs --variant and\n"
        "  --difficult, which override every level's own. --tuning names a CSV of\n"
        "  \"level,variant,difficult\" lines to try in place of those levels' own.\n"
        "  Deals are dealt as the game deals them, with the re-deal switch of FactoryConfig.\n"
        "  Traps are counted on the first --trap-deals deals of each level (default 200; 0 for all), each\n"
        "  question within --trap-budget nodes (default 20000).\n"
        "  Defaults: 1000 deals, seed 1, every core, 200000 nodes a deal, 5 % slips.\n",
        stderr);
    return 2;
}

// Reads the game's re-deal switch, as shipped, from FactoryConfig; off when it is not there.
void RedealSwitch(const std::string& assets, Game::SolverAnalysis::Options& options) {
    std::ifstream in(fs::path(assets) / "ScriptableObjectSingletons" / "Game.FactoryConfig.json", std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    // With exceptions turned off, a missing file (empty text) or malformed JSON gives a discarded
    // value. That is not an object, so the function returns with the options untouched.
    const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (!doc.is_object()) return;
    const bool on = doc.value("_levelDealWinnable", false);
    options.redealNodes = doc.value("_levelDealWinnableNodes", 4000);
    // Zero tries stands for a switch that is off, and the closing summary line reads it that way.
    // A negative count in the file is raised to 0 and so means off as well; a switch that is on
    // without a count gets 3.
    options.redealTries = on ? std::max(doc.value("_levelDealWinnableTries", 3), 0) : 0;
}

// Parses the whole text or nothing. stoll stops at the first character it can't use, so "12x"
// reads 2 characters of 3 and is refused; text without digits and values beyond long long throw,
// which also ends as nullopt.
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

// Returns false only when the file can't be opened, and then leaves `out` as it was. An empty file
// counts as read and gives an empty string.
bool ReadText(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

// A percentage from 0 to 100: 250 of 1000 deals give 25. The CSV divides it by 100 again to store
// fractions.
double Share(int count, int deals) { return deals ? 100.0 * count / deals : 0; }

// Traps met per winnable deal along the careful path.
double TrapsPerDeal(const LevelTally& t) {
    // Divides by the tally's own trapDeals and not by the number of deals played, as traps may be
    // counted on fewer deals: 300 traps over 200 trap deals are 1.5. Without trap deals the result
    // is 0.
    return t.trapDeals ? static_cast<double>(t.traps) / t.trapDeals : 0;
}

// The share of the taps offered on the careful path, while the game could be won, that lose it.
double LosingShare(const LevelTally& t) {
    // A fraction from 0 to 1, unlike Share: the table multiplies it by 100 and the CSV stores it
    // as it is.
    return t.offeredTaps ? static_cast<double>(t.losingTaps) / static_cast<double>(t.offeredTaps) : 0;
}

// The bots' win rates and the winnable share by level on the left axis, the traps per deal on the
// right one.
std::string Plot(const std::vector<LevelJob>& jobs, const std::vector<int>& numbers,
                 const std::vector<LevelTally>& tallies, int deals, bool traps) {
    const double w = 1200, h = 540, left = 60, right = traps ? 60 : 20, top = 40, bottom = 50;
    const double pw = w - left - right, ph = h - top - bottom;
    const size_t n = jobs.size();
    double trapTop = 5;
    // The right axis ends at the largest value rounded up to a multiple of 5: 7.2 traps give
    // ceil(1.44) * 5 = 10. Starting from 5 keeps the top above zero, since the trap curve is
    // divided by it.
    for (const LevelTally& t : tallies) trapTop = std::max(trapTop, std::ceil(TrapsPerDeal(t) / 5) * 5);
    // Spreads the levels from edge to edge, so n levels make n - 1 gaps. A single level goes to
    // the middle, which also avoids dividing by zero.
    auto X = [&](size_t i) { return left + (n > 1 ? pw * static_cast<double>(i) / static_cast<double>(n - 1) : pw / 2); };
    // SVG's y grows downwards, hence the 1 - percent / 100: 100 % lands at y = 40, and 0 % at y =
    // 490 on the bottom axis.
    auto Y = [&](double percent) { return top + ph * (1 - percent / 100); };
    std::ostringstream svg;
    svg.setf(std::ios::fixed);
    svg.precision(1);
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<text x=\"" << left << "\" y=\"24\" font-size=\"16\">Difficulty by level (" << deals
        << " deals each)</text>\n";
    // Both axes share these grid lines. With trapTop at 10, the 30 % line carries the label 3.0 on
    // the right.
    for (int p = 0; p <= 100; p += 10) {
        svg << "<line x1=\"" << left << "\" y1=\"" << Y(p) << "\" x2=\"" << left + pw << "\" y2=\"" << Y(p)
            << "\" stroke=\"#ddd\"/>\n<text x=\"" << left - 8 << "\" y=\"" << Y(p) + 4
            << "\" text-anchor=\"end\">" << p << "%</text>\n";
        if (traps)
            svg << "<text x=\"" << left + pw + 8 << "\" y=\"" << Y(p) + 4 << "\" fill=\"#d80\">"
                << trapTop * p / 100 << "</text>\n";
    }
    const size_t every = n > 60 ? 10 : 5;
    for (size_t i = 0; i < n; ++i) {
        // Ticks follow the position in the list and not the level number: the first entry, then
        // each 5th, or each 10th beyond 60 entries. A hundred levels get ticks at positions 1, 10,
        // 20 and so on.
        if ((i + 1) % every != 0 && i != 0) continue;
        const int label = numbers[i] > 0 ? numbers[i] : static_cast<int>(i) + 1;
        svg << "<line x1=\"" << X(i) << "\" y1=\"" << top + ph << "\" x2=\"" << X(i) << "\" y2=\"" << top + ph + 5
            << "\" stroke=\"#444\"/>\n<text x=\"" << X(i) << "\" y=\"" << top + ph + 18
            << "\" text-anchor=\"middle\">" << label << "</text>\n";
    }
    svg << "<text x=\"" << left + pw / 2 << "\" y=\"" << h - 10 << "\" text-anchor=\"middle\">level</text>\n";
    if (traps)
        svg << "<text x=\"" << w - 12 << "\" y=\"" << top + ph / 2 << "\" fill=\"#d80\" text-anchor=\"middle\" "
            << "transform=\"rotate(90 " << w - 12 << " " << top + ph / 2 << ")\">traps per deal</text>\n";
    svg << "<line x1=\"" << left << "\" y1=\"" << top + ph << "\" x2=\"" << left + pw << "\" y2=\"" << top + ph
        << "\" stroke=\"#444\"/>\n<line x1=\"" << left << "\" y1=\"" << top << "\" x2=\"" << left << "\" y2=\""
        << top + ph << "\" stroke=\"#444\"/>\n";
    // Draws one curve; `value` maps an index to a percentage of the left axis. `dash` is either
    // empty or a complete attribute with its leading space, because it is pasted straight after a
    // closing quote.
    auto Line = [&](auto value, const char* colour, const char* dash, double width) {
        svg << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"" << width << "\"" << dash
            << " points=\"";
        for (size_t i = 0; i < n; ++i) svg << X(i) << "," << Y(value(i)) << " ";
        svg << "\"/>\n";
        // Beyond 80 levels the dots are dropped and the line stands alone.
        if (n <= 80)
            for (size_t i = 0; i < n; ++i)
                svg << "<circle cx=\"" << X(i) << "\" cy=\"" << Y(value(i)) << "\" r=\"2.5\" fill=\"" << colour
                    << "\"/>\n";
    };
    // The label, colour and dash are used twice, for the curve and for its legend entry. The value
    // is a std::function because each lambda has a type of its own; the lambdas capture locals by
    // reference, so a Curve must not outlive this call.
    struct Curve {
        const char* label;
        const char* colour;
        const char* dash;
        double width;
        std::function<double(size_t)> value;
    };
    std::vector<Curve> curves = {
        {"winnable deals (solver)", "#999", " stroke-dasharray=\"5,4\"", 1.5,
         [&](size_t i) { return Share(tallies[i].winnable, deals); }},
        {"bot that sees every kind, one Shuffle and one Undo", "#2a8", "", 1.5,
         [&](size_t i) { return Share(tallies[i].botBoosters, deals); }},
        {"bot that sees every kind, no boosters", "#36c", "", 1.5,
         [&](size_t i) { return Share(tallies[i].bot, deals); }},
        {"player-like bot (sees what a player sees, slips)", "#c33", "", 2.5,
         [&](size_t i) { return Share(tallies[i].player, deals); }},
    };
    // The trap curve goes through the same Y as the others, so it is rescaled to a percentage of
    // trapTop: 2.5 traps with a top of 10 become 25, level with 2.5 on the right axis.
    if (traps)
        curves.push_back({"traps per deal (right axis)", "#d80", " stroke-dasharray=\"2,3\"", 1.5,
                          [&](size_t i) { return 100 * TrapsPerDeal(tallies[i]) / trapTop; }});
    for (const Curve& c : curves) Line(c.value, c.colour, c.dash, c.width);
    // The legend grows by 20 units a curve and is anchored at the bottom left. Its lower edge
    // stays 12 units above the axis with four curves (88 high) or five (108 high).
    const double boxWidth = 330, boxHeight = 20.0 * static_cast<double>(curves.size()) + 8;
    const double lx = left + 14, ly = top + ph - boxHeight + 4;
    svg << "<rect x=\"" << lx - 10 << "\" y=\"" << ly - 16 << "\" width=\"" << boxWidth << "\" height=\""
        << boxHeight << "\" fill=\"white\" stroke=\"#bbb\"/>\n";
    for (size_t k = 0; k < curves.size(); ++k)
        svg << "<line x1=\"" << lx << "\" y1=\"" << ly + 20.0 * k - 4 << "\" x2=\"" << lx + 24 << "\" y2=\""
            << ly + 20.0 * k - 4 << "\" stroke=\"" << curves[k].colour << "\" stroke-width=\"2\"" << curves[k].dash
            << "/>\n<text x=\"" << lx + 30 << "\" y=\"" << ly + 20.0 * k << "\">" << curves[k].label << "</text>\n";
    svg << "</svg>\n";
    return svg.str();
}

}  // namespace

// Works in stages: parse the options, resolve the inputs to layout files, read the tunings to try,
// build one job per layout, run them all, then print and write the results. Bad options, layouts
// and tunings stop it before the measuring starts. Returns 0 when done, 2 for a bad command line
// and 1 for other failures it reports.
int AnalyzeCommand(const std::vector<std::string>& args) {
    std::vector<std::string> inputs;
    long long deals = 1000, seed = 1, threads = 0, budget = 200000, trapDeals = 200, trapBudget = 20000;
    std::optional<long long> variant, difficult;
    double slip = 5;
    bool traps = true;
    std::string assets = "assets", csvPath, svgPath, tuningPath;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help") return AnalyzeUsage();
        if (a == "--no-traps") {
            traps = false;
            continue;
        }
        if (a == "--slip") {
            std::optional<double> v;
            try {
                size_t used = 0;
                // When --slip is the last argument, nothing is parsed and v stays empty, which the
                // check below reports like a malformed number.
                if (i + 1 < args.size()) v = std::stod(args[i + 1], &used);
                if (v && used != args[i + 1].size()) v.reset();
            } catch (const std::exception&) {
                v.reset();
            }
            // Written as a negated range so that NaN, which stod accepts as "nan", is refused too:
            // every comparison with it is false.
            if (!v || !(*v >= 0 && *v <= 100)) {
                std::fputs("--slip needs a percentage from 0 to 100\n", stderr);
                return 2;
            }
            slip = *v;
            ++i;
            continue;
        }
        // At most one of these three pointers is set, since each option name appears in a single
        // chain. The shared code below then parses the argument and stores it through that
        // pointer.
        long long* number = a == "--deals"          ? &deals
                            : a == "--seed"         ? &seed
                            : a == "--threads"      ? &threads
                            : a == "--budget-nodes" ? &budget
                            : a == "--trap-deals"   ? &trapDeals
                            : a == "--trap-budget"  ? &trapBudget
                                                    : nullptr;
        std::optional<long long>* maybe = a == "--variant" ? &variant : a == "--difficult" ? &difficult : nullptr;
        std::string* text = a == "--assets"   ? &assets
                            : a == "--csv"    ? &csvPath
                            : a == "--svg"    ? &svgPath
                            : a == "--tuning" ? &tuningPath
                                              : nullptr;
        if (number || maybe) {
            std::optional<long long> v = i + 1 < args.size() ? Whole(args[i + 1]) : std::nullopt;
            // Plain numbers start at 0, while --variant and --difficult may go down to -1000. The
            // upper limit of 1000000000 keeps the later casts to int in range.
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
            // Only unknown words that begin with two dashes are refused here; one with a single
            // dash is taken as an input.
            return AnalyzeUsage();
        } else {
            inputs.push_back(a);
        }
    }
    // The parser lets 0 through, but the mean node count further down divides by the number of
    // deals.
    if (deals < 1) {
        std::fputs("--deals needs 1 or more\n", stderr);
        return 2;
    }

    ShippedLevels shipped;
    std::string listError;
    // A list that fails to load is not an error yet. Layout files can still be measured with
    // --variant and --difficult, so only the branches that need the list report it.
    const bool listed = shipped.Load(assets, listError);
    // The layouts, in play order, each with the level that ships it (or none).
    struct Input {
        std::string name;
        fs::path file;
        // Null when no level ships the layout. The pointer is borrowed from the level list, so
        // `shipped` must stay alive and unchanged while `files` is in use.
        const ShippedLevel* level;
    };
    std::vector<Input> files;
    auto addFile = [&](const fs::path& file, const std::string& name) {
        // A file that a level ships takes that level's path as its name, whatever name the caller
        // passed, and gains that level's tuning.
        const ShippedLevel* level = listed ? shipped.Shipping(file) : nullptr;
        files.push_back({level ? level->path : name, file, level});
    };
    if (inputs.empty()) {
        if (!listed) {
            std::fprintf(stderr, "%s\n", listError.c_str());
            return 1;
        }
        for (const ShippedLevel& level : shipped.levels()) files.push_back({level.path, level.file, &level});
    } else {
        for (const std::string& in : inputs) {
            std::error_code ec;
            const auto numbers = LevelNumbers(in);
            // A file or directory that exists wins over a level number, so something on disk
            // called "12" is opened instead of level 12.
            if (numbers && !fs::exists(in, ec)) {
                if (!listed) {
                    std::fprintf(stderr, "%s\n", listError.c_str());
                    return 1;
                }
                // Both ends of the range are included. One number without a level ends the whole
                // run instead of being skipped.
                for (int n = numbers->first; n <= numbers->second; ++n) {
                    const ShippedLevel* level = shipped.Number(n);
                    if (!level) {
                        std::fprintf(stderr, "there is no level %d (the game ships %zu)\n", n,
                                     shipped.levels().size());
                        return 1;
                    }
                    files.push_back({level->path, level->file, level});
                }
            } else if (fs::is_directory(in, ec)) {
                std::vector<fs::path> found;
                for (const auto& e : fs::directory_iterator(in))
                    if (e.path().extension() == ".json") found.push_back(e.path());
                // Directory iteration has no defined order, so sorting keeps the output
                // repeatable. The order is that of the path text, not numeric: "10.json" comes
                // before "2.json".
                std::sort(found.begin(), found.end());
                for (const fs::path& p : found) addFile(p, p.filename().string());
            } else {
                // A path that doesn't exist ends up here as well and is reported when the jobs are
                // built.
                addFile(fs::path(in), fs::path(in).filename().string());
            }
        }
    }
    // Tunings to try in place of levels' own: "level,variant,difficult" lines.
    std::map<int, std::pair<int, int>> tried;
    if (!tuningPath.empty()) {
        std::string text;
        if (!ReadText(tuningPath, text)) {
            std::fprintf(stderr, "%s: cannot be read\n", tuningPath.c_str());
            return 1;
        }
        std::istringstream lines(text);
        std::string line;
        // The counter advances on skipped lines too, so the row in an error message is the line's
        // number in the file.
        for (int row = 1; std::getline(lines, line); ++row) {
            int level = 0, v = 0, d = 0;
            char tail = 0;
            if (line.empty() || line.rfind("level", 0) == 0) continue;
            // The fourth field catches whatever follows the third number. "12,3,5" gives 3 fields
            // and passes; "12,3,5," and a line ending in a carriage return give 4 and pass as
            // well, so further columns and CRLF files work; "12,3,5x" is refused.
            if (std::sscanf(line.c_str(), "%d,%d,%d%c", &level, &v, &d, &tail) < 3 || (tail && tail != ',' &&
                                                                                        tail != '\r')) {
                std::fprintf(stderr, "%s:%d: not \"level,variant,difficult\"\n", tuningPath.c_str(), row);
                return 1;
            }
            // When a level is listed twice, the later line wins.
            tried[level] = {v, d};
        }
    }
    std::vector<LevelJob> jobs;
    std::vector<int> numbers;
    int broken = 0, untuned = 0;
    for (const Input& input : files) {
        // Both options are needed, as either one alone would leave the other value without a
        // source. The loop goes on after a failure so that one run names every bad layout.
        if (!input.level && !(variant && difficult)) {
            std::fprintf(stderr, "%s: no shipped level has this layout, so it has no tuning of its own\n",
                         input.file.string().c_str());
            ++untuned;
            continue;
        }
        std::string text, error;
        std::optional<Game::LevelConfig> config;
        // `config` stays empty both when the file can't be read and when its text isn't playable;
        // `error` then holds the reason.
        if (ReadText(input.file, text)) config = Game::LevelConfig::ParsePlayable(text, error);
        else error = "cannot be read";
        if (!config) {
            std::fprintf(stderr, "%s: %s\n", input.file.string().c_str(), error.c_str());
            ++broken;
            continue;
        }
        int ownVariant = input.level ? input.level->variant : 0;
        int ownDifficult = input.level ? input.level->difficult : 0;
        // The command line outranks the --tuning file, which outranks the level's own values. If
        // level 12 ships with 3 and 5, the file says 12,4,6 and --variant is 7, the job gets
        // variant 7 and difficult 6. Layouts no level ships never look in the file.
        if (auto it = input.level ? tried.find(input.level->number) : tried.end(); it != tried.end()) {
            ownVariant = it->second.first;
            ownDifficult = it->second.second;
        }
        jobs.push_back({input.name, *config, variant ? static_cast<int>(*variant) : ownVariant,
                        difficult ? static_cast<int>(*difficult) : ownDifficult,
                        input.level ? input.level->number : 0});
        // Pushed together with the job, so index i means the same layout in `jobs` and `numbers`,
        // and in `tallies` after the run. 0 marks a layout without a level number.
        numbers.push_back(input.level ? input.level->number : 0);
    }
    if (untuned) {
        std::fputs("give --variant and --difficult to measure layouts no level ships\n", stderr);
        return 1;
    }
    // One broken layout cancels the run, so a table never silently lacks a level that was asked
    // for.
    if (broken || jobs.empty()) {
        std::fputs(jobs.empty() ? "no layouts to analyze\n" : "broken layouts: nothing measured\n", stderr);
        return 1;
    }

    Game::SolverAnalysis::Options options;
    options.deals = static_cast<int>(deals);
    options.seed = static_cast<uint64_t>(seed);
    options.threads = static_cast<unsigned>(threads);
    options.budgetNodes = budget;
    // The option is a percentage and the solver's rate a fraction: 5 becomes 0.05.
    options.slipRate = slip / 100;
    options.traps = traps;
    options.trapDeals = static_cast<int>(trapDeals);
    options.trapBudgetNodes = trapBudget;
    // Has to come before Run, which is handed these options.
    RedealSwitch(assets, options);
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    // The carriage return redraws a single line, and stderr keeps it out of the table on stdout.
    // The time left assumes a steady pace: 10 s for 250 of 1000 deals gives 10 * 750 / 250 = 30 s.
    // At 0 deals there is no pace to divide by, so the estimate is left out.
    options.progress = [&](long long done, long long total) {
        const double t = elapsed();
        std::fprintf(stderr, "\ranalyze: %lld/%lld deals (%.0f %%), %.0f s", done, total,
                     total ? 100.0 * static_cast<double>(done) / static_cast<double>(total) : 100.0, t);
        if (done > 0 && done < total)
            std::fprintf(stderr, ", about %.0f s to go  ",
                         t * static_cast<double>(total - done) / static_cast<double>(done));
    };
    const unsigned cores = Game::SolverAnalysis::Threads(options);
    const std::vector<LevelTally> tallies = Game::SolverAnalysis::Run(jobs, options, kPrngStreams);
    const double seconds = elapsed();
    const long long total = static_cast<long long>(jobs.size()) * deals;
    // The empty string padded to 30 columns overwrites what a longer progress line left behind,
    // such as its time estimate.
    std::fprintf(stderr, "\ranalyze: %lld/%lld deals, %.1f s on %u threads%30s\n", total, total, seconds, cores, "");

    const int n = static_cast<int>(deals);
    std::printf("%-5s %-16s %7s %9s %6s %9s %8s %6s %10s %8s %6s %8s\n", "level", "layout", "variant", "difficult",
                "stones", "winnable%", "unknown%", "bot%", "bot+boost%", "player%", "traps", "losing%");
    std::ostringstream csv;
    csv << "level,layout,variant,difficult,stones,deals,winnable,unwinnable,unknown,winnable_share,bot_rate,"
           "bot_boosters_rate,player_rate,traps_per_deal,losing_tap_share,mean_nodes,max_nodes\n";
    for (size_t i = 0; i < jobs.size(); ++i) {
        const LevelTally& t = tallies[i];
        const double meanNodes = static_cast<double>(t.nodes) / n;
        // Falls back to the position in the list when there is no level number, by the same rule
        // as the plot's ticks, so table, CSV and plot agree.
        const int label = numbers[i] > 0 ? numbers[i] : static_cast<int>(i) + 1;
        std::printf("%-5d %-16s %7d %9d %6d %9.1f %8.1f %6.1f %10.1f %8.1f %6.2f %8.1f\n", label,
                    fs::path(jobs[i].name).filename().string().c_str(), jobs[i].variant, jobs[i].difficult,
                    jobs[i].config.stoneCount(), Share(t.winnable, n), Share(t.unknown, n), Share(t.bot, n),
                    Share(t.botBoosters, n), Share(t.player, n), TrapsPerDeal(t), 100 * LosingShare(t));
        char line[512];
        // Rates are stored here as fractions, where the table shows percentages: 250 wins in 1000
        // deals are 0.250 here and 25.0 there.
        std::snprintf(line, sizeof line, "%d,%s,%d,%d,%d,%d,%d,%d,%d,%.3f,%.3f,%.3f,%.3f,%.2f,%.4f,%.0f,%lld\n",
                      label, jobs[i].name.c_str(), jobs[i].variant, jobs[i].difficult, jobs[i].config.stoneCount(), n,
                      t.winnable, t.unwinnable, t.unknown, Share(t.winnable, n) / 100, Share(t.bot, n) / 100,
                      Share(t.botBoosters, n) / 100, Share(t.player, n) / 100, TrapsPerDeal(t), LosingShare(t),
                      meanNodes, t.maxNodes);
        csv << line;
    }
    // The text built for the re-deal part is a temporary that lives until the end of this full
    // statement, so its c_str() is valid for the printf. Storing that pointer in a variable first
    // would leave it dangling.
    std::printf("%lld deals in %.1f s on %u threads; player-like bot slips %.1f %% of its taps; re-deal %s\n", total,
                seconds, cores, slip,
                options.redealTries > 0 ? ("on (" + std::to_string(options.redealTries) + " tries, " +
                                           std::to_string(options.redealNodes) + " nodes)")
                                              .c_str()
                                        : "off");
    if (!csvPath.empty()) {
        std::ofstream out(csvPath, std::ios::binary);
        // Inserting into a stream that failed to open fails too, so this one test also covers a
        // path that can't be created.
        if (!(out << csv.str())) {
            std::fprintf(stderr, "%s: cannot be written\n", csvPath.c_str());
            return 1;
        }
    }
    if (!svgPath.empty()) {
        std::ofstream out(svgPath, std::ios::binary);
        // The plot comes after the CSV, so a failure here leaves the table printed and any
        // requested CSV in place.
        if (!(out << Plot(jobs, numbers, tallies, n, traps))) {
            std::fprintf(stderr, "%s: cannot be written\n", svgPath.c_str());
            return 1;
        }
    }
    return 0;
}
