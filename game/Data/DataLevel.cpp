#include "game/Data/DataLevel.h"

namespace Game {

LevelData& DataLevel::Get(int index) {
    // try_emplace keeps an existing entry, so a second call hands back the same object.
    return instance()->_datas.try_emplace(std::to_string(index), 9, 0).first->second;
}

void DataLevel::Init() {
    QorDataBlock::Init();
    if (!_configVersion) _configVersion = std::make_unique<QorFramework::QorValue<int>>(-1);
}

}  // namespace Game
