#pragma once

#include <memory>
#include <string>

#include "engine/render/TextRasterizer.h"
#include "engine/ui/Graphic.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };

// A run of text drawn in its rect, through the current TextRasterizer.
//
// The text is rasterised at fontSize times its canvas's scale factor, so it stays sharp on any
// screen, and only again when the text, font, size, wrap width or that scale changes. With
// Wrap, lines break at the rect's width; with Overflow, they run on. The block of lines is
// placed in the rect by the alignment, and may spill out of it. Without a rasterizer (pure
// logic runs) a text draws nothing and measures zero.
class Text : public Graphic {
public:
    Text() = default;

    const std::string& text() const { return _text; }
    void text(std::string value);
    // A full path to a TTF/OTF file; the game's font when never set.
    const std::string& font() const;
    void font(std::string path);
    int fontSize() const { return _fontSize; }
    void fontSize(int value);
    TextAnchor alignment() const { return _alignment; }
    void alignment(TextAnchor value);
    HorizontalWrapMode horizontalOverflow() const { return _horizontalOverflow; }
    void horizontalOverflow(HorizontalWrapMode value);

    // The size the text wants: unwrapped width; height at the current wrap width. Canvas units.
    float preferredWidth();
    float preferredHeight();

    // The font the game's texts use unless told otherwise.
    static std::string DefaultFontPath();

protected:
    void OnPopulateMesh(DrawList& out, const Rect& rect) override;
    void OnBeforeMesh() override;

private:
    struct Key {
        TextRasterizer* rasterizer = nullptr;
        std::string font;
        int pixelSize = 0;
        int wrapWidth = 0;
        TextHorizontalAlign align = TextHorizontalAlign::Left;
        std::string text;
        bool operator==(const Key&) const = default;
    };

    float RasterScale() const;
    Key CurrentKey(float rectWidth) const;
    // CurrentKey(rectWidth) == key, without copying the strings (asked every frame).
    bool KeyStillHolds(const Key& key, float rectWidth) const;
    const TextRasterizer::Run& Rasterize(const Key& key);

    std::string _text;
    mutable std::string _font;
    int _fontSize = 14;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode _horizontalOverflow = HorizontalWrapMode::Wrap;

    Key _runKey;
    TextRasterizer::Run _run;
    bool _hasRun = false;
    Key _measureKey;
    TextRasterizer::Run _measureRun;
    bool _hasMeasure = false;
};

}  // namespace Engine
