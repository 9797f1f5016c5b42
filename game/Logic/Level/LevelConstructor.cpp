/*
 * Turns the current level's layout into a board of stones, dealt anew or put back from the board
 * saved in progress. A level start loads and parses the layout, then Construct announces the
 * coming board, makes the stones from the top layer down, links each to those covering it, gives
 * out the ids, fills the Level and posts EventLevelConstructed last. A level that is only coming
 * has its layout measured and announced ahead. Stones, layers and ids are parallel lists matched
 * by index, so a change of order must keep them matched. On failure the board is emptied instead.
 */
#include "game/Logic/Level/LevelConstructor.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <vector>

#include "board/Level/LevelConfig.h"
#include "board/Level/LevelDealer.h"
#include "board/Solver/Solver.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/platform/SecureRandom.h"
#include "framework/Runtime/Extensions/Collections/ExtensionsArray.h"
#include "framework/Runtime/Extensions/Engine/ExtensionsTransform.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "game/Data/DataBoard.h"
#include "game/Data/DataLevel.h"
#include "game/Event/Home/EventHomeStart.h"
#include "game/Event/Level/EventBoardComing.h"
#include "game/Event/Level/EventLevelComing.h"
#include "game/Event/Level/EventLevelConstructed.h"
#include "game/Event/Level/EventLevelStart.h"
#include "game/Factory/FactoryConfig.h"
#include "game/Factory/FactoryLevel.h"
#include "game/Factory/FactoryPrefab.h"
#include "game/Logic/Level/Level.h"
#include "game/Logic/Level/LevelSolverBoard.h"
#include "game/Logic/Stone/Stone.h"

