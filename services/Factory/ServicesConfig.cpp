#include "services/Factory/ServicesConfig.h"

namespace Game {

const ServicesConfig& ServicesConfig::Get() {
    // No asset means no services, the same as empty addresses.
    if (const ServicesConfig* asset = instance()) return *asset;
    static const ServicesConfig s_defaults;
    return s_defaults;
}

}  // namespace Game
