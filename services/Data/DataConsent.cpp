/*
 * Fills a missing decision with Unknown, so decision() can dereference it.
 */
#include "services/Data/DataConsent.h"

namespace Game {

void DataConsent::Init() {
    QorDataBlock::Init();
    if (!_decision) _decision = std::make_unique<QorFramework::QorValue<int>>(Unknown);
}

}  // namespace Game
