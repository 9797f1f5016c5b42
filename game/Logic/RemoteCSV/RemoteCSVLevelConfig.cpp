/*
 * Carries a downloaded level-tuning sheet into DataLevel. ParseCSV fills _configs with the rows,
 * or empties it when the sheet is refused. SaveRemoteData then writes the rows out and empties it
 * again, so a parse has to come before each save. The local version is kept in DataLevel, apart
 * from the rows.
 */
#include "game/Logic/RemoteCSV/RemoteCSVLevelConfig.h"

#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "game/Data/DataLevel.h"
#include "game/Logic/Firebase/QorFirebaseRemoteConfig.h"
#include "game/Logic/RemoteCSV/RemoteCSVReader.h"

namespace Game {

bool RemoteCSVLevelConfig::Parse(std::string_view text, std::vector<Config>& configs, std::string& error) {
    return RemoteCSVReader::ReadLevelConfigs(text, configs, error);
}

int RemoteCSVLevelConfig::_versionLocal() const {
    return DataLevel::configVersion().value();
}

void RemoteCSVLevelConfig::_versionLocal(int value) {
    DataLevel::configVersion().value(value);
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
    if (Parse(data, configs, error)) {
        _configs = std::move(configs);
        return;
    }
    // Refused whole: storing the part before the error would zero every later level's tuning
    // under the new version, and the sheet would never be fetched again.
    QOR_LOG_WARNING_T(RemoteCSVLevelConfig, "the downloaded sheet is not stored: " + error);
    _configs.reset();
}

bool RemoteCSVLevelConfig::SaveRemoteData() {
    // No value means the sheet was refused or already stored. An empty list is still a value: it
    // changes no level, saves and returns true.
    if (!_configs) return false;
    for (size_t k = 0; k < _configs->size(); ++k) {
        LevelData& data = DataLevel::Get(static_cast<int>(k));
        data.variant((*_configs)[k].variant);
        data.difficult((*_configs)[k].difficult);
    }
    _configs.reset();
    DataLevel::Save();
    return true;
}

}  // namespace Game
