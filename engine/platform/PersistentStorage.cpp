/*
 * Makes Commit a no-op, so savers can call it unconditionally.
 */
#include "engine/platform/PersistentStorage.h"

namespace Engine {

void PersistentStorage::Commit() {}

}  // namespace Engine
