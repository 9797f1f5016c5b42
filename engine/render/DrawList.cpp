/*
 * Collects geometry into shared vertex and index arrays, joining neighbouring runs of one texture
 * into a single draw command.
 */
#include "engine/render/DrawList.h"

namespace Engine {

void DrawList::AddTriangles(const Texture* texture, const Vertex* verts, uint32_t vertexCount, const uint32_t* idx,
                            uint32_t indexCount) {
    uint32_t base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), verts, verts + vertexCount);
    uint32_t first = static_cast<uint32_t>(indices.size());
    // Shifts the indices to the shared array: with 4 vertices already stored, a quad's 0, 1, 2
    // become 4, 5, 6.
    for (uint32_t i = 0; i < indexCount; ++i) indices.push_back(base + idx[i]);
    // Only the last command may grow, and only if its indices end where the new ones begin; this
    // preserves the draw order.
    if (!commands.empty() && commands.back().texture == texture &&
        commands.back().firstIndex + commands.back().indexCount == first) {
        commands.back().indexCount += indexCount;
    } else {
        commands.push_back({texture, first, indexCount});
    }
}

void DrawList::AddQuad(const Texture* texture, const Vector3 corners[4], const Rect& uv, Color color) {
    const Vertex v[4] = {
        {corners[0], color, {uv.xMin(), uv.yMin()}},
        {corners[1], color, {uv.xMin(), uv.yMax()}},
        {corners[2], color, {uv.xMax(), uv.yMax()}},
        {corners[3], color, {uv.xMax(), uv.yMin()}},
    };
    static constexpr uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(texture, v, 4, idx, 6);
}

}  // namespace Engine
