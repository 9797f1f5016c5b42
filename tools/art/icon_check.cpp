// Tells whether the icons of each tile set can be told apart at a glance, by viewers with normal
// colour vision and by those with protanopia, deuteranopia or tritanopia: for every pair of icons
// in a set, the distance of their mean colours as each vision sees them (CIELAB, delta E 1976)
// and the overlap of their silhouettes (intersection over union of the alpha masks). A pair
// passes under a vision when the colours are far apart or the shapes clearly differ.
//
//   triotiles-icons check ASSETS_DIR          every set of Game.FactorySprite.json; exit 1 on a failing pair
//   triotiles-icons matrix FILE...            the measures of every pair of the given SVG/PNG files
//   triotiles-icons render SVG SIZE OUT.png   one SVG rasterised at SIZE x SIZE (the app icon's PNGs)
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "IconMeasure.h"

namespace {

using IconMeasure::kVisions;
using IconMeasure::Vision;

constexpr int kSize = 64;  // about the size an icon has on a phone's stone

struct Icon {
    std::string name;
    IconMeasure::MeanColour colour;
    std::vector<bool> mask;  // kSize * kSize, alpha at least one half
};

double IoU(const Icon& p, const Icon& q) {
    int both = 0, either = 0;
    for (std::size_t i = 0; i < p.mask.size(); ++i) {
        both += p.mask[i] && q.mask[i];
        either += p.mask[i] || q.mask[i];
    }
    return either == 0 ? 1.0 : double(both) / either;
}

double DeltaE(const Icon& p, const Icon& q, Vision vision) {
    return IconMeasure::DeltaE(p.colour.mean(vision), q.colour.mean(vision));
}

std::optional<Icon> LoadIcon(const std::filesystem::path& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.string().c_str(), "rb");
    if (!rw) return std::nullopt;
    SDL_Surface* loaded = IMG_isSVG(rw) ? IMG_LoadSizedSVG_RW(rw, kSize, kSize) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    if (!loaded) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    // A PNG of another size is sampled onto the same grid so masks compare cell by cell.
    Icon icon;
    icon.name = path.stem().string();
    icon.mask.assign(kSize * kSize, false);
    const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            int sx = x * rgba->w / kSize, sy = y * rgba->h / kSize;
            const Uint8* px = pixels + sy * rgba->pitch + sx * 4;
            icon.colour.Add(px[0], px[1], px[2], px[3]);
            icon.mask[y * kSize + x] = px[3] >= 128;
        }
    }
    SDL_FreeSurface(rgba);
    if (icon.colour.empty()) return std::nullopt;
    return icon;
}

std::filesystem::path ResolveIcon(const std::filesystem::path& assets, const std::string& stem) {
    for (const char* ext : {".svg", ".png"}) {
        auto path = assets / (stem + ext);
        if (std::filesystem::is_regular_file(path)) return path;
    }
    return assets / stem;
}

using FailCounts = std::array<int, kVisions.size()>;

// Prints, for each vision, the pairs closer in colour than the colour rule alone allows (closest
// first): those passing on shape and every failing pair, which are the ones a designer looks at.
// Adds the failing pairs to `failing`.
void Report(const std::string& title, const std::vector<Icon>& icons, FailCounts& failing) {
    struct Pair {
        std::size_t i, j;
        double deltaE, iou;
    };
    for (std::size_t v = 0; v < kVisions.size(); ++v) {
        std::vector<Pair> pairs;
        for (std::size_t i = 0; i < icons.size(); ++i)
            for (std::size_t j = i + 1; j < icons.size(); ++j)
                pairs.push_back({i, j, DeltaE(icons[i], icons[j], kVisions[v]), IoU(icons[i], icons[j])});
        std::sort(pairs.begin(), pairs.end(),
                  [](const Pair& p, const Pair& q) { return p.deltaE < q.deltaE; });
        int setFailing = 0;
        for (const auto& p : pairs) setFailing += !IconMeasure::Passes(p.deltaE, p.iou);
        failing[v] += setFailing;
        std::printf("%s, %s: %zu icons, %zu pairs, smallest dE %.1f, %d failing\n", title.c_str(),
                    IconMeasure::Name(kVisions[v]), icons.size(), pairs.size(),
                    pairs.empty() ? 0.0 : pairs.front().deltaE, setFailing);
        for (const auto& p : pairs) {
            if (p.deltaE >= IconMeasure::kMinDeltaE) break;
            const bool pass = IconMeasure::Passes(p.deltaE, p.iou);
            std::printf("  %-4s %-12s %-18s %-18s dE %5.1f  IoU %.2f\n", pass ? "ok" : "FAIL",
                        IconMeasure::Name(kVisions[v]), icons[p.i].name.c_str(), icons[p.j].name.c_str(),
                        p.deltaE, p.iou);
        }
    }
}

