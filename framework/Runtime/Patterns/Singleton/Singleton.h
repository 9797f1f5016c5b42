#pragma once

#include <memory>

#include "framework/Runtime/Core/QorStatics.h"

namespace QorFramework {

// A plain object made on first use (default-constructed) and kept for the run. T derives from
// Singleton<T>; a private default constructor works if T befriends Singleton<T>.
template <class T>
class Singleton {
public:
    static T* instance() {
        if (!s_instance) {
            Prepare();
            s_instance.reset(new T());
        }
        return s_instance.get();
    }
    // Replaces the instance, null included; the singleton owns what it is given.
    static void SetInstance(std::unique_ptr<T> instance) {
        Prepare();
        s_instance = std::move(instance);
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static void Prepare() {
        static const bool registered = (QorStatics::Register(&Reset), true);
        (void)registered;
    }
    static void Reset() { s_instance.reset(); }

    static inline std::unique_ptr<T> s_instance;
};

}  // namespace QorFramework
