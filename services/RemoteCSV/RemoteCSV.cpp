#include "services/RemoteCSV/RemoteCSV.h"

#include "engine/platform/WebRequest.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "services/Factory/ServicesConfig.h"
#include "services/Firebase/QorFirebaseManager.h"

namespace Game {

void RemoteCSV::Awake() {
    QorFirebaseManager::eventRemoteConfigLoaded.Add(this, &RemoteCSV::QorFirebaseManager_EventRemoteConfigLoaded);
}

void RemoteCSV::Start() {
    if (_versionLocal() < _versionDefault && SaveRemoteData()) _versionLocal(_versionDefault);
}

void RemoteCSV::OnDestroy() {
    QorFirebaseManager::eventRemoteConfigLoaded.Remove(this, &RemoteCSV::QorFirebaseManager_EventRemoteConfigLoaded);
    if (_tween) _tween->Kill();
    _tween = nullptr;
    if (_request) _request->Abort();
    _request = nullptr;
}

void RemoteCSV::QorFirebaseManager_EventRemoteConfigLoaded() {
    // A published version equal to the stored or the built-in one is already here.
    if (_versionLocal() < _versionRemote() && _versionDefault < _versionRemote()) LoadRemoteData();
}

void RemoteCSV::LoadRemoteData() {
    if (_request) return;  // one download at a time; it reports for this event too
    const std::string remote = _urlRemote();
    const std::string url = (remote.empty() ? _urlDefault : remote) + "/export?format=csv";
    _request = Engine::WebRequest::Get(url);
    _request->allowInsecureHttp(ServicesConfig::allowInsecureHttp());
    _request->SetRequestHeader("Content-Type", "application/json");
    // A tuning sheet is a few kilobytes; far more is not one.
    _request->maxBodyBytes(kMaxSheetBytes);
    if (!_request->Send([this](const Engine::WebResponse& r) { WebRequest_Done(r); }, this)) {
        Engine::WebResponse failed;
        failed.error = "not sent";
        WebRequest_Done(failed);
    }
}

void RemoteCSV::WebRequest_Done(const Engine::WebResponse& response) {
    _request = nullptr;
    if (response.success && !response.body.empty()) {
        ParseCSV(response.body);
        if (SaveRemoteData()) _versionLocal(_versionRemote());
        return;
    }
    QOR_LOG_T(RemoteCSV, "the sheet did not download (" + (response.success ? std::string("empty") : response.error) +
                             ")");
    if (_reloadAttempCount >= _reloadAttempMax) return;  // given up until the next run
    if (_tween) _tween->Kill();
    _tween = Engine::Tweens::DelayedCall(_reloadInterval, [this] { LoadRemoteData(); }, /*ignoreTimeScale=*/true);
    _tween->SetLink(gameObjectCached());
    ++_reloadAttempCount;
}

}  // namespace Game
