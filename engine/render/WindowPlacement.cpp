/*
 * Loads and saves the remembered window rectangle with its full-screen flag, and does the
 * arithmetic that checks or shrinks a size against a display. Read accepts the same five keys that
 * Write puts out and gives a placement only when all of them pass, so a caller gets a complete one
 * or none. Nothing here touches a window or keeps state between calls.
 */
#include "engine/render/WindowPlacement.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace Engine {

std::optional<WindowPlacement> WindowPlacement::Read(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::Warning("WindowPlacement: " + path + " is not a regular file; the window opens at its default place");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    // Parsing runs without exceptions, so malformed text leaves a value that is no object and
    // fails here. The range check precedes the narrowing to int and keeps sums such as x + width
    // in FitsIn far from overflow.
    auto whole = [&](const char* key, int& out) {
        if (!j.is_object() || !j.contains(key) || !j[key].is_number_integer()) return false;
        const auto value = j[key].get<long long>();
        if (value < -100000 || value > 100000) return false;
        out = static_cast<int>(value);
        return true;
    };
    WindowPlacement p;
    if (!whole("x", p.x) || !whole("y", p.y) || !whole("width", p.width) || !whole("height", p.height) ||
        !j.contains("fullscreen") || !j["fullscreen"].is_boolean() || p.width <= 0 || p.height <= 0) {
        Log::Warning("WindowPlacement: " + path +
                     " is not a window placement (x, y, width, height, fullscreen); the window opens at its default place");
        return std::nullopt;
    }
    p.fullscreen = j["fullscreen"].get<bool>();
    return p;
}

bool WindowPlacement::Write(const std::string& path) const {
    const nlohmann::json j = {{"x", x}, {"y", y}, {"width", width}, {"height", height}, {"fullscreen", fullscreen}};
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << j.dump(1) << "\n";
        // Closing flushes the buffer, so a full disk shows up in the test below, before the rename
        // can replace a good file.
        out.close();
        if (!out) {
            Log::Warning("WindowPlacement: cannot write " + temp + "; the window's place is not remembered");
            std::remove(temp.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        Log::Warning("WindowPlacement: cannot replace " + path + ": " + ec.message());
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool WindowPlacement::FitsIn(const std::vector<Area>& areas) const {
    if (width <= 0 || height <= 0) return false;
    // One area must hold the whole rectangle: a window straddling two displays fails, touching
    // edges pass, and an empty list gives false.
    return std::any_of(areas.begin(), areas.end(), [&](const Area& a) {
        return x >= a.x && y >= a.y && x + width <= a.x + a.width && y + height <= a.y + a.height;
    });
}

Vector2Int WindowPlacement::FitShape(Vector2Int shape, Vector2Int room, Vector2Int frame) {
    if (shape.x <= 0 || shape.y <= 0) return {1, 1};
    const double roomW = std::max(1, room.x - frame.x), roomH = std::max(1, room.y - frame.y);
    // The 1.0 only lets the shape shrink. A 540 x 960 shape in 1280 x 760 room with a 0 x 40 frame
    // has 720 of height left, so the scale is 0.75 and the result 405 x 720.
    const double scale = std::min({1.0, roomW / shape.x, roomH / shape.y});
    const int w = std::max(1, static_cast<int>(std::floor(shape.x * scale)));
    const int h = std::max(1, static_cast<int>(std::floor(shape.y * scale)));
    return {w, h};
}

}  // namespace Engine
