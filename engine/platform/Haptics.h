#pragma once

namespace Engine {

// Short rumbles for taps and wins. The player can switch them off; where there is no
// controller (or no controller support at all) they do nothing.
class Haptics {
public:
    static bool enabled();
    static void enabled(bool value);

    // A medium tap: rumbles the first game controller, or else the first force-feedback device
    // that can rumble; nothing when there is none.
    static void MediumImpact();
};

}  // namespace Engine
