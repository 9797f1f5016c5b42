#include "services/Ads/House/HouseConsentSdk.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/PrefabRegistry.h"
#include "engine/core/Ptr.h"
#include "engine/core/Runtime.h"
#include "framework/Runtime/Async/MainThreadDispatcher/MainThreadDispatcher.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "services/Ads/House/UIPopupConsent.h"
#include "services/Data/DataConsent.h"

namespace Game {

HouseConsentSdk::HouseConsentSdk() = default;

void HouseConsentSdk::Reply(Done done, std::optional<FormError> error) {
    if (done) _worker.Post([done = std::move(done), error] { done(error); });
}

void HouseConsentSdk::Update(const ConsentRequestParameters&, Done done) {
    // The decision is local: there is nothing to fetch, only the record to read (the update is
    // asked for on the main thread, at start-up).
    _decided = DataConsent::decision().value() != DataConsent::Unknown;
    Reply(std::move(done), std::nullopt);
}

void HouseConsentSdk::LoadAndShowConsentFormIfRequired(Done done) {
    if (_decided) return Reply(std::move(done), std::nullopt);
    // Called from any thread; the form is drawn on the main one.
    std::weak_ptr<HouseConsentSdk> weak = weak_from_this();
    QorFramework::MainThreadDispatcher::Enqueue([weak, done = std::move(done)]() mutable {
        if (auto self = weak.lock()) self->ShowForm(std::move(done));
    });
}

void HouseConsentSdk::ShowPrivacyOptionsForm(Done done) {
    std::weak_ptr<HouseConsentSdk> weak = weak_from_this();
    QorFramework::MainThreadDispatcher::Enqueue([weak, done = std::move(done)]() mutable {
        if (auto self = weak.lock()) self->ShowForm(std::move(done));
    });
}

void HouseConsentSdk::ShowForm(Done done) {
    // The template is a canvas of its own above the game's popups, so a popup the game opens
    // later (loading, tutorial) cannot cover the form.
    const Engine::Prefab* prefab = Engine::PrefabRegistry::Find(kFormTemplate);
    Engine::GameObject* root = prefab ? Engine::Instantiate(*prefab) : nullptr;
    UIPopupConsent* form = root ? root->GetComponentInChildren<UIPopupConsent>() : nullptr;
    QorFramework::Popup* popup = form ? form->gameObject()->GetComponent<QorFramework::Popup>() : nullptr;
    if (!popup) {
        if (root) Engine::Object::Destroy(root);
        QOR_LOG_ERROR_T(HouseConsentSdk, std::string("no consent form template '") + kFormTemplate + "' with a popup");
        return Reply(std::move(done), FormError{1, "the consent form could not be shown"});
    }
    if (Engine::Runtime* rt = Engine::Runtime::TryGet()) rt->DontDestroyOnLoad(root);
    Engine::Ptr<Engine::GameObject> holder(root);
    popup->onCloseEnd().Add(root, [holder] {
        if (holder) Engine::Object::Destroy(holder.get());
    });
    form->ShowCurrent(DataConsent::decision().value());
    std::weak_ptr<HouseConsentSdk> weak = weak_from_this();
    form->Construct([weak, done = std::move(done)](bool accepted) {
        DataConsent::decision().value(accepted ? DataConsent::Accepted : DataConsent::Declined);
        DataConsent::Save();
        if (auto self = weak.lock()) {
            self->_decided = true;
            self->Reply(done, std::nullopt);
        }
    });
}

}  // namespace Game
