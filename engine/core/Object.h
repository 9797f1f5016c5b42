#pragma once

#include <memory>
#include <string>

namespace Engine {

// Shared by an object and every handle to it; cleared the moment the object is destroyed.
struct Liveness {
    bool alive = true;
};

// Base of everything that lives in a scene: game objects and their components.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int GetInstanceID() const { return _instanceId; }
    bool IsAlive() const { return _liveness->alive; }
    const std::shared_ptr<Liveness>& liveness() const { return _liveness; }

    // Marks the object destroyed at once (handles read null, OnDisable and OnDestroy run);
    // the memory is freed at the end of the frame. With a delay, all of that waits for the
    // given seconds of scaled time. Destroying a destroyed object does nothing.
    static void Destroy(Object* obj, float delaySeconds = 0);
    // Destroys and frees at once. Never call it on an object whose callback is running.
    static void DestroyImmediate(Object* obj);

protected:
    Object();
    void MarkDead() { _liveness->alive = false; }

private:
    virtual void DestroyNow(bool immediate) = 0;

    std::shared_ptr<Liveness> _liveness;
    int _instanceId;
};

}  // namespace Engine
