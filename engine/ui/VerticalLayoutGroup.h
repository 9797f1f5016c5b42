#pragma once

#include "engine/core/Behaviour.h"

namespace Engine {

// Stacks its active children from its top edge down, each stretched to its width (less the
// padding) and keeping its own height, and makes itself as tall as the stack. Runs every late
// update, so children added at run time find their place before the frame is drawn.
class VerticalLayoutGroup : public Behaviour {
public:
    VerticalLayoutGroup() = default;

    float spacing() const { return _spacing; }
    void spacing(float value) { _spacing = value; }
    float padding() const { return _padding; }
    void padding(float value) { _padding = value; }

    // Places the children now.
    void Arrange();

protected:
    void LateUpdate() override { Arrange(); }

private:
    float _spacing = 0;
    float _padding = 0;
};

}  // namespace Engine
