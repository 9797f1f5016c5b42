#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ptr.h"
#include "engine/core/Runtime.h"
#include "framework/Runtime/Components/MonoCached.h"
#include "framework/Runtime/Core/QorStatics.h"
#include "framework/Runtime/Data/QorTypeName.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"

namespace QorFramework {

// A scene component with one registered instance per type, found or created on first use and,
// unless `_dontDestroyOnLoad` says otherwise, kept across scene loads. T's full name
// (QorTypeName.h: `static constexpr std::string_view FullName = "Game.AudioManager";`) names the
// object it is created on.
//
// Per type: Unresolved (nothing yet) -> Live (registered) -> Destroyed (the registered one was
// destroyed; `instance` yields null until a new one comes to life) and, from any state, Quitting
// (after the quit notification; `instance` yields null for the rest of the run).
template <class T>
class MonoSingleton : public MonoCached {
public:
    static T* instance() {
        static_assert(std::is_base_of_v<MonoSingleton<T>, T>, "T must derive from MonoSingleton<T>");
        Prepare();
        if (s_applicationIsQuitting || s_isDestroyed) return nullptr;
        if (!s_instance) s_instance = Engine::FindObjectOfType<T>();
        if (!s_instance) Instantiate();
        return s_instance.get();
    }
    // A live registered component; a destroyed one counts as absent.
    static bool hasInstance() { return static_cast<bool>(s_instance); }
    static bool isDestroyed() { return s_isDestroyed; }

protected:
    MonoSingleton() = default;

    virtual bool _dontDestroyOnLoad() const { return true; }

    // Subclasses that override these call the base first.
    void Awake() override {
        Prepare();
        T* self = static_cast<T*>(this);
        if (!s_instance) {
            s_isDestroyed = false;
            s_instance = self;
            if (_dontDestroyOnLoad())
                if (Engine::Runtime* rt = Engine::Runtime::TryGet()) rt->DontDestroyOnLoad(gameObject());
        } else if (s_instance.get() != self) {
            // A second one: it goes, with everything on its object.
            Engine::Object::Destroy(gameObject());
        }
    }
    void OnDestroy() override {
        if (s_instance.address() != static_cast<T*>(this)) return;
        s_instance.reset();
        s_isDestroyed = true;
    }
    void OnApplicationQuit() override {
        s_instance.reset();
        s_isDestroyed = true;
        s_applicationIsQuitting = true;
    }

private:
    static void Instantiate() {
        if (hasInstance()) return;
        Engine::GameObject* go = Engine::GameObject::Create(std::string(QorFullName<T>()));
        if (!go) {
            QOR_LOG_ERROR("MonoSingleton",
                          "cannot create " + std::string(QorFullName<T>()) + " without a scene");
            return;
        }
        T* made = go->AddComponent<T>();
        // Its Awake registered it; a subclass that skipped the base still gets stored.
        if (!s_instance && made->IsAlive()) s_instance = made;
    }

    static void Prepare() {
        static const bool registered = (QorStatics::Register(&Reset), true);
        (void)registered;
    }
    static void Reset() {
        s_instance.reset();
        s_applicationIsQuitting = false;
        s_isDestroyed = false;
    }

    static inline Engine::Ptr<T> s_instance;
    static inline bool s_applicationIsQuitting = false;
    static inline bool s_isDestroyed = false;
};

}  // namespace QorFramework
