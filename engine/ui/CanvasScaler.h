#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace Engine {

// Gives its canvas a scale factor so that layouts authored for a reference resolution fit any
// screen: the ratios of the screen to the reference, of width and of height, are blended on a
// logarithmic scale by matchWidthOrHeight (0: follow the width, 1: follow the height), or the
// smaller of the two is taken (Expand: the whole reference fits, the canvas grows the other way)
// or the larger (Shrink: the canvas is the reference cut down the other way).
class CanvasScaler : public Behaviour {
public:
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    CanvasScaler() { _receivesUpdates = false; }

    Vector2 referenceResolution() const { return _referenceResolution; }
    void referenceResolution(Vector2 value);
    float matchWidthOrHeight() const { return _match; }
    void matchWidthOrHeight(float value);
    ScreenMatchMode screenMatchMode() const { return _mode; }
    void screenMatchMode(ScreenMatchMode mode);

    // The scale factor for a canvas covering `pixels` (1 for sizes it cannot use).
    float ScaleFactorFor(Vector2 pixels) const;

private:
    Vector2 _referenceResolution{1080, 1920};
    float _match = 0;
    ScreenMatchMode _mode = ScreenMatchMode::MatchWidthOrHeight;
};

}  // namespace Engine
