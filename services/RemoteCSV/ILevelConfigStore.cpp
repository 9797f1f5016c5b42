/*
 * Holds the one shared store; Set registers Reset with the framework's statics before the new
 * store replaces the old.
 */
#include "services/RemoteCSV/ILevelConfigStore.h"

#include <utility>

#include "framework/Runtime/Core/QorStatics.h"

namespace Game {

void ILevelConfigStore::Set(std::shared_ptr<ILevelConfigStore> store) {
    QorFramework::QorStatics::Register(&Reset);
    s_current = std::move(store);
}

void ILevelConfigStore::Reset() { s_current = nullptr; }

}  // namespace Game
