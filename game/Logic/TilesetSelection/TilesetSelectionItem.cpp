/*
 * Fills and runs one row of the tile-set list. Construct stores the row's index and writes the
 * title, price and icons; UpdateGUI then chooses which of the three state objects is active. Both
 * buttons act by writing the chosen index in DataPlayer, and its change event brings the
 * subscribed rows back through UpdateGUI, so the old and new choice redraw without knowing each
 * other.
 */
#include "game/Logic/TilesetSelection/TilesetSelectionItem.h"

#include <string>

#include "engine/assets/Localization.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Button.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "game/Data/DataCurrency.h"
#include "game/Data/DataPlayer.h"
#include "game/Factory/FactorySprite.h"
#include "game/Logic/TilesetSelection/TilesetSelectionIcon.h"
#include "game/Logic/UI/UINotificationText.h"

namespace Game {

namespace {

// A button on the object itself wins over one further down. Null means no object or no button, and
// callers then skip the hookup.
Engine::Button* ButtonOf(Engine::GameObject* go) {
    if (!go) return nullptr;
    if (auto* b = go->GetComponent<Engine::Button>()) return b;
    return go->GetComponentInChildren<Engine::Button>(true);
}

}  // namespace

// The sign is tested before the cast, since -1 as size_t would become a huge index. With three
// sets, 0 to 2 give an element, -1 and 3 give null. Callers look it up afresh each time instead of
// keeping the pointer.
const StoneTileset* TilesetSelectionItem::_tileset() const {
    const auto& tilesets = FactorySprite::stoneTilesets();
    if (_index < 0 || _index >= static_cast<int>(tilesets.size())) return nullptr;
    return &tilesets[static_cast<size_t>(_index)];
}

void TilesetSelectionItem::Awake() {
    DataPlayer::stoneTilesetIndex().eventValueChanged.Add(this,
                                                          &TilesetSelectionItem::StoneTilesetIndex_EventValueChanged);
}

void TilesetSelectionItem::Start() {
    if (Engine::Button* b = ButtonOf(_objPurchase.get()))
        b->onClick.Add(this, &TilesetSelectionItem::BtnPurchase_OnClick);
    if (Engine::Button* b = ButtonOf(_objNotSelected.get()))
        b->onClick.Add(this, &TilesetSelectionItem::BtnNotSelected_OnClick);
}

// Mirrors Awake and Start with the same button lookup, so each handler comes off the button it was
// added to.
void TilesetSelectionItem::OnDestroy() {
    DataPlayer::stoneTilesetIndex().eventValueChanged.Remove(
        this, &TilesetSelectionItem::StoneTilesetIndex_EventValueChanged);
    if (Engine::Button* b = ButtonOf(_objPurchase.get()))
        b->onClick.Remove(this, &TilesetSelectionItem::BtnPurchase_OnClick);
    if (Engine::Button* b = ButtonOf(_objNotSelected.get()))
        b->onClick.Remove(this, &TilesetSelectionItem::BtnNotSelected_OnClick);
}

void TilesetSelectionItem::Construct(int index) {
    // Stored before the lookup, because _tileset reads _index.
    _index = index;
    const StoneTileset* tileset = _tileset();
    if (!tileset) {
        QOR_LOG_ERROR_T(TilesetSelectionItem, "there is no tile set " + std::to_string(index));
        return;
    }
    if (Engine::Text* title = _txtTitle.get()) Engine::LocalizedText::Set(*title, tileset->title());
    if (Engine::GameObject* badge = _objPurchase.get())
        if (auto* price = badge->GetComponentInChildren<Engine::Text>(true))
            price->text(std::to_string(tileset->price()));
    if (auto* icons = gameObject()->GetComponent<TilesetSelectionIcon>()) icons->Construct(*tileset);
    // Without this the row would keep its authored look until the index next changes.
    UpdateGUI();
}

void TilesetSelectionItem::StoneTilesetIndex_EventValueChanged(int) {
    UpdateGUI();
}

void TilesetSelectionItem::UpdateGUI() {
    const StoneTileset* tileset = _tileset();
    if (!tileset) return;
    // Ownership is keyed by title but the choice by position, so reordering the sets moves the
    // choice, not the ownership.
    const bool unlocked = DataPlayer::GetStoneTileset(tileset->title()).isUnlocked();
    // Requiring unlocked here keeps exactly one of the three flags true, even when the stored
    // index names a locked set.
    const bool selected = unlocked && DataPlayer::stoneTilesetIndex().value() == _index;
    if (Engine::GameObject* go = _objPurchase.get()) go->SetActive(!unlocked);
    if (Engine::GameObject* go = _objSelected.get()) go->SetActive(selected);
    if (Engine::GameObject* go = _objNotSelected.get()) go->SetActive(unlocked && !selected);
}

void TilesetSelectionItem::BtnPurchase_OnClick() {
    const StoneTileset* tileset = _tileset();
    if (!tileset) return;
    StoneTilesetData& data = DataPlayer::GetStoneTileset(tileset->title());
    // A second click on an owned set must not charge again.
    if (data.isUnlocked()) return;
    const auto price = static_cast<float>(tileset->price());
    // The exact price is enough: 100 coins buy a set priced 100 and leave 0.
    if (DataCurrency::coin().value() < price) {
        UINotificationText::Push(Engine::Localization::Tr(kNotEnoughCoin));
        return;
    }
    // The set is stored as owned before the coins are taken: a crash between the two saves
    // then leaves a set given away, never coins spent on a set that stays locked.
    data.Unlock();
    DataPlayer::Save();
    DataCurrency::coin().value(DataCurrency::coin().value() - price);
    DataCurrency::Save();
    DataPlayer::stoneTilesetIndex().value(_index);
}

void TilesetSelectionItem::BtnNotSelected_OnClick() {
    DataPlayer::stoneTilesetIndex().value(_index);
}

}  // namespace Game
