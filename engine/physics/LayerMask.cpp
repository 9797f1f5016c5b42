/*
 * Turns layer numbers and names into 32-bit masks, backed by one process-wide table of layer
 * names. Lookups, renames and resets share that table, which is filled with the built-in names on
 * first use.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace Engine {

namespace {

std::array<std::string, 32> BuiltInNames() {
    std::array<std::string, 32> names;
    names[0] = "Default";
    names[5] = "UI";
    return names;
}

std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = BuiltInNames();
    return names;
}

bool ValidLayer(int layer) {
    return layer >= 0 && layer < 32;
}

}  // namespace

int LayerMask::GetMask(std::initializer_list<int> layers) {
    unsigned mask = 0;
    for (int layer : layers) {
        if (!ValidLayer(layer)) {
            Log::Warning("LayerMask.GetMask: layer " + std::to_string(layer) + " is outside 0-31; left out");
            continue;
        }
        // The shift is unsigned because layer 31 lands on the sign bit. Layers 0 and 5 give 1 | 32
        // = 33, and a repeated layer changes nothing.
        mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

int LayerMask::GetMask(std::initializer_list<std::string> names) {
    unsigned mask = 0;
    for (const std::string& name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("LayerMask.GetMask: no layer is called \"" + name + "\"; left out");
            continue;
        }
        mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

int LayerMask::NameToLayer(const std::string& name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < 32; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return ValidLayer(layer) ? Names()[layer] : std::string{};
}

// The name is taken by value, so clearing its old entry cannot empty it. SetLayerName(8, "UI")
// blanks layer 5 and then fills layer 8; an empty name just unnames the layer.
void LayerMask::SetLayerName(int layer, std::string name) {
    if (!ValidLayer(layer)) {
        Log::Warning("LayerMask.SetLayerName: layer " + std::to_string(layer) + " is outside 0-31; ignored");
        return;
    }
    auto& names = Names();
    // A name belongs to one layer: naming a second one moves it.
    if (!name.empty())
        for (auto& other : names)
            if (other == name) other.clear();
    names[layer] = std::move(name);
}

void LayerMask::ResetLayerNames() {
    Names() = BuiltInNames();
}

}  // namespace Engine
