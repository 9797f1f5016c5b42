/*
 * Turns a JSON manifest of ad units and creatives into a checked inventory and answers lookups on
 * it. The text overload of Parse only decodes the JSON and hands it to the other, which walks the
 * units and then the creatives, passing each field through the small helpers above it. Parsing is
 * all or nothing: the first bad entry fills `problem` with its place, such as "units[2]", and the
 * whole manifest is refused. Lookups return pointers into the inventory's own lists, so they last
 * no longer than those lists stay alive and unchanged.
 */
#include "services/Ads/House/HouseInventory.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

// Names match exactly, case included: "appOpen" is known, "appopen" gives null and the caller
// refuses the manifest.
std::optional<AdFormat> FormatNamed(const std::string& name) {
    if (name == "banner") return AdFormat::Banner;
    if (name == "interstitial") return AdFormat::Interstitial;
    if (name == "rewarded") return AdFormat::Rewarded;
    if (name == "appOpen") return AdFormat::AppOpen;
    return std::nullopt;
}

// Characters, not bytes: a UTF-8 continuation byte adds none.
size_t Characters(const std::string& text) {
    // Continuation bytes have the form 10xxxxxx, so masking with 0xC0 leaves 0x80. "é" is C3 A9:
    // C3 counts, A9 does not, giving 1.
    size_t count = 0;
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

// False means the manifest must be refused and `problem` is set. An absent optional key returns
// true and leaves `out` as it was, so the caller's default stands.
bool Text(const nlohmann::json& item, const char* key, std::string& out, bool required, std::string& problem,
          const std::string& where, size_t maxCharacters) {
    auto it = item.find(key);
    if (it == item.end()) {
        if (required) problem = where + ": \"" + key + "\" is missing";
        return !required;
    }
    if (!it->is_string()) {
        problem = where + ": \"" + key + "\" is not a string";
        return false;
    }
    // A creative's texts sit in fixed boxes; a far longer one is no creative and would cost
    // seconds to lay out every time it is drawn anew.
    if (Characters(it->get<std::string>()) > maxCharacters) {
        problem = where + ": \"" + key + "\" is longer than " + std::to_string(maxCharacters) + " characters";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// An absent key keeps the default already in `out`, for instance 3 for closeAfter. Both 0 and 60
// are accepted. NaN needs the isfinite test, since it would pass both range comparisons.
bool Seconds(const nlohmann::json& item, const char* key, float& out, std::string& problem, const std::string& where) {
    auto it = item.find(key);
    if (it == item.end()) return true;
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0 || it->get<double>() > 60) {
        problem = where + ": \"" + key + "\" is not a number of seconds from 0 to 60";
        return false;
    }
    out = it->get<float>();
    return true;
}

}  // namespace

bool HouseInventory::IsWebLink(const std::string& link) {
    return link.rfind("http://", 0) == 0 || link.rfind("https://", 0) == 0;
}

// "game:" alone is 5 characters and names no screen, so it is refused.
bool HouseInventory::IsGameLink(const std::string& link) { return link.rfind("game:", 0) == 0 && link.size() > 5; }

std::optional<HouseInventory> HouseInventory::Parse(const std::string& text, std::string& problem) {
    // With exceptions switched off, bad JSON comes back as a discarded value instead of being
    // thrown.
    nlohmann::json manifest = nlohmann::json::parse(text, nullptr, false);
    if (manifest.is_discarded()) {
        problem = "the manifest is not valid JSON";
        return std::nullopt;
    }
    return Parse(manifest, problem);
}

std::optional<HouseInventory> HouseInventory::Parse(const nlohmann::json& manifest, std::string& problem) {
    if (!manifest.is_object()) {
        problem = "the manifest is not a JSON object";
        return std::nullopt;
    }
    auto units = manifest.find("units");
    auto creatives = manifest.find("creatives");
    if (units == manifest.end() || !units->is_array() || creatives == manifest.end() || !creatives->is_array()) {
        problem = "the manifest needs the lists \"units\" and \"creatives\"";
        return std::nullopt;
    }
    // Filled locally and returned only at the end, so a caller never sees a half-read inventory.
    HouseInventory inventory;
    for (size_t i = 0; i < units->size(); ++i) {
        const nlohmann::json& item = (*units)[i];
        std::string where = "units[" + std::to_string(i) + "]";
        if (!item.is_object()) {
            problem = where + ": not an object";
            return std::nullopt;
        }
        HouseUnit unit;
        std::string format;
        // The || chain stops at the first failure, so `problem` keeps the message of that field.
        if (!Text(item, "id", unit.id, true, problem, where, HouseInventory::kMaxIdCharacters) ||
            !Text(item, "format", format, true, problem, where, HouseInventory::kMaxIdCharacters))
            return std::nullopt;
        std::optional<AdFormat> f = FormatNamed(format);
        if (!f) {
            problem = where + ": unknown format \"" + format + "\"";
            return std::nullopt;
        }
        unit.format = *f;
        if (!Seconds(item, "closeAfter", unit.closeAfter, problem, where) ||
            !Seconds(item, "minimumView", unit.minimumView, problem, where))
            return std::nullopt;
        inventory._units.push_back(std::move(unit));
    }
    for (size_t i = 0; i < creatives->size(); ++i) {
        const nlohmann::json& item = (*creatives)[i];
        std::string where = "creatives[" + std::to_string(i) + "]";
        if (!item.is_object()) {
            problem = where + ": not an object";
            return std::nullopt;
        }
        // The line, image and link may be absent and then stay empty.
        HouseCreative c;
        if (!Text(item, "id", c.id, true, problem, where, kMaxIdCharacters) ||
            !Text(item, "title", c.title, true, problem, where, kMaxTitleCharacters) ||
            !Text(item, "line", c.line, false, problem, where, kMaxLineCharacters) ||
            !Text(item, "cta", c.callToAction, true, problem, where, kMaxCallToActionCharacters) ||
            !Text(item, "image", c.image, false, problem, where, kMaxPathCharacters) ||
            !Text(item, "link", c.link, false, problem, where, kMaxLinkCharacters))
            return std::nullopt;
        // Only our own screens and web pages: never a file, a script or another app's scheme.
        if (!c.link.empty() && !IsWebLink(c.link) && !IsGameLink(c.link)) {
            problem = where + ": the link must be http, https or game:";
            return std::nullopt;
        }
        // A missing or empty list leaves `formats` empty, which For takes as every format. One
        // unknown name refuses the manifest.
        if (auto formats = item.find("formats"); formats != item.end()) {
            if (!formats->is_array()) {
                problem = where + ": \"formats\" is not a list";
                return std::nullopt;
            }
            for (const nlohmann::json& name : *formats) {
                std::optional<AdFormat> f = name.is_string() ? FormatNamed(name.get<std::string>()) : std::nullopt;
                if (!f) {
                    problem = where + ": unknown format in \"formats\"";
                    return std::nullopt;
                }
                c.formats.push_back(*f);
            }
        }
        inventory._creatives.push_back(std::move(c));
    }
    return inventory;
}

// With duplicate ids the first unit in the manifest wins; an unknown id gives null.
const HouseUnit* HouseInventory::Unit(const std::string& id) const {
    for (const HouseUnit& u : _units)
        if (u.id == id) return &u;
    return nullptr;
}

// A creative limited to "banner" is returned for Banner but not for Rewarded. The result is empty
// when nothing fits.
std::vector<const HouseCreative*> HouseInventory::For(AdFormat format) const {
    std::vector<const HouseCreative*> out;
    for (const HouseCreative& c : _creatives)
        if (c.formats.empty() || std::find(c.formats.begin(), c.formats.end(), format) != c.formats.end())
            out.push_back(&c);
    return out;
}

}  // namespace Game