int Check(const std::filesystem::path& assets) {
    auto configPath = assets / "ScriptableObjectSingletons" / "Game.FactorySprite.json";
    std::ifstream in(configPath);
    nlohmann::json config = nlohmann::json::parse(in, nullptr, false);
    if (!in || config.is_discarded() || !config.contains("_stoneTilesets")) {
        std::fprintf(stderr, "%s: cannot read the tile sets\n", configPath.string().c_str());
        return 2;
    }
    std::printf("pass under every vision: dE >= %.0f, or silhouette IoU <= %.2f (icons at %d px)\n",
                IconMeasure::kMinDeltaE, IconMeasure::kMaxShapeIoU, kSize);
    FailCounts failing{};
    for (const auto& set : config["_stoneTilesets"]) {
        std::vector<Icon> icons;
        for (const auto& stem : set.value("_icons", nlohmann::json::array())) {
            auto path = ResolveIcon(assets, stem.get<std::string>());
            auto icon = LoadIcon(path);
            if (!icon) {
                std::fprintf(stderr, "%s: cannot rasterise the icon\n", path.string().c_str());
                return 2;
            }
            icons.push_back(std::move(*icon));
        }
        Report(set.value("_title", std::string("?")), icons, failing);
    }
    int total = 0;
    std::printf("failing pairs:");
    for (std::size_t v = 0; v < kVisions.size(); ++v) {
        std::printf(" %s %d", IconMeasure::Name(kVisions[v]), failing[v]);
        total += failing[v];
    }
    std::printf("\n");
    return total == 0 ? 0 : 1;
}

// One line per icon with its mean colour under each vision, then one per pair: the delta E under
// each vision in the order of the header line, and the IoU.
int Matrix(int argc, char** argv) {
    std::vector<Icon> icons;
    for (int i = 0; i < argc; ++i) {
        auto icon = LoadIcon(argv[i]);
        if (!icon) {
            std::fprintf(stderr, "%s: cannot rasterise the icon\n", argv[i]);
            return 2;
        }
        std::printf("%s", icon->name.c_str());
        for (Vision vision : kVisions) {
            IconMeasure::Lab lab = icon->colour.mean(vision);
            std::printf("  %s L %.1f a %.1f b %.1f", IconMeasure::Name(vision), lab.L, lab.a, lab.b);
        }
        std::printf("\n");
        icons.push_back(std::move(*icon));
    }
    std::printf("columns: pair A B");
    for (Vision vision : kVisions) std::printf(" dE_%s", IconMeasure::Name(vision));
    std::printf(" IoU pass\n");
    for (std::size_t i = 0; i < icons.size(); ++i)
        for (std::size_t j = i + 1; j < icons.size(); ++j) {
            const double iou = IoU(icons[i], icons[j]);
            bool pass = true;
            std::printf("pair %s %s", icons[i].name.c_str(), icons[j].name.c_str());
            for (Vision vision : kVisions) {
                const double d = DeltaE(icons[i], icons[j], vision);
                pass = pass && IconMeasure::Passes(d, iou);
                std::printf(" %.2f", d);
            }
            std::printf(" %.3f %s\n", iou, pass ? "ok" : "FAIL");
        }
    return 0;
}

int Render(const char* svg, const char* sizeText, const char* out) {
    const int size = std::atoi(sizeText);
    if (size < 1 || size > 4096) {
        std::fprintf(stderr, "render: bad size '%s'\n", sizeText);
        return 2;
    }
    SDL_RWops* rw = SDL_RWFromFile(svg, "rb");
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!surface) {
        std::fprintf(stderr, "render: cannot rasterise %s: %s\n", svg, IMG_GetError());
        return 1;
    }
    const bool saved = IMG_SavePNG(surface, out) == 0;
    SDL_FreeSurface(surface);
    if (!saved) {
        std::fprintf(stderr, "render: cannot write %s: %s\n", out, IMG_GetError());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "check" && argc == 3) return Check(argv[2]);
    if (mode == "matrix" && argc >= 3) return Matrix(argc - 2, argv + 2);
    if (mode == "render" && argc == 5) return Render(argv[2], argv[3], argv[4]);
    std::fprintf(stderr,
                 "usage: triotiles-icons check ASSETS_DIR | matrix FILE... | render SVG SIZE OUT.png\n");
    return 2;
}
