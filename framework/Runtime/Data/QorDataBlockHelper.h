#pragma once

#include <system_error>

#include "framework/Runtime/Core/QorEvent.h"

namespace QorFramework {

// The reset that wipes every stored record.
class QorDataBlockHelper {
public:
    QorDataBlockHelper() = delete;

    // Raised when all stored records are wiped; every live record forgets itself on it.
    static QorEvent<>& eventDelete();

    // Raises eventDelete, then deletes every file of the device folder. A failure of the
    // deletion is not logged by the storage; it is returned.
    static std::error_code ClearDeviceData();
};

}  // namespace QorFramework
