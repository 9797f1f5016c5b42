#pragma once

#include <string>
#include <vector>

#include "services/RemoteCSV/RemoteCSVLevelConfig.h"

namespace Game {

// The authored fields of the level-tuning sheet component, kept in
// assets/tuning/RemoteCSVLevelConfig.json (written by tools/levels/make_level_tuning.py).
struct RemoteCSVLevelConfigAsset {
    static constexpr const char* kPath = "tuning/RemoteCSVLevelConfig";

    int _versionDefault = 0;
    std::string _urlDefault;
    std::vector<RemoteCSVLevelConfig::Config> _configs;

    template <class A>
    void Fields(A& a) {
        a("_versionDefault", _versionDefault);
        a("_urlDefault", _urlDefault);
        a("_configs", _configs);
    }
};

}  // namespace Game
