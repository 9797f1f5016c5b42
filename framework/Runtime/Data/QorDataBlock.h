#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ptr.h"
#include "framework/Runtime/Components/MonoCallback.h"
#include "framework/Runtime/Core/QorStatics.h"
#include "framework/Runtime/Data/QorDataBlockHelper.h"
#include "framework/Runtime/Data/QorDataHelper.h"
#include "framework/Runtime/Data/QorTypeName.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"

namespace QorFramework {

// Base of the persistent records. Each record type T has one live record, made on the first
// `instance` read from the stored copy (the file named by T's full name) or, failing that, new
// with defaults; it saves itself when the application pauses or quits, and on demand.
//
// A record type lists its persisted fields for the storage (QorBinaryTraits.h), each a
// QorValue held by std::unique_ptr so that a field the stored copy lacks stays empty, and
// overrides Init to fill the empty ones with their defaults, calling the base first:
//
//   void Init() override {
//       QorDataBlock::Init();
//       if (!_coin) _coin = std::make_unique<QorValue<int>>(0);
//   }
//
// The handlers act on the type's current record, never on the object that heard the event: after
// a wipe, a pause saves whatever record the type has now (a fresh one if need be). Records that a
// wipe replaced are kept alive and subscribed for the rest of the run, since a notification
// already under way may still call them; they only repeat the same save.
template <class T>
class QorDataBlock {
public:
    static T* instance() {
        if (!s_instance) {
            Prepare();
            s_instance = QorDataHelper::LoadFromDevice<T>();
            if (!s_instance) s_instance.reset(new T());
            // Stored first, so an Init that reads the record finds it.
            static_cast<QorDataBlock*>(s_instance.get())->Init();
        }
        return s_instance.get();
    }

    static void Save() { QorDataHelper::SaveToDevice<T>(*instance()); }

    static void Delete() {
        Retire();
        QorDataHelper::DeleteInDevice<T>();
    }

    QorDataBlock(const QorDataBlock&) = delete;
    QorDataBlock& operator=(const QorDataBlock&) = delete;
    virtual ~QorDataBlock() = default;

protected:
    QorDataBlock() = default;

    // Called once on every record that becomes live, loaded or new.
    virtual void Init() {
        if (MonoCallback* hub = MonoSingleton<MonoCallback>::instance()) {
            _hub = hub;
            hub->eventApplicationPause.Add(this, &QorDataBlock::MonoCallback_ApplicationOnPause);
            hub->eventApplicationQuit.Add(this, &QorDataBlock::MonoCallback_ApplicationOnQuit);
        } else {
            QOR_LOG_WARNING(QorFullName<T>(),
                            "no MonoCallback (quitting, or no scene); it will not save on pause or quit");
        }
        QorDataBlockHelper::eventDelete().Add(this, &QorDataBlock::QorDataBlockHelper_EventDelete);
    }

private:
    void MonoCallback_ApplicationOnPause(bool paused) {
        if (paused) Save();
    }
    void MonoCallback_ApplicationOnQuit() { Save(); }
    void QorDataBlockHelper_EventDelete() { Retire(); }

    void Unsubscribe() {
        if (MonoCallback* hub = _hub.get()) {
            hub->eventApplicationPause.Remove(this, &QorDataBlock::MonoCallback_ApplicationOnPause);
            hub->eventApplicationQuit.Remove(this, &QorDataBlock::MonoCallback_ApplicationOnQuit);
        }
        QorDataBlockHelper::eventDelete().Remove(this, &QorDataBlock::QorDataBlockHelper_EventDelete);
    }

    static void Retire() {
        if (s_instance) s_retired.push_back(std::move(s_instance));
    }

    static void Prepare() {
        static const bool registered = (QorStatics::Register(&Reset), true);
        (void)registered;
    }
    static void Reset() {
        std::vector<std::unique_ptr<T>> records = std::move(s_retired);
        s_retired.clear();
        if (s_instance) records.push_back(std::move(s_instance));
        for (auto& record : records) static_cast<QorDataBlock*>(record.get())->Unsubscribe();
    }

    static inline std::unique_ptr<T> s_instance;
    static inline std::vector<std::unique_ptr<T>> s_retired;

    Engine::Ptr<MonoCallback> _hub;
};

}  // namespace QorFramework
