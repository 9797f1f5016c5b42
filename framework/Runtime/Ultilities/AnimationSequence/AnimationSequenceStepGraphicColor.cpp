/*
 * Supplies the colour-specific parts of a tint to the shared templates in
 * AnimationSequenceStepAction, which read the graphic's colour, work out the end colour and make
 * the tween.
 */
#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequenceStepGraphicColor.h"

#include <cmath>

#include "engine/tween/Tweens.h"

namespace QorFramework {

namespace {
Engine::Color Read(const Engine::Graphic& graphic) {
    return graphic.color();
}
// MakeStepTween uses this twice over: at once with the end colour, and later, through ShowStart,
// with the colour read at the start.
void Write(Engine::Graphic& graphic, Engine::Color color) {
    graphic.color(color);
}
auto Make() {
    return [](Engine::Graphic* graphic, Engine::Color end, float duration) {
        return Engine::Tweens::ToColor(graphic, end, duration);
    };
}
float Sum(Engine::Color c) {
    return c.r + c.g + c.b + c.a;
}
}  // namespace

Engine::Graphic* AnimationSequenceStepGraphicColor::SelfTarget(AnimationSequence& animationSequence) const {
    return animationSequence.graphic();
}

std::shared_ptr<Engine::Tween> AnimationSequenceStepGraphicColor::GetTween(
    AnimationSequence& animationSequence) {
    return MakeStepTween<Engine::Color>(
        animationSequence, _value, Read, Write, Make(),
        [](Engine::Color a, Engine::Color b) { return std::fabs(Sum(a) - Sum(b)); });
}

std::shared_ptr<Engine::Tween> AnimationSequenceStepGraphicColor::GetResetTween(
    AnimationSequence& animationSequence) {
    // Neither writes the colour nor replaces what ShowStart restores, so making a reset tween
    // leaves the step's state alone.
    return MakeResetTween<Engine::Color>(animationSequence, Read, Make());
}

}  // namespace QorFramework
