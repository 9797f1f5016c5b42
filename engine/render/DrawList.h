#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Texture;

// One vertex in the space of the pass it belongs to (world space for a camera pass, canvas
// pixels for an overlay pass). uv has v measured from the bottom of the texture.
struct Vertex {
    Vector3 position;
    Color color;
    Vector2 uv;
};

// A run of triangles with one texture (null: untextured, colour only).
struct DrawCommand {
    const Texture* texture = nullptr;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// What the scene side hands the device for one pass: vertices, indices and commands in draw
// order, already sorted. The device turns positions into pixels with the pass's matrix.
class DrawList {
public:
    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
    // Appends a quad given its four corners in the order bottom-left, top-left, top-right,
    // bottom-right, and the uv rectangle. Merges into the last command when the texture matches.
    void AddQuad(const Texture* texture, const Vector3 corners[4], const Rect& uv, Color color);
    // Appends arbitrary triangles (indices relative to the given vertices).
    void AddTriangles(const Texture* texture, const Vertex* verts, uint32_t vertexCount, const uint32_t* idx,
                      uint32_t indexCount);

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCommand> commands;
};

}  // namespace Engine
