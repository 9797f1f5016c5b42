/*
 * Owns the wipe event and carries out the wipe.
 */
#include "framework/Runtime/Data/QorDataBlockHelper.h"

#include "framework/Runtime/Core/QorStatics.h"
#include "framework/Runtime/Data/QorDataHelper.h"

namespace QorFramework {

QorEvent<>& QorDataBlockHelper::eventDelete() {
    static QorEvent<> event;
    static const bool registered = (QorStatics::Register([] { event.Clear(); }), true);
    (void)registered;
    return event;
}

std::error_code QorDataBlockHelper::ClearDeviceData() {
    // Raised before the deletion, so that live records are let go before their files are removed.
    eventDelete().Raise();
    return QorDataHelper::DeleteAllInDevice();
}

}  // namespace QorFramework
