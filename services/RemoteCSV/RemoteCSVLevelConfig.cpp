/*
 * Connects the download logic of the base class to the level-tuning store. ParseCSV leaves the
 * parsed rows pending in _configs, SaveRemoteData hands them to the store and empties the field,
 * and the base raises the local version only after that save returned true. The store is looked up
 * anew on each use, so one set or forgotten between calls takes effect at once.
 */
#include "services/RemoteCSV/RemoteCSVLevelConfig.h"

#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "services/Firebase/QorFirebaseRemoteConfig.h"
#include "services/RemoteCSV/RemoteCSVReader.h"

namespace Game {

bool RemoteCSVLevelConfig::Parse(std::string_view text, std::vector<Config>& configs, std::string& error) {
    return RemoteCSVReader::ReadLevelConfigs(text, configs, error);
}

int RemoteCSVLevelConfig::_versionLocal() const {
    const ILevelConfigStore* store = ILevelConfigStore::current();
    return store ? store->version() : RemoteCSV::_versionLocal();
}

void RemoteCSVLevelConfig::_versionLocal(int value) {
    if (ILevelConfigStore* store = ILevelConfigStore::current())
        store->version(value);
    else
        RemoteCSV::_versionLocal(value);
}

int RemoteCSVLevelConfig::_versionRemote() const {
    return QorFirebaseRemoteConfig::instance()->levelConfigVersion;
}

std::string RemoteCSVLevelConfig::_urlRemote() const {
    return QorFirebaseRemoteConfig::instance()->levelConfigURL;
}

void RemoteCSVLevelConfig::ParseCSV(const std::string& data) {
    std::vector<Config> configs;
    std::string error;
    const ILevelConfigStore* store = ILevelConfigStore::current();
    if (RemoteCSVReader::ReadLevelConfigs(data, configs, error, store ? store->limits() : RemoteCSVLimits{})) {
        _configs = std::move(configs);
        return;
    }
    // Refused whole: storing the part before the error would zero every later level's tuning
    // under the new version, and the sheet would never be fetched again.
    QOR_LOG_WARNING_T(RemoteCSVLevelConfig, "the downloaded sheet is not stored: " + error);
    // With nothing pending, the SaveRemoteData call that follows returns false and the local
    // version stays.
    _configs.reset();
}

bool RemoteCSVLevelConfig::SaveRemoteData() {
    if (!_configs) return false;
    ILevelConfigStore* store = ILevelConfigStore::current();
    if (!store) {
        QOR_LOG_ERROR_T(RemoteCSVLevelConfig, "no store for the level tuning is set up: the sheet is not kept");
        return false;
    }
    const bool saved = store->Store(*_configs);
    // Emptied even when the save failed, so another call returns false until ParseCSV or the
    // configs setter fills the field again.
    _configs.reset();
    if (!saved) QOR_LOG_ERROR_T(RemoteCSVLevelConfig, "the level tuning could not be saved; the sheet is fetched again");
    return saved;
}

}  // namespace Game
