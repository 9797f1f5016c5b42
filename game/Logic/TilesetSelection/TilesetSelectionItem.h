#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ptr.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace Game {

class StoneTileset;

// One row of the tile-set list: title, sample icons, and the price badge while the set is
// locked, the select button while it is owned and not chosen, or the selected look.
class TilesetSelectionItem : public QorFramework::MonoCached {
public:
    static constexpr std::string_view FullName = "Game.TilesetSelectionItem";
    static constexpr const char* kNotEnoughCoin = "Not enough coin!";

    TilesetSelectionItem() { _receivesUpdates = false; }

    // Authored, before the object comes to life.
    void txtTitle(Engine::Text* value) { _txtTitle = value; }
    void objPurchase(Engine::GameObject* value) { _objPurchase = value; }
    void objSelected(Engine::GameObject* value) { _objSelected = value; }
    void objNotSelected(Engine::GameObject* value) { _objNotSelected = value; }

    void Construct(int index);
    int index() const { return _index; }
    // The element _index of FactorySprite.stoneTilesets; none when the index is outside it.
    const StoneTileset* _tileset() const;

    void BtnPurchase_OnClick();
    void BtnNotSelected_OnClick();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void StoneTilesetIndex_EventValueChanged(int index);
    void UpdateGUI();

    Engine::Ptr<Engine::Text> _txtTitle;
    Engine::Ptr<Engine::GameObject> _objPurchase;
    Engine::Ptr<Engine::GameObject> _objSelected;
    Engine::Ptr<Engine::GameObject> _objNotSelected;
    int _index = 0;
};

}  // namespace Game
