#include "game/Data/DataLevel.h"

#include "game/Data/LevelDataDefaults.h"

namespace Game {

LevelData& DataLevel::Get(int index) {
    // An existing entry is kept, so a second call hands back the same object.
    auto& datas = instance()->_datas;
    auto it = datas.find(std::to_string(index));
    if (it != datas.end()) return it->second;
    return datas.emplace(std::to_string(index), LevelDataDefaults::For(index)).first->second;
}

void DataLevel::Init() {
    QorDataBlock::Init();
    if (!_configVersion) _configVersion = std::make_unique<QorFramework::QorValue<int>>(-1);
}

}  // namespace Game
