#pragma once

#include <initializer_list>
#include <string>

namespace Engine {

// A set of layers 0-31 as bits, and the table of layer names. Only "Default" (0) and "UI" (5)
// are named until the game names more.
struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}  // NOLINT: a mask reads as its bits
    constexpr operator int() const { return value; }

    static constexpr int everything() { return -1; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (static_cast<unsigned>(value) >> layer & 1u) != 0;
    }

    // The mask of the given layer indices; indices outside 0-31 are logged and left out.
    static int GetMask(std::initializer_list<int> layers);
    // The mask of the named layers; unknown names are logged and left out.
    static int GetMask(std::initializer_list<std::string> names);
    // The layer's index, or -1 for a name no layer has.
    static int NameToLayer(const std::string& name);
    // The layer's name, empty when it has none.
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, std::string name);
    // Back to the built-in names (tests).
    static void ResetLayerNames();
};

}  // namespace Engine
