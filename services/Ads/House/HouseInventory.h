#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "services/Ads/AdsSdkTypes.h"

namespace Game {

// One of our own cross-promotion creatives.
struct HouseCreative {
    std::string id;
    std::string title;
    std::string line;
    std::string callToAction;
    std::string image;  // a sprite path under the assets folder, without the extension
    // "game:<screen>" opens a screen of the game; http and https addresses open in the browser.
    std::string link;
    std::vector<AdFormat> formats;  // empty: every format
};

// An ad unit of the inventory and how its ads behave.
struct HouseUnit {
    std::string id;
    AdFormat format = AdFormat::Interstitial;
    float closeAfter = 3;   // interstitial and app-open: seconds until the close button appears
    float minimumView = 5;  // rewarded: seconds watched before the showing counts
};

// The house ad inventory: a manifest of units and creatives (assets/ads/inventory.json, or one
// fetched from the operators' address). Texts are held to the lengths below.
//
//   {"units": [{"id": "house-rewarded", "format": "rewarded", "minimumView": 5}, ...],
//    "creatives": [{"id": "sweets", "title": "...", "line": "...", "cta": "...",
//                   "image": "ads/sweets", "link": "game:tilesets", "formats": ["banner"]}, ...]}
class HouseInventory {
public:
    // The longest texts a creative or unit may have; a manifest with a longer one is refused.
    static constexpr size_t kMaxIdCharacters = 64;
    static constexpr size_t kMaxTitleCharacters = 60;
    static constexpr size_t kMaxLineCharacters = 120;
    static constexpr size_t kMaxCallToActionCharacters = 30;
    static constexpr size_t kMaxPathCharacters = 200;
    static constexpr size_t kMaxLinkCharacters = 2000;

    // Null, with `problem` saying why, for a manifest that breaks the format.
    static std::optional<HouseInventory> Parse(const nlohmann::json& manifest, std::string& problem);
    static std::optional<HouseInventory> Parse(const std::string& text, std::string& problem);

    const HouseUnit* Unit(const std::string& id) const;
    // The creatives that may run in `format`, in manifest order.
    std::vector<const HouseCreative*> For(AdFormat format) const;

    const std::vector<HouseUnit>& units() const { return _units; }
    const std::vector<HouseCreative>& creatives() const { return _creatives; }

    static bool IsWebLink(const std::string& link);
    static bool IsGameLink(const std::string& link);

private:
    std::vector<HouseUnit> _units;
    std::vector<HouseCreative> _creatives;
};

}  // namespace Game
