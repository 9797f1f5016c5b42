#pragma once

#include <limits>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/physics/RaycastHit2D.h"

namespace Engine {

class BoxCollider2D;

// Queries over the enabled box colliders of objects active in the hierarchy, whose layer is in
// the mask.
//
// A ray runs from `origin` along `direction` for `distance` world units; a zero direction or a
// distance of zero (or less) tests the origin point itself. When several colliders are hit the
// nearest along the ray wins; among equally near ones (always so for a point query) the one
// whose object has the smallest world z wins, being nearest a camera at negative z; remaining
// ties go to the collider enabled most recently.
class Physics2D {
public:
    static constexpr int AllLayers = -1;

    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                int layerMask = AllLayers);
    // Every hit, best first by the same rule.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                                float distance = std::numeric_limits<float>::infinity(),
                                                int layerMask = AllLayers);
    static BoxCollider2D* OverlapPoint(Vector2 point, int layerMask = AllLayers);
    static std::vector<BoxCollider2D*> OverlapPointAll(Vector2 point, int layerMask = AllLayers);

    static int colliderCount();

private:
    friend class BoxCollider2D;

    static void Add(BoxCollider2D* collider);
    static void Remove(BoxCollider2D* collider);
    // One collider against a ray; a zero direction tests the origin point.
    static bool Test(const BoxCollider2D& collider, Vector2 origin, Vector2 direction, float distance,
                     RaycastHit2D& hit);
    static bool Better(const RaycastHit2D& a, const RaycastHit2D& b);
    static void Collect(Vector2 origin, Vector2 direction, float distance, int layerMask,
                        std::vector<RaycastHit2D>& hits);
};

}  // namespace Engine
