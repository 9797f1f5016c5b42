/*
 * Counts a label up as collected coins land: the begin event raises the target _to, each return
 * shows a share of the way from _from to _to, and the end event settles on _to.
 */
#include "content/Showcase/ShowcaseCoinCounter.h"

#include <cmath>
#include <string>

namespace Game {

void ShowcaseCoinCounter::coins(int value) {
    _from = _to = value;
    Show(value);
}

void ShowcaseCoinCounter::Awake() {
    if (QorFramework::QorCollectDestination* d = destination.get()) {
        d->eventReturnBegin.Add(this, &ShowcaseCoinCounter::Destination_EventReturnBegin);
        d->eventReturn.Add(this, &ShowcaseCoinCounter::Destination_EventReturn);
        d->eventReturnEnd.Add(this, &ShowcaseCoinCounter::Destination_EventReturnEnd);
    }
    Show(_shown);
}

void ShowcaseCoinCounter::OnDestroy() {
    if (QorFramework::QorCollectDestination* d = destination.get()) {
        d->eventReturnBegin.Remove(this, &ShowcaseCoinCounter::Destination_EventReturnBegin);
        d->eventReturn.Remove(this, &ShowcaseCoinCounter::Destination_EventReturn);
        d->eventReturnEnd.Remove(this, &ShowcaseCoinCounter::Destination_EventReturnEnd);
    }
}

void ShowcaseCoinCounter::Destination_EventReturnBegin(int amount) {
    // The shares that follow cover everything in flight, from what the counter shows now.
    _from = _shown;
    _to += amount;
}

void ShowcaseCoinCounter::Destination_EventReturn(float share) {
    // With _from 100 and _to 150, a share of 0.5 shows 125. Rounding gives the nearest whole coin,
    // where the cast alone would drop the fraction.
    Show(_from + static_cast<int>(std::lround((_to - _from) * share)));
}

void ShowcaseCoinCounter::Destination_EventReturnEnd() {
    // While more returns are expected the count is left to them, so it does not jump ahead.
    if (destination && destination->returnExpect() == 0) Show(_to);
}

void ShowcaseCoinCounter::Show(int value) {
    _shown = value;
    if (label) label->text(std::to_string(value));
}

}  // namespace Game
