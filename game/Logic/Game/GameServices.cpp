#include "game/Logic/Game/GameServices.h"

#include <memory>

#include "game/Data/DataLevel.h"
#include "game/Factory/FactoryPrefab.h"
#include "game/Logic/UI/UINotificationText.h"
#include "services/Ads/AdsPacing.h"
#include "services/RemoteCSV/ILevelConfigStore.h"

namespace Game {

namespace {

// The sheet's tuning goes into each level's record; its version is DataLevel.configVersion.
class DataLevelConfigStore : public ILevelConfigStore {
public:
    int version() const override { return DataLevel::configVersion().value(); }
    void version(int value) override { DataLevel::configVersion().value(value); }
    void Store(const std::vector<RemoteCSVConfig>& configs) override {
        for (size_t k = 0; k < configs.size(); ++k) {
            LevelData& data = DataLevel::Get(static_cast<int>(k));
            data.variant(configs[k].variant);
            data.difficult(configs[k].difficult);
        }
        DataLevel::Save();
    }
};

}  // namespace

void GameServices::Install() {
    AdsPacing::SetNotify([](const std::string& message) { UINotificationText::Push(message); });
    AdsPacing::SetBreakPopup([] { return FactoryPrefab::adsBreakPopup(); });
    ILevelConfigStore::Set(std::make_shared<DataLevelConfigStore>());
}

}  // namespace Game