namespace Game {

using Engine::Ptr;
using QorFramework::ExtensionsArray;
using QorFramework::StaticBus;

namespace {

// A stone's place: x, board y (layout y negated) and layer index, compared exactly.
struct StoneKey {
    float x, y, layer;
    bool operator==(const StoneKey&) const = default;
};

struct StoneKeyHash {
    // A layout y of 0 is negated to -0, while a search from -0.5 going up by 0.5 asks for +0. Both
    // must reach the same entry.
    size_t operator()(const StoneKey& k) const {
        // Adding 0 turns -0 into +0: they compare equal, so they must hash alike.
        auto bits = [](float v) { return static_cast<uint64_t>(std::bit_cast<uint32_t>(v + 0.0f)); };
        uint64_t h = bits(k.x) * 0x9E3779B97F4A7C15ull;
        h ^= bits(k.y) + 0x7F4A7C159E3779B9ull + (h << 6) + (h >> 2);
        h ^= bits(k.layer) + 0x94D049BB133111EBull + (h << 6) + (h >> 2);
        return static_cast<size_t>(h);
    }
};

using StoneMap = std::unordered_map<StoneKey, Stone*, StoneKeyHash>;

// Fills the links of the stone at (x, b) in layer `layer` from the layers above it, lowest
// first; a link once found is kept, and the search ends as soon as the stone is known covered.
void SearchBlockers(Stone& stone, float x, float b, int layer, int layerCount, const StoneMap& map) {
    Stone *tl = nullptr, *tr = nullptr, *bl = nullptr, *br = nullptr, *c = nullptr, *l = nullptr,
          *r = nullptr, *t = nullptr, *bo = nullptr;
    // The nearest layer above comes first, so a link names the lowest stone over that spot. For
    // the top layer the loop does not run and its links stay null.
    for (int k = layer + 1; k < layerCount; ++k) {
        const float fk = static_cast<float>(k);
        auto fill = [&](Stone*& link, float px, float py) {
            if (link) return;
            auto it = map.find(StoneKey{px, py, fk});
            if (it != map.end()) link = it->second;
        };
        // Stones are one unit wide, so one centred half a unit off both ways covers a quarter.
        // With coordinates in halves the sums are exact: a stone at (1, -2) looks for (1.5, -1.5)
        // here. The four corners may come from different layers and together cover the whole
        // stone.
        fill(tr, x + 0.5f, b + 0.5f);
        fill(tl, x - 0.5f, b + 0.5f);
        fill(br, x + 0.5f, b - 0.5f);
        fill(bl, x - 0.5f, b - 0.5f);
        if (tl && tr && bl && br) break;
        fill(c, x, b);
        // A stone exactly above covers everything, so the links after it are not searched. Failing
        // that, a left and a right half together do the same.
        if (c) break;
        fill(l, x - 0.5f, b);
        fill(r, x + 0.5f, b);
        if (l && r) break;
        fill(t, x, b + 0.5f);
        fill(bo, x, b - 0.5f);
    }
    stone.blockTL = tl;
    stone.blockTR = tr;
    stone.blockBL = bl;
    stone.blockBR = br;
    stone.blockC = c;
    stone.blockL = l;
    stone.blockR = r;
    stone.blockT = t;
    stone.blockB = bo;
}

// With the "deals that can be won" switch: while the solver proves the deal lost within its
// small budget, deal again on the same places (each layer's order shuffled anew, the same rule),
// at most a few times; a deal it cannot decide is kept, and so is the last one. Reorders `order`
// to the kept deal's list and returns its ids.
std::vector<int> DealWinnable(std::vector<Stone*>& order, const std::vector<int>& layers,
                              std::vector<int> ids, const LevelData& data, const std::string& source) {
    SolverBoard board =
        LevelSolverBoard::FromStones(std::vector<const Stone*>(order.begin(), order.end()), layers, ids);
    Solver::Options options;
    options.budgetNodes = std::max(FactoryConfig::levelDealWinnableNodes(), 1);
    const int tries = std::max(FactoryConfig::levelDealWinnableTries(), 0);
    // Each turn tests the present deal before replacing it. With 3 tries there are at most 3
    // solves and 3 new deals, the third going out untested; with 0 the first deal stays.
    for (int redeal = 0; redeal < tries; ++redeal) {
        if (Solver::Solve(board, options).answer != Solver::Answer::Unwinnable) break;
        QOR_LOG_T(LevelConstructor, source + ": the deal cannot be won; dealing again");
        board.Redeal(data.variant(), data.difficult(), &Engine::SecureRandom::Byte);
    }
    std::vector<Stone*> dealt;
    dealt.reserve(order.size());
    for (size_t i = 0; i < board.stones.size(); ++i) {
        // `origin` is a stone's position in the list passed in. If entry 0 has origin 5, order[5]
        // moves to the front and takes ids[0]. A second list is needed, as writing into `order`
        // would overwrite stones not yet read.
        dealt.push_back(order[static_cast<size_t>(board.stones[i].origin)]);
        ids[i] = board.stones[i].id;
    }
    order = std::move(dealt);
    return ids;
}

// The stones' centres widened by half a stone each way: the board's own extent.
Engine::Rect PaddedBounds(Engine::Rect bounds) {
    // Centres spanning (0, 0) to (4, 3) give a rectangle from (-0.5, -0.5), 5 wide and 4 high.
    return Engine::Rect(bounds.x - 0.5f, bounds.y - 0.5f, bounds.width + 1, bounds.height + 1);
}

// Grows `bounds` to hold a stone centred at (x, board y b).
void Include(Engine::Rect& bounds, float x, float b) {
    // The far edges are taken before x and y move, since they are measured from the old corner.
    // With x 0 and width 2, adding -1 keeps the edge at 2 and gives width 3.
    const float xMax = std::max(bounds.x + bounds.width, x), yMax = std::max(bounds.y + bounds.height, b);
    bounds.x = std::min(bounds.x, x);
    bounds.y = std::min(bounds.y, b);
    bounds.width = xMax - bounds.x;
    bounds.height = yMax - bounds.y;
}

// The board a layout makes, as Construct measures it while placing the stones.
Engine::Rect LayoutBounds(const LevelConfig& config) {
    Engine::Rect bounds;
    // Layout y is negated here as it is for the stones themselves, so the bounds are in board
    // units.
    for (size_t i = config.layers.size(); i-- > 0;)
        for (LevelConfig::Position p : config.layers[i].stones) Include(bounds, p.x, -p.y);
    return PaddedBounds(bounds);
}

int DealtKinds() {
    return std::clamp(DataLevel::Get(DataLevel::index()).variant(), LevelDealer::kMinKinds,
                      LevelDealer::kMaxKinds);
}

}  // namespace

LevelConstructor::LevelConstructor() {
    _receivesUpdates = false;
}

// The old stones go before the text is parsed. A broken layout also empties the Level's list, and
// no EventLevelConstructed follows; a good one is dealt anew, without a look at the saved board.
bool LevelConstructor::ConstructLayout(const std::string& text, const std::string& source) {
    QorFramework::ExtensionsTransform::DestroyChildren(transformCached());
    std::string error;
    std::optional<LevelConfig> config = LevelConfig::ParsePlayable(text, error);
    if (!config) {
        QOR_LOG_ERROR_T(LevelConstructor, source + ": broken layout, the board stays empty: " + error);
        ClearBoard();
        return false;
    }
    return Construct(*config, source);
}

void LevelConstructor::Awake() {
    _level = GetComponent<Level>();
    if (!_level) QOR_LOG_ERROR_T(LevelConstructor, "'" + gameObject()->name() + "' has no Level beside it");
    StaticBus<EventLevelStart>::Subscribe(this, &LevelConstructor::StaticBus_LevelStart);
    StaticBus<EventLevelComing>::Subscribe(this, &LevelConstructor::StaticBus_LevelComing);
    StaticBus<EventHomeStart>::Subscribe(this, &LevelConstructor::StaticBus_HomeStart);
}

void LevelConstructor::OnDestroy() {
    StaticBus<EventLevelStart>::Unsubscribe(this, &LevelConstructor::StaticBus_LevelStart);
    StaticBus<EventLevelComing>::Unsubscribe(this, &LevelConstructor::StaticBus_LevelComing);
    StaticBus<EventHomeStart>::Unsubscribe(this, &LevelConstructor::StaticBus_HomeStart);
}

void LevelConstructor::StaticBus_LevelStart(const EventLevelStart&) {
    ConstructCurrent();
}

// The coming board's places are the layout's whether it is dealt anew or resumed, so its
// bounds are known before it is built. Nothing is logged here: the start itself reports a
// layout that cannot be read.
void LevelConstructor::StaticBus_LevelComing(const EventLevelComing&) {
    const std::vector<std::string>& configs = FactoryLevel::configs();
    if (configs.empty()) return;
    std::optional<std::string> text =
        Engine::Resources::LoadText(ExtensionsArray::GetLoop(configs, DataLevel::index()));
    if (!text) return;
    std::string error;
    std::optional<LevelConfig> config = LevelConfig::ParsePlayable(*text, error);
    if (!config) return;
    // Bounds and kinds come from the same helpers Construct uses, so for an unchanged level both
    // announcements agree; `ahead` tells them apart.
    StaticBus<EventBoardComing>::Post(
        EventBoardComing(LayoutBounds(*config), transformCached(), DealtKinds(), /*ahead=*/true));
}

void LevelConstructor::ConstructCurrent() {
    QorFramework::ExtensionsTransform::DestroyChildren(transformCached());
    const std::vector<std::string>& configs = FactoryLevel::configs();
    if (configs.empty()) {
        QOR_LOG_ERROR_T(LevelConstructor, "FactoryLevel lists no layouts; the board stays empty");
        ClearBoard();
        return;
    }
    const std::string& path = ExtensionsArray::GetLoop(configs, DataLevel::index());
    std::optional<std::string> text = Engine::Resources::LoadText(path);
    if (!text) {
        QOR_LOG_ERROR_T(LevelConstructor, path + ": the layout cannot be read; the board stays empty");
        ClearBoard();
        return;
    }
    if (!DataBoard::HasBoard()) {
        ConstructLayout(*text, path);
        return;
    }
    std::string error;
    std::optional<LevelConfig> config = LevelConfig::ParsePlayable(*text, error);
    if (!config) {
        // Parses the same text again to reach the failure path there, which logs the error and
        // empties the board. The saved board is not dropped for it.
        ConstructLayout(*text, path);
        return;
    }
    // Places are listed in layout coordinates, as SaveBoard stores them: y 2 stays 2 though the
    // stone stands at board y -2. The id 0 merely fills the record, as a layout has no ids.
    std::vector<BoardStoneRecord> places;
    for (int i = 0; i < static_cast<int>(config->layers.size()); ++i)
        for (LevelConfig::Position p : config->layers[static_cast<size_t>(i)].stones)
            places.push_back(BoardStoneRecord{p.x, p.y, i, 0, BoardStonePlace::Board});
    const DataBoard& saved = *DataBoard::instance();
    std::string problem = saved.Problem(DataLevel::index(), path, places);
    if (!problem.empty()) {
        QOR_LOG_WARNING_T(LevelConstructor, "the board saved in progress is not played again (" + problem +
                                                "); level " + std::to_string(DataLevel::index() + 1) +
                                                " is dealt anew");
        DataBoard::Drop();
        Construct(*config, path);
        return;
    }
    Construct(*config, path, &saved);
}

void LevelConstructor::StaticBus_HomeStart(const EventHomeStart&) {
    QorFramework::ExtensionsTransform::DestroyChildren(transformCached());
}

// With `saved` the ids and the stones already off the board come from its records; without it they
// are dealt. The Level is filled and the event posted once each stone has its id, so listeners
// find a finished board. False means the board was emptied and no such event was posted.
bool LevelConstructor::Construct(const LevelConfig& config, const std::string& source,
                                 const DataBoard* saved) {
    const Engine::Prefab* prefab = FactoryPrefab::stone();
    if (!prefab || !_level) {
        QOR_LOG_ERROR_T(LevelConstructor, source + ": no stone template or no Level; the board stays empty");
        ClearBoard();
        return false;
    }
    const int count = config.stoneCount();
    StoneMap map;
    map.reserve(static_cast<size_t>(count));
    std::vector<Stone*> order;
    order.reserve(static_cast<size_t>(count));
    std::vector<int> layers;
    const Engine::Rect bounds = LayoutBounds(config);
    const EventBoardComing coming(bounds, transformCached(), DealtKinds());
    StaticBus<EventBoardComing>::Post(coming);
    // Read after the Post, since the event carries the listeners' answer back. A density of 0 or
    // less leaves the stones as the template made them.
    const float density = coming.pixelsPerUnit();

    const int layerCount = static_cast<int>(config.layers.size());
    for (int i = layerCount - 1; i >= 0; --i) {
        Engine::GameObject* layer =
            Engine::GameObject::Create("Layer_" + std::to_string(i), transformCached());
        Engine::Transform* layerTransform = layer->transform();
        layerTransform->position(Engine::Vector3::zero());
        Engine::Vector3 local = layerTransform->localPosition();
        // Only local z changes after the move to the world origin, so layer 3 lies at z -3, apart
        // from its neighbours.
        layerTransform->localPosition({local.x, local.y, -static_cast<float>(i)});

        std::vector<LevelConfig::Position> positions = config.layers[static_cast<size_t>(i)].stones;
        // Shuffles a copy, the config being const; the order within a layer decides which place
        // gets which dealt id.
        ExtensionsArray::Shuffle(positions);
        for (LevelConfig::Position p : positions) {
            Stone* stone = Engine::Instantiate<Stone>(*prefab, layerTransform, false);
            if (!stone) {
                QOR_LOG_ERROR_T(LevelConstructor, source + ": the stone template '" + prefab->name +
                                                      "' makes no Stone; the board stays empty");
                ClearBoard();
                return false;
            }
            const float x = p.x, b = -p.y;
            // A small z step by y keeps a layer's stones apart: layout y 3 gives -0.03, well under
            // the whole unit between layers.
            stone->transformCached()->localPosition({x, b, -0.01f * p.y});
            if (density > 0) stone->MatchScreenDensity(density);

            stone->place(Stone::Place{p.x, p.y, i});
            map.emplace(StoneKey{x, b, static_cast<float>(i)}, stone);
            order.push_back(stone);
            layers.push_back(i);
            // Needs the layers above to be in the map already, hence the loop from the top down.
            // With 3 layers, layer 1 looks into 2, and layer 0 into 1 and then 2.
            SearchBlockers(*stone, x, b, i, layerCount, map);
        }
    }

    if (saved) {
        // Top layer first, as built, so that a stone's covering stones have left before it
        // looks whether it is blocked.
        std::vector<const BoardStoneRecord*> records;
        records.reserve(order.size());
        for (Stone* stone : order) {
            const Stone::Place place = stone->place();
            const BoardStoneRecord* record = nullptr;
            // Exact comparison works because saved and built places come from the same layout
            // numbers. Each stone must find its record, as the pointer is used unchecked below;
            // ConstructCurrent passes a saved board only when Problem reports nothing.
            for (const BoardStoneRecord& r : saved->stones)
                if (r.x == place.x && r.y == place.y && r.layer == place.layer) record = &r;
            records.push_back(record);
        }
        std::vector<Ptr<Stone>> inSavedOrder;
        inSavedOrder.reserve(order.size());
        // The Level needs the saved order, not the freshly shuffled one: a tray index of 7 must
        // mean the stone of the eighth record. map.at throws if a record has no stone.
        for (const BoardStoneRecord& r : saved->stones)
            inSavedOrder.emplace_back(map.at(StoneKey{r.x, -r.y, static_cast<float>(r.layer)}));
        for (size_t k = 0; k < order.size(); ++k) {
            order[k]->Construct(records[k]->id);
            if (records[k]->place != BoardStonePlace::Board)
                order[k]->RestoreOffBoard(records[k]->place == BoardStonePlace::Scored);
        }
        _level->Construct(bounds, std::move(inSavedOrder), /*resumed=*/true);
        StaticBus<EventLevelConstructed>::Post(EventLevelConstructed(_level));
        return true;
    }

    LevelData& data = DataLevel::Get(DataLevel::index());
    std::vector<int> ids =
        LevelDealer::Deal(order.size(), data.variant(), data.difficult(), &Engine::SecureRandom::Byte);
    // Must come before the ids are given out, as it may reorder `order` together with the ids.
    // From here on ids[k] belongs to order[k].
    if (FactoryConfig::levelDealWinnable()) ids = DealWinnable(order, layers, std::move(ids), data, source);
    for (size_t k = 0; k < order.size(); ++k) order[k]->Construct(ids[k]);

    _level->Construct(bounds, std::vector<Ptr<Stone>>(order.begin(), order.end()));
    StaticBus<EventLevelConstructed>::Post(EventLevelConstructed(_level));
    return true;
}

// Empties the Level as well as the scene, so its list does not go on naming stones of the board
// before; with no stones in it, LevelBoardKeeper saves nothing.
void LevelConstructor::ClearBoard() {
    QorFramework::ExtensionsTransform::DestroyChildren(transformCached());
    if (_level) _level->Construct(Engine::Rect(), {});
}

}  // namespace Game
