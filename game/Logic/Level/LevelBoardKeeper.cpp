/*
 * Writes the board to the device after a move and, once a saved board has been rebuilt, tells the
 * level's parts which stones were in the tray, in the undo history and scored. Both directions
 * rest on a stone's index in the Level's list: tray and undo are stored as such indexes, so a
 * resumed list must come back in the saved order. `_inLevel` gates the saving: a start or a
 * continue sets it, a result or the home screen clears it.
 */
#include "game/Logic/Level/LevelBoardKeeper.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "framework/Runtime/Async/Coroutine/CoroutineUtility.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Extensions/Collections/ExtensionsArray.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "game/Data/DataBoard.h"
#include "game/Data/DataLevel.h"
#include "game/Event/Home/EventHomeStart.h"
#include "game/Event/Level/EventBoardChanged.h"
#include "game/Event/Level/EventLevelConstructed.h"
#include "game/Event/Level/EventLevelContinue.h"
#include "game/Event/Level/EventLevelResult.h"
#include "game/Event/Level/EventLevelResume.h"
#include "game/Event/Level/EventLevelStart.h"
#include "game/Factory/FactoryLevel.h"
#include "game/Logic/Command/CommandManager.h"
#include "game/Logic/Command/CommandStoneCollect.h"
#include "game/Logic/Level/Level.h"
#include "game/Logic/Queue/Queue.h"
#include "game/Logic/Stone/Stone.h"

