#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "MetaFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"
#include "game/Data/DataLevel.h"
#include "game/Factory/FactoryPrefab.h"

namespace {

using ContentTests::MetaFixture;
using Engine::Ptr;
using QorFramework::Popup;
using QorFramework::PopupManager;

// Every popup template the game registers, opened over the home screen of the shipped scene:
// whatever a player does while it opens reaches none of its buttons, a close asked meanwhile is
// honoured once the open ends, and a close asked during the close changes nothing.
class PopupInputTest : public MetaFixture {
protected:
    void SetUp() override {
        Load([] { Game::DataLevel::index(3); });
        StepSeconds(2.5);
        ASSERT_TRUE(PopupManager::mainStack().empty()) << "home is up with no popup";
    }

    // The templates the game registers whose objects carry a Popup.
    static std::vector<const Engine::Prefab*> PopupTemplates() {
        std::vector<const Engine::Prefab*> out;
        for (const Engine::Prefab* prefab : Game::FactoryPrefab::Registered()) {
            std::unique_ptr<Engine::GameObject> probe = prefab->build();
            if (probe && probe->GetComponent<Popup>()) out.push_back(prefab);
        }
        return out;
    }

    struct Opened {
        Ptr<Popup> popup;
        int clicks = 0;
        int closeStarts = 0;
    };
    // Opens the template and counts every press of a button in it and every close begun.
    void Open(const Engine::Prefab& prefab, Opened& out) {
        Popup* popup = PopupManager::Create(prefab);
        ASSERT_NE(popup, nullptr);
        out.popup = popup;
        for (Engine::Button* button : popup->gameObject()->GetComponentsInChildren<Engine::Button>())
            button->onClick.Add(&out, [&out] { ++out.clicks; });
        popup->onCloseStart().Add(&out, [&out] { ++out.closeStarts; });
    }
    // Takes the popup (and whatever it opened) away before the next case.
    void Clear(Opened& opened) {
        if (opened.popup) Engine::Object::Destroy(opened.popup->gameObject());
        for (int guard = 0; guard < 8 && !PopupManager::mainStack().empty(); ++guard) {
            for (const Ptr<Popup>& p : PopupManager::mainStack())
                if (p) Engine::Object::Destroy(p->gameObject());
            Step(2);
        }
        StepSeconds(0.5);
    }
};

TEST_F(PopupInputTest, EveryGamePopupTakesNoInputWhileOpeningAndHonoursACloseAskedThen) {
    const std::vector<const Engine::Prefab*> templates = PopupTemplates();
    ASSERT_GE(templates.size(), 8u) << "the game's popups are registered";
    enum class Act { TapsAndKeys, CloseWhileOpening, CloseWhileClosing };
    for (const Engine::Prefab* prefab : templates) {
        for (Act act : {Act::TapsAndKeys, Act::CloseWhileOpening, Act::CloseWhileClosing}) {
            SCOPED_TRACE(prefab->name + " / " + std::to_string(static_cast<int>(act)));
            Opened opened;
            Open(*prefab, opened);
            if (!opened.popup) continue;
            Popup& popup = *opened.popup;
            const double openSeconds = popup.openDuration();
            const double closeSeconds = popup.closeDuration();
            EXPECT_FALSE(popup.canvasGroup()->interactable()) << "interactable as it opens";
            Step();
            switch (act) {
                case Act::TapsAndKeys: {
                    // Keys, then every button, for as long as the open lasts (the loading
                    // screen's lasts less than a frame).
                    for (Engine::KeyCode key :
                         {Engine::KeyCode::Return, Engine::KeyCode::Space, Engine::KeyCode::Escape})
                        if (!popup.isOpened()) Key(key);
                    std::vector<Ptr<Engine::Button>> buttons;
                    for (Engine::Button* button : popup.gameObject()->GetComponentsInChildren<Engine::Button>())
                        buttons.emplace_back(button);
                    for (const Ptr<Engine::Button>& button : buttons)
                        if (button && !popup.isOpened()) Tap(CentreOf(button->transform()));
                    EXPECT_EQ(opened.clicks, 0);
                    StepSeconds(openSeconds + closeSeconds + 0.1);
                    EXPECT_EQ(opened.closeStarts, 0) << "a press during the open closed it";
                    break;
                }
                case Act::CloseWhileOpening: {
                    popup.CloseForced();
                    StepSeconds(openSeconds + closeSeconds + 0.1);
                    EXPECT_FALSE(opened.popup && opened.popup->isActiveAndEnabled())
                        << "still up after its open and its close";
                    EXPECT_EQ(opened.closeStarts, 1);
                    break;
                }
                case Act::CloseWhileClosing: {
                    StepSeconds(openSeconds + 0.05);
                    ASSERT_TRUE(popup.isOpened());
                    popup.CloseForced();
                    Step(2);
                    popup.CloseForced();
                    popup.Close();
                    Key(Engine::KeyCode::Escape);
                    StepSeconds(closeSeconds + 0.1);
                    EXPECT_FALSE(opened.popup && opened.popup->isActiveAndEnabled());
                    EXPECT_EQ(opened.closeStarts, 1);
                    break;
                }
            }
            EXPECT_EQ(opened.clicks, 0);
            Clear(opened);
        }
    }
}

}  // namespace
