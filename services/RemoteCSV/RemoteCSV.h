#pragma once

#include <memory>
#include <string>

#include "framework/Runtime/Components/MonoCached.h"

namespace Engine {
class Sequence;
class WebRequest;
struct WebResponse;
}  // namespace Engine

namespace Game {

// Downloads a published sheet as CSV when remote configuration names a version newer than both
// the one the player has and the built-in copy; stores the built-in copy on the first run.
// Kinds of sheet say where the versions and the address come from, and parse and store.
class RemoteCSV : public QorFramework::MonoCached {
public:
    static constexpr size_t kMaxSheetBytes = size_t{1} << 20;

    // Authored fields.
    int versionDefault() const { return _versionDefault; }
    void versionDefault(int value) { _versionDefault = value; }
    const std::string& urlDefault() const { return _urlDefault; }
    void urlDefault(std::string value) { _urlDefault = std::move(value); }
    int reloadAttempMax() const { return _reloadAttempMax; }
    void reloadAttempMax(int value) { _reloadAttempMax = value; }
    float reloadInterval() const { return _reloadInterval; }
    void reloadInterval(float value) { _reloadInterval = value; }

    int reloadAttempCount() const { return _reloadAttempCount; }
    // Whether a download is under way.
    bool isDownloading() const { return _request != nullptr; }

protected:
    RemoteCSV() = default;

    // The version the player has; the base keeps it in the component.
    virtual int _versionLocal() const { return _versionLocalValue; }
    virtual void _versionLocal(int value) { _versionLocalValue = value; }
    // The published version and address.
    virtual int _versionRemote() const { return 0; }
    virtual std::string _urlRemote() const { return {}; }
    // Turns the downloaded text into pending data.
    virtual void ParseCSV(const std::string& data) { (void)data; }
    // Stores the pending data; true on success.
    virtual bool SaveRemoteData() { return false; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void QorFirebaseManager_EventRemoteConfigLoaded();
    void LoadRemoteData();
    void WebRequest_Done(const Engine::WebResponse& response);

    int _versionDefault = 0;
    std::string _urlDefault;
    int _reloadAttempMax = 3;
    float _reloadInterval = 3;

    std::shared_ptr<Engine::Sequence> _tween;
    int _reloadAttempCount = 0;
    int _versionLocalValue = 0;
    std::shared_ptr<Engine::WebRequest> _request;
};

}  // namespace Game
