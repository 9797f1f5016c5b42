/*
 * Keeps the liveness flag that handles read, and routes destruction to DestroyNow, at once or
 * through the runtime's delay list.
 */
#include "engine/core/Object.h"

#include "engine/core/Runtime.h"

namespace Engine {

namespace {
int g_nextInstanceId = 1;
}

Object::Object() : _liveness(std::make_shared<Liveness>()), _instanceId(g_nextInstanceId++) {}

Object::~Object() { _liveness->alive = false; }

void Object::Destroy(Object* obj, float delaySeconds) {
    if (!obj || !obj->IsAlive()) return;
    // Without a runtime nothing could count the delay, so the object is destroyed at once.
    if (delaySeconds > 0 && Runtime::TryGet()) {
        Runtime::Get().DestroyLater(obj, delaySeconds);
        return;
    }
    obj->DestroyNow(false);
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj || !obj->IsAlive()) return;
    obj->DestroyNow(true);
}

}  // namespace Engine
