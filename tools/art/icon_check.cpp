// Tells whether the icons of each tile set can be told apart at a glance: for every pair of icons
// in a set, the distance of their mean colours (CIELAB, delta E 1976) and the overlap of their
// silhouettes (intersection over union of the alpha masks). A pair passes when the colours are far
// apart, or when the colours are close but the shapes clearly differ.
//
//   triotiles-icons check ASSETS_DIR          every set of Game.FactorySprite.json; exit 1 on a failing pair
//   triotiles-icons matrix FILE...            the measures of every pair of the given SVG/PNG files
//   triotiles-icons render SVG SIZE OUT.png   one SVG rasterised at SIZE x SIZE (the app icon's PNGs)
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 64;              // about the size an icon has on a phone's stone
constexpr double kMinDeltaE = 25.0;    // colours this far apart never need a shape difference
constexpr double kCloseDeltaE = 12.0;  // below this the colours read as one, whatever the shape
constexpr double kMaxShapeIoU = 0.62;  // silhouettes overlapping less than this read as different

struct Lab {
    double L = 0, a = 0, b = 0;
};

struct Icon {
    std::string name;
    Lab mean;
    std::vector<bool> mask;  // kSize * kSize, alpha at least one half
};

double ToLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double LabF(double t) {
    constexpr double d = 6.0 / 29.0;
    return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29.0;
}

// Linear sRGB (D65) to CIELAB.
Lab ToLab(double r, double g, double b) {
    double x = 0.4124 * r + 0.3576 * g + 0.1805 * b;
    double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    double z = 0.0193 * r + 0.1192 * g + 0.9505 * b;
    double fx = LabF(x / 0.95047), fy = LabF(y), fz = LabF(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double DeltaE(const Lab& p, const Lab& q) {
    return std::sqrt((p.L - q.L) * (p.L - q.L) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

double IoU(const Icon& p, const Icon& q) {
    int both = 0, either = 0;
    for (std::size_t i = 0; i < p.mask.size(); ++i) {
        both += p.mask[i] && q.mask[i];
        either += p.mask[i] || q.mask[i];
    }
    return either == 0 ? 1.0 : double(both) / either;
}

bool Passes(double deltaE, double iou) {
    return deltaE >= kMinDeltaE || (deltaE >= kCloseDeltaE && iou <= kMaxShapeIoU);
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
    double sumR = 0, sumG = 0, sumB = 0, sumA = 0;
    const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            int sx = x * rgba->w / kSize, sy = y * rgba->h / kSize;
            const Uint8* px = pixels + sy * rgba->pitch + sx * 4;
            double a = px[3] / 255.0;
            sumR += a * ToLinear(px[0] / 255.0);
            sumG += a * ToLinear(px[1] / 255.0);
            sumB += a * ToLinear(px[2] / 255.0);
            sumA += a;
            icon.mask[y * kSize + x] = px[3] >= 128;
        }
    }
    SDL_FreeSurface(rgba);
    if (sumA <= 0) return std::nullopt;
    icon.mean = ToLab(sumR / sumA, sumG / sumA, sumB / sumA);
    return icon;
}

std::filesystem::path ResolveIcon(const std::filesystem::path& assets, const std::string& stem) {
    for (const char* ext : {".svg", ".png"}) {
        auto path = assets / (stem + ext);
        if (std::filesystem::is_regular_file(path)) return path;
    }
    return assets / stem;
}

// Prints every pair, worst first, and returns how many fail.
int Report(const std::string& title, const std::vector<Icon>& icons) {
    struct Pair {
        std::size_t i, j;
        double deltaE, iou;
        bool pass;
    };
    std::vector<Pair> pairs;
    for (std::size_t i = 0; i < icons.size(); ++i)
        for (std::size_t j = i + 1; j < icons.size(); ++j) {
            double d = DeltaE(icons[i].mean, icons[j].mean), u = IoU(icons[i], icons[j]);
            pairs.push_back({i, j, d, u, Passes(d, u)});
        }
    std::sort(pairs.begin(), pairs.end(), [](const Pair& p, const Pair& q) { return p.deltaE < q.deltaE; });
    int failing = 0;
    double minDeltaE = pairs.empty() ? 0 : pairs.front().deltaE;
    for (const auto& p : pairs) failing += !p.pass;
    std::printf("%s: %zu icons, %zu pairs, smallest dE %.1f, %d failing\n", title.c_str(), icons.size(),
                pairs.size(), minDeltaE, failing);
    // The pairs that pass on shape alone, and any failing pair, are the ones a designer looks at.
    for (const auto& p : pairs) {
        if (p.deltaE >= kMinDeltaE) break;
        std::printf("  %-4s %-18s %-18s dE %5.1f  IoU %.2f\n", p.pass ? "ok" : "FAIL",
                    icons[p.i].name.c_str(), icons[p.j].name.c_str(), p.deltaE, p.iou);
    }
    return failing;
}

int Check(const std::filesystem::path& assets) {
    auto configPath = assets / "ScriptableObjectSingletons" / "Game.FactorySprite.json";
    std::ifstream in(configPath);
    nlohmann::json config = nlohmann::json::parse(in, nullptr, false);
    if (!in || config.is_discarded() || !config.contains("_stoneTilesets")) {
        std::fprintf(stderr, "%s: cannot read the tile sets\n", configPath.string().c_str());
        return 2;
    }
    std::printf("pass: dE >= %.0f, or dE >= %.0f with silhouette IoU <= %.2f (icons at %d px)\n", kMinDeltaE,
                kCloseDeltaE, kMaxShapeIoU, kSize);
    int failing = 0;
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
        failing += Report(set.value("_title", std::string("?")), icons);
    }
    return failing == 0 ? 0 : 1;
}

int Matrix(int argc, char** argv) {
    std::vector<Icon> icons;
    for (int i = 0; i < argc; ++i) {
        auto icon = LoadIcon(argv[i]);
        if (!icon) {
            std::fprintf(stderr, "%s: cannot rasterise the icon\n", argv[i]);
            return 2;
        }
        std::printf("%s L %.1f a %.1f b %.1f\n", icon->name.c_str(), icon->mean.L, icon->mean.a,
                    icon->mean.b);
        icons.push_back(std::move(*icon));
    }
    for (std::size_t i = 0; i < icons.size(); ++i)
        for (std::size_t j = i + 1; j < icons.size(); ++j)
            std::printf("pair %s %s %.2f %.3f\n", icons[i].name.c_str(), icons[j].name.c_str(),
                        DeltaE(icons[i].mean, icons[j].mean), IoU(icons[i], icons[j]));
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
    std::fprintf(stderr, "usage: triotiles-icons check ASSETS_DIR | matrix FILE... | render SVG SIZE OUT.png\n");
    return 2;
}