namespace Game {

using Engine::Ptr;
using QorFramework::StaticBus;

void LevelBoardKeeper::Awake() {
    _level = GetComponent<Level>();
    if (!_level) QOR_LOG_ERROR_T(LevelBoardKeeper, "no Level on the board object: no board is kept");
    StaticBus<EventLevelStart>::Subscribe(this, &LevelBoardKeeper::StaticBus_LevelStart);
    StaticBus<EventLevelConstructed>::Subscribe(this, &LevelBoardKeeper::StaticBus_LevelConstructed);
    StaticBus<EventBoardChanged>::Subscribe(this, &LevelBoardKeeper::StaticBus_BoardChanged);
    StaticBus<EventLevelResult>::Subscribe(this, &LevelBoardKeeper::StaticBus_LevelResult);
    StaticBus<EventHomeStart>::Subscribe(this, &LevelBoardKeeper::StaticBus_HomeStart);
    StaticBus<EventLevelContinue>::Subscribe(this, &LevelBoardKeeper::StaticBus_LevelContinue);
}

void LevelBoardKeeper::OnDestroy() {
    StaticBus<EventLevelStart>::Unsubscribe(this, &LevelBoardKeeper::StaticBus_LevelStart);
    StaticBus<EventLevelConstructed>::Unsubscribe(this, &LevelBoardKeeper::StaticBus_LevelConstructed);
    StaticBus<EventBoardChanged>::Unsubscribe(this, &LevelBoardKeeper::StaticBus_BoardChanged);
    StaticBus<EventLevelResult>::Unsubscribe(this, &LevelBoardKeeper::StaticBus_LevelResult);
    StaticBus<EventHomeStart>::Unsubscribe(this, &LevelBoardKeeper::StaticBus_HomeStart);
    StaticBus<EventLevelContinue>::Unsubscribe(this, &LevelBoardKeeper::StaticBus_LevelContinue);
}

void LevelBoardKeeper::StaticBus_LevelStart(const EventLevelStart&) {
    _inLevel = true;
}

// An index is a position in the Level's list, the same position SaveBoard gives the stone's
// record. The old map is emptied first, since its keys are addresses of the previous board's
// stones; a null level or another object's level leaves it empty.
void LevelBoardKeeper::StaticBus_LevelConstructed(const EventLevelConstructed& e) {
    _indexes.clear();
    Level* level = e.level();
    if (!level || level != _level.get()) return;
    const auto& stones = level->stones();
    for (size_t i = 0; i < stones.size(); ++i) _indexes[stones[i].get()] = static_cast<int>(i);
    if (level->resumed()) Resume(*level);
}

// The stones are back in their places; the tray, the undo history and the win's count are told
// at the end of the frame, once every part of the level has heard its start and reset itself.
void LevelBoardKeeper::Resume(Level& level) {
    const DataBoard& saved = *DataBoard::instance();
    const auto& stones = level.stones();
    std::vector<Stone*> tray;
    // Saved indexes are used unchecked, so each must lie inside the list. A tray of [4, 9] means
    // the fifth and the tenth stone, which holds because a resumed Level keeps the saved order.
    for (std::int32_t i : saved.tray) tray.push_back(stones[static_cast<size_t>(i)].get());
    std::vector<EventLevelResume::Collect> undo;
    for (std::int32_t i : saved.undo) {
        Stone* stone = stones[static_cast<size_t>(i)].get();
        // Still on its board place: the tray takes it only when the resume is told.
        undo.push_back({stone, stone->transformCached()->position()});
    }
    int scored = 0;
    for (const BoardStoneRecord& s : saved.stones)
        if (s.place == BoardStonePlace::Scored) ++scored;
    QOR_LOG_T(LevelBoardKeeper, "level " + std::to_string(saved.level + 1) + " resumed: " +
                                    std::to_string(tray.size()) + " in the tray, " + std::to_string(scored) +
                                    " scored, " + std::to_string(undo.size()) + " to undo");
    // Ptr, not raw: a level left in this very frame takes its stones with it.
    std::vector<Ptr<Stone>> trayLive(tray.begin(), tray.end());
    std::vector<std::pair<Ptr<Stone>, Engine::Vector3>> undoLive;
    for (const auto& c : undo) undoLive.emplace_back(c.stone, c.position);
    Ptr<Level> levelLive(&level);
    // The level may be gone by the end of the frame, and then nothing is told. Otherwise the raw
    // lists are made afresh from the stones still alive, in the same order, while the scored count
    // stays as taken from the records.
    QorFramework::CoroutineUtility::WaitForEndOfFrame([levelLive, trayLive, undoLive, scored] {
        if (!levelLive) return;
        std::vector<Stone*> t;
        for (const Ptr<Stone>& s : trayLive)
            if (s) t.push_back(s.get());
        std::vector<EventLevelResume::Collect> u;
        for (const auto& [s, position] : undoLive)
            if (s) u.push_back({s.get(), position});
        StaticBus<EventLevelResume>::Post(EventLevelResume(std::move(t), std::move(u), scored));
    });
}

void LevelBoardKeeper::StaticBus_BoardChanged(const EventBoardChanged&) {
    if (_inLevel) SaveBoard();
}

// Fills the one DataBoard instance and writes it to the device as the last step. Each early false
// comes before that write, so what was saved earlier stays on the device.
bool LevelBoardKeeper::SaveBoard() {
    Level* level = _level.get();
    Queue* queue = _queue.get();
    if (!_inLevel || !level || !queue || level->stones().empty()) return false;
    const std::vector<std::string>& configs = FactoryLevel::configs();
    if (configs.empty()) return false;

    DataBoard& board = *DataBoard::instance();
    board.level = DataLevel::index();
    // Must stay the same lookup LevelConstructor loads the layout by, since that path is handed to
    // the saved board's check when the level is built again.
    board.layout = QorFramework::ExtensionsArray::GetLoop(configs, DataLevel::index());
    const auto& stones = level->stones();
    board.stones.resize(stones.size());
    for (size_t i = 0; i < stones.size(); ++i) {
        // resize keeps the records of an earlier save, so the fields are written anew for each
        // stone, moved or not.
        BoardStoneRecord& record = board.stones[i];
        const Stone* stone = stones[i].get();
        if (!stone) {
            QOR_LOG_ERROR_T(LevelBoardKeeper, "a stone of the board is gone; the board is not saved");
            return false;
        }
        const Stone::Place place = stone->place();
        record.x = place.x;
        record.y = place.y;
        record.layer = place.layer;
        record.id = stone->settledId();
        // Scored is asked first, so a stone that is both collected and scored is saved as Scored,
        // in line with the tray loop below, which skips scored stones.
        record.place = stone->isScored()      ? BoardStonePlace::Scored
                       : stone->isCollected() ? BoardStonePlace::Tray
                                              : BoardStonePlace::Board;
    }
    board.tray.clear();
    for (const Ptr<Stone>& stone : queue->stones()) {
        if (!stone || stone->isScored()) continue;
        // The tray is stored in queue order. With stones 7, 2 and 5 in the queue and 2 already
        // scored, it becomes [7, 5]. A stone missing from the map is left out.
        auto it = _indexes.find(stone.get());
        if (it != _indexes.end()) board.tray.push_back(it->second);
    }
    board.undo.clear();
    for (const std::shared_ptr<ICommand>& command : CommandManager::stack()) {
        // Other commands give null here and are passed over, so the list holds collects alone, in
        // the order of the stack.
        auto* collect = dynamic_cast<CommandStoneCollect*>(command.get());
        if (!collect) continue;
        auto it = _indexes.find(collect->stone());
        if (it != _indexes.end()) board.undo.push_back(it->second);
    }
    return QorFramework::QorDataHelper::SaveToDevice(board);
}

void LevelBoardKeeper::StaticBus_LevelResult(const EventLevelResult&) {
    // Cleared before the drop, so a board change heard after the result does not save the board
    // again.
    _inLevel = false;
    DataBoard::Drop();
}

void LevelBoardKeeper::StaticBus_HomeStart(const EventHomeStart&) {
    // Home at start-up keeps the board for Play; home from a level leaves it.
    if (!_inLevel) return;
    _inLevel = false;
    DataBoard::Drop();
}

void LevelBoardKeeper::StaticBus_LevelContinue(const EventLevelContinue&) {
    // The Undo that follows is the level's next move, and saves the board again.
    _inLevel = true;
}

}  // namespace Game
