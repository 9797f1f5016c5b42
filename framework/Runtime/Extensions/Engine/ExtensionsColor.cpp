/*
 * Plain channel sum without a square root, so negative channels lower it.
 */
#include "framework/Runtime/Extensions/Engine/ExtensionsColor.h"

namespace QorFramework {

float ExtensionsColor::Magnitude(Engine::Color color) {
    return color.r + color.g + color.b + color.a;
}

}  // namespace QorFramework
