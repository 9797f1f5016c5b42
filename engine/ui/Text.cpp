/*
 * Turns a string into one textured quad: the text's settings are gathered into a key, the key into
 * a rasterised run, and the run is scaled back to canvas units and placed by its alignment.
 * Setters mark the geometry dirty only on a real change, while OnBeforeMesh catches changes from
 * outside by comparing the drawn run's key with the present state. Drawing and preferredHeight
 * share one cached run; preferredWidth keeps its own, since it measures without wrapping.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

TextHorizontalAlign HorizontalOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return TextHorizontalAlign::Left;
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return TextHorizontalAlign::Center;
        default:
            return TextHorizontalAlign::Right;
    }
}

// 0 upper, 1 middle, 2 lower.
int RowOf(TextAnchor a) {
    // Relies on TextAnchor listing three anchors per row from the top: MiddleRight is 5, and 5 / 3
    // gives row 1.
    return static_cast<int>(a) / 3;
}

}  // namespace

void Text::text(std::string value) {
    if (value == _text) return;
    _text = std::move(value);
    SetVerticesDirty();
}

// Filled on the first read, then kept; setting an empty path brings the default back on the next
// read.
const std::string& Text::font() const {
    if (_font.empty()) _font = DefaultFontPath();
    return _font;
}

void Text::font(std::string path) {
    if (path == _font) return;
    _font = std::move(path);
    SetVerticesDirty();
}

void Text::fontSize(int value) {
    if (value <= 0) {
        Log::Warning("Text '" + name() + "': font size " + std::to_string(value) +
                     " ignored, it must be positive");
        return;
    }
    if (value == _fontSize) return;
    _fontSize = value;
    SetVerticesDirty();
}

void Text::alignment(TextAnchor value) {
    if (value == _alignment) return;
    _alignment = value;
    SetVerticesDirty();
}

void Text::horizontalOverflow(HorizontalWrapMode value) {
    if (value == _horizontalOverflow) return;
    _horizontalOverflow = value;
    SetVerticesDirty();
}

std::string Text::DefaultFontPath() {
    return Application::dataPath() + "/fonts/Quicksand-Regular.ttf";
}

float Text::RasterScale() const {
    const Canvas* c = canvas();
    float s = c ? c->scaleFactor() : 1.0f;
    // Falls back to 1 so the divisions by this scale stay defined.
    return s > 0 ? s : 1.0f;
}

Text::Key Text::CurrentKey(float rectWidth) const {
    Key key;
    key.rasterizer = TextRasterizer::current();
    // Returns a blank key. KeyStillHolds tests for these same empty fields, so the two must change
    // together.
    if (!key.rasterizer || _text.empty()) return key;
    float scale = RasterScale();
    key.font = font();
    // A font size of 14 at scale 1.5 gives 21 pixels; the floor of 1 keeps a tiny scale from
    // asking for size 0.
    key.pixelSize = std::max(1, static_cast<int>(std::lround(_fontSize * scale)));
    // Wrap never yields 0, since a width of 0 stands for unwrapped text; Overflow leaves it there.
    if (_horizontalOverflow == HorizontalWrapMode::Wrap)
        key.wrapWidth = std::max(1, static_cast<int>(std::lround(rectWidth * scale)));
    key.align = HorizontalOf(_alignment);
    key.text = _text;
    return key;
}

bool Text::KeyStillHolds(const Key& key, float rectWidth) const {
    if (key.rasterizer != TextRasterizer::current()) return false;
    if (!key.rasterizer || _text.empty()) return key.font.empty() && key.text.empty() && key.pixelSize == 0;
    float scale = RasterScale();
    int wrap = _horizontalOverflow == HorizontalWrapMode::Wrap
                   ? std::max(1, static_cast<int>(std::lround(rectWidth * scale)))
                   : 0;
    return key.font == font() &&
           key.pixelSize == std::max(1, static_cast<int>(std::lround(_fontSize * scale))) &&
           key.wrapWidth == wrap && key.align == HorizontalOf(_alignment) && key.text == _text;
}

// The reference points at _run, so a later call with a different key replaces what it shows.
const TextRasterizer::Run& Text::Rasterize(const Key& key) {
    if (_hasRun && key == _runKey) return _run;
    _runKey = key;
    _hasRun = true;
    _run = key.rasterizer
               ? key.rasterizer->Render(key.font, key.pixelSize, key.text, key.wrapWidth, key.align)
               : TextRasterizer::Run{};
    return _run;
}

void Text::OnBeforeMesh() {
    // The canvas scale or the rasterizer may have changed under an unchanged rect.
    RectTransform* rt = rectTransform();
    if (rt && _hasRun && !KeyStillHolds(_runKey, rt->rect().width)) SetVerticesDirty();
}

void Text::OnPopulateMesh(DrawList& out, const Rect& rect) {
    const TextRasterizer::Run& run = Rasterize(CurrentKey(rect.width));
    if (!run.texture || run.size.x <= 0 || run.size.y <= 0) return;
    float scale = RasterScale();
    // Pixels back to canvas units: a run 300 pixels wide at scale 1.5 covers 200.
    float w = run.size.x / scale, h = run.size.y / scale;
    TextHorizontalAlign align = HorizontalOf(_alignment);
    float x = align == TextHorizontalAlign::Left     ? rect.xMin()
              : align == TextHorizontalAlign::Center ? rect.center().x - w / 2
                                                     : rect.xMax() - w;
    int row = RowOf(_alignment);
    // y grows upwards and marks the block's bottom edge: with a rect from 0 to 100 and h of 30,
    // the three rows give 70, 35 and 0.
    float y = row == 0 ? rect.yMax() - h : row == 1 ? rect.center().y - h / 2 : rect.yMin();
    const Vector3 corners[4] = {{x, y, 0}, {x, y + h, 0}, {x + w, y + h, 0}, {x + w, y, 0}};
    out.AddQuad(run.texture.get(), corners, Rect{0, 0, 1, 1}, Color::white());
}

float Text::preferredWidth() {
    Key key = CurrentKey(0);
    // Under Wrap, CurrentKey(0) gives a wrap width of 1; zero asks for unbroken lines instead.
    key.wrapWidth = 0;
    if (!(_hasMeasure && key == _measureKey)) {
        _measureKey = key;
        _hasMeasure = true;
        _measureRun = key.rasterizer ? key.rasterizer->Render(key.font, key.pixelSize, key.text, 0, key.align)
                                     : TextRasterizer::Run{};
    }
    return _measureRun.size.x / RasterScale();
}

float Text::preferredHeight() {
    RectTransform* rt = rectTransform();
    Key key = CurrentKey(rt ? rt->rect().width : 0);
    // Measuring may move the drawn run on to the current key; the geometry must follow it.
    if (!(_hasRun && key == _runKey)) SetVerticesDirty();
    return Rasterize(key).size.y / RasterScale();
}

}  // namespace Engine
