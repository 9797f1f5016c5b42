#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlayBot.h"
#include "PlayFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"
#include "game/Data/DataLevel.h"
#include "game/Logic/Level/Result/LevelResultWin.h"

namespace {

using namespace PlayTest;
using Game::DataLevel;
using QorFramework::Popup;
using QorFramework::PopupManager;

// What a player sees on the shipped game scene, checked at the frame it shows.
class ScreenLook : public PlayFixture {
protected:
    static Popup* Top() {
        const auto& stack = PopupManager::mainStack();
        return stack.empty() ? nullptr : stack.back().get();
    }
    template <class T>
    static T* Showing() {
        Popup* top = Top();
        return top ? top->GetComponent<T>() : nullptr;
    }
    template <class T>
    T* Named(const std::string& name) {
        std::vector<T*> all = Top() ? Top()->gameObject()->GetComponentsInChildren<T>() : FindObjectsOfType<T>();
        for (T* t : all)
            if (t->gameObject()->name() == name) return t;
        ADD_FAILURE() << "no " << name;
        return nullptr;
    }
    bool StepUntil(const std::function<bool()>& done, double seconds = 8) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    void WinOn(int index) {
        DataLevel::index(index);
        Build(RowLayout(9));
        results.clear();
        PlayBot(*this, PlayBot::Aim::Win).Play();
        ASSERT_EQ(results, std::vector<bool>{true});
    }
};

TEST_F(ScreenLook, TheRewardBarShowsTheStageSoFarWhileTheWisdomCountsThenMovesOn) {
    // The second level of a stage of three: 1/3 before, 2/3 after.
    WinOn(1);
    ASSERT_TRUE(StepUntil([] { return Showing<Game::LevelResultWin>() != nullptr; }));
    Image* bar = Named<Image>("Bar");
    ASSERT_NE(bar, nullptr);
    // Throughout the panels' pop-in and the wisdom's count.
    for (double at : {0.1, 1.0, 1.6, 0.6}) {
        StepSeconds(at);
        EXPECT_EQ(Named<Text>("Progress")->text(), "1/3");
        EXPECT_NEAR(bar->fillAmount(), 1 / 3.0f, 1e-4f);
    }
    StepSeconds(1.5);
    EXPECT_EQ(Named<Text>("Progress")->text(), "2/3");
    EXPECT_NEAR(bar->fillAmount(), 2 / 3.0f, 1e-4f);
}

}  // namespace
