#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector2Int.h"

namespace Engine {

class Texture;

enum class TextHorizontalAlign { Left, Center, Right };

// Turns a string into a texture of white glyphs on transparent pixels (tinted by vertex colour
// when drawn). Runs are cached by font, size, wrap width, alignment and text. Implemented by the
// render device side; the UI's Text component uses it.
class TextRasterizer {
public:
    struct Run {
        std::shared_ptr<Texture> texture;  // null for an empty string or a font that failed
        Vector2Int size;                   // pixels
    };

    virtual ~TextRasterizer() = default;
    // `fontPath` is a full path to a TTF/OTF file. wrapWidth <= 0 means no wrapping.
    virtual Run Render(const std::string& fontPath, int pixelSize, const std::string& utf8, int wrapWidth,
                       TextHorizontalAlign align) = 0;
    virtual int LineHeight(const std::string& fontPath, int pixelSize) = 0;

    // The rasterizer in use (set by whoever made the render device); null before that.
    static TextRasterizer* current() { return s_current; }
    static void current(TextRasterizer* r) { s_current = r; }

private:
    static inline TextRasterizer* s_current = nullptr;
};

}  // namespace Engine
