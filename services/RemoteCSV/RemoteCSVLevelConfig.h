#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/RemoteCSV/ILevelConfigStore.h"
#include "services/RemoteCSV/RemoteCSV.h"
#include "services/RemoteCSV/RemoteCSVReader.h"

namespace Game {

// The level-tuning sheet: per level, how many icon kinds it deals and how far apart a triple's
// stones are dealt, kept by the game's `ILevelConfigStore` (its level records). The versions and the
// address come from remote configuration; the stored version is the store's.
class RemoteCSVLevelConfig : public RemoteCSV {
public:
    using Config = RemoteCSVConfig;

    RemoteCSVLevelConfig() = default;

    // The built-in copy of the sheet; element k belongs to the level with index k.
    const std::optional<std::vector<Config>>& configs() const { return _configs; }
    void configs(std::optional<std::vector<Config>> value) { _configs = std::move(value); }

    // Reads a sheet as RemoteCSVReader does, without limits; downloads are held to the store's.
    static bool Parse(std::string_view text, std::vector<Config>& configs, std::string& error);

protected:
    int _versionLocal() const override;
    void _versionLocal(int value) override;
    int _versionRemote() const override;
    std::string _urlRemote() const override;
    void ParseCSV(const std::string& data) override;
    bool SaveRemoteData() override;

private:
    std::optional<std::vector<Config>> _configs = std::vector<Config>{};
};

}  // namespace Game
