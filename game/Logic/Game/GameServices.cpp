/*
 * Gives the ads pacing code two callbacks, one pushing a translated message as a notification and
 * one returning the break popup's template, and gives the level-tuning store an adapter onto the
 * level records. Translation and template are looked up when a callback runs, so neither is needed
 * at the time of the install.
 */
#include "game/Logic/Game/GameServices.h"

#include <memory>

#include "engine/assets/Localization.h"
#include "board/Level/LevelDealer.h"
#include "framework/Runtime/Data/QorDataHelper.h"
#include "game/Data/DataLevel.h"
#include "game/Data/LevelDataDefaults.h"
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
    // Row k belongs to level index k, so the order of the rows matters. The loop changes the
    // records in memory and a single save follows; the result reports that save.
    bool Store(const std::vector<RemoteCSVConfig>& configs) override {
        for (size_t k = 0; k < configs.size(); ++k) {
            LevelData& data = DataLevel::Get(static_cast<int>(k));
            data.variant(configs[k].variant);
            data.difficult(configs[k].difficult);
        }
        return QorFramework::QorDataHelper::SaveToDevice<DataLevel>(*DataLevel::instance());
    }
    RemoteCSVLimits limits() const override {
        RemoteCSVLimits limits;
        limits.maxRows = static_cast<size_t>(LevelDataDefaults::count());
        limits.minVariant = LevelDealer::kMinKinds;
        limits.maxVariant = LevelDealer::kMaxKinds;
        // The dealer spreads a triple by at most twice a board's stones; no board has 500.
        limits.minDifficult = 0;
        limits.maxDifficult = kMaxDifficult;
        return limits;
    }

private:
    // Twice 500 stones, the bound named above, gives 1000.
    static constexpr int kMaxDifficult = 1000;
};

}  // namespace

void GameServices::Install() {
    AdsPacing::SetNotify([](const std::string& message) { UINotificationText::Push(Engine::Localization::Tr(message)); });
    AdsPacing::SetBreakPopup([] { return FactoryPrefab::adsBreakPopup(); });
    ILevelConfigStore::Set(std::make_shared<DataLevelConfigStore>());
}

}  // namespace Game
