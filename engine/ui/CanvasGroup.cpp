/*
 * Combines the alpha and input flags of enabled canvas groups, in either direction along the
 * hierarchy. Resolve climbs from a transform towards the root, for a single query; Apply folds one
 * object's groups into a state handed down to it, for walks down the tree. Both start from the
 * neutral state, so objects without groups change nothing.
 */
#include "engine/ui/CanvasGroup.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Redraw.h"
#include "engine/core/Transform.h"

namespace Engine {

void CanvasGroup::alpha(float value) {
    // NaN would slip through the clamp below, since its comparisons are false, and would then
    // spoil each alpha it is multiplied into.
    if (std::isnan(value)) {
        Log::Warning("CanvasGroup '" + name() + "': alpha NaN ignored");
        return;
    }
    float clamped = value < 0 ? 0 : (value > 1 ? 1 : value);
    if (clamped == _alpha) return;
    _alpha = clamped;
    Redraw::Mark();
}

CanvasGroup::State CanvasGroup::Resolve(const Transform* t) {
    State s;
    for (; t; t = t->parent()) {
        bool stop = false;
        for (const auto& c : t->gameObject()->components()) {
            if (!c->Is(kCanvasGroup)) continue;
            auto* g = static_cast<const CanvasGroup*>(c.get());
            if (!g->IsAlive() || !g->enabled()) continue;
            s.alpha *= g->_alpha;
            s.interactable = s.interactable && g->_interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->_blocksRaycasts;
            stop = stop || g->_ignoreParentGroups;
        }
        // Tested after the whole component list, so the object's other groups still count whatever
        // their order.
        if (stop) break;
    }
    return s;
}

CanvasGroup::State CanvasGroup::Apply(State inherited, const GameObject& object) {
    State own;
    bool reset = false;
    bool any = false;
    for (const auto& c : object.components()) {
        if (!c->Is(kCanvasGroup)) continue;
        auto* g = static_cast<const CanvasGroup*>(c.get());
        if (!g->IsAlive() || !g->enabled()) continue;
        any = true;
        own.alpha *= g->_alpha;
        own.interactable = own.interactable && g->_interactable;
        own.blocksRaycasts = own.blocksRaycasts && g->_blocksRaycasts;
        reset = reset || g->_ignoreParentGroups;
    }
    if (!any) return inherited;
    if (reset) return own;
    // An inherited alpha of 0.5 and an own alpha of 0.5 give 0.25; with a reset, the own 0.5
    // stands.
    return {inherited.alpha * own.alpha, inherited.interactable && own.interactable,
            inherited.blocksRaycasts && own.blocksRaycasts};
}

}  // namespace Engine
