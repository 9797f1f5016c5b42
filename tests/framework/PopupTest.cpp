/*
 * Opens and closes popups built from templates made in code and checks their events, timing, input
 * and place in the hierarchy. Template returns a prefab whose popup reports its four events to a
 * shared list; PopupManager::Create puts a copy under the canvas and on a stack whose last entry
 * is the top. Tests then step frames, tap or press keys, and compare the list, the stack and the
 * canvas children. A Ptr turns empty once its object is destroyed, which is how most tests see the
 * end of a close.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PresentFixture.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "framework/Runtime/Ultilities/Popup/PopupAnimationBackground.h"
#include "framework/Runtime/Ultilities/Popup/PopupAnimationFade.h"
#include "framework/Runtime/Ultilities/Popup/PopupAnimationScale.h"
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"
#include "framework/Runtime/Ultilities/Popup/PopupRootSetter.h"
#include "framework/Runtime/Ultilities/Popup/UIButtonOpenPopup.h"

using namespace QorFramework;
using Engine::GameObject;
using Engine::Ptr;
using Engine::Vector2;

namespace {

struct PopupSetup {
    float open = 0.25f;
    float close = 0.25f;
    bool deactiveOnClosed = false;
    bool locked = false;
    bool background = false;
    // Has an effect only together with `background`, as it is set on the backdrop animation.
    bool closeOnClick = true;
    bool fade = false;
    bool scale = false;
    // The part of the opening in which the scale plays, as fractions: {0.5, 0.5} in a 0.25 s
    // opening starts at 0.125 s.
    Vector2 scaleRange{0, 1};
    // Scale a child of the panel instead of the popup.
    bool scaleInner = false;
};

class PopupTest : public QorTests::PresentFixture {
protected:
    // The popups write to `events` until the engine goes, so it goes first.
    ~PopupTest() override { engine.reset(); }

    // A template: a full-screen popup object with a CanvasGroup and a 200 x 200 panel in the
    // middle. Every event of the popup is written to `events`, prefixed with its name.
    std::unique_ptr<Engine::Prefab> Template(const std::string& name, PopupSetup setup) {
        auto prefab = std::make_unique<Engine::Prefab>();
        prefab->name = name;
        std::vector<std::string>* log = &events;
        // The build runs at each Create, long after this function has returned, so the name and
        // the setup are captured by value and the list by its address.
        prefab->build = [name, setup, log] {
            auto go = GameObject::New(name, true);
            go->rectTransform()->anchorMin({0, 0});
            go->rectTransform()->anchorMax({1, 1});
            go->rectTransform()->sizeDelta({0, 0});
            go->AddComponent<Engine::CanvasGroup>();
            auto* popup = go->AddComponent<Popup>();
            popup->openDuration(setup.open);
            popup->closeDuration(setup.close);
            popup->deactiveOnClosed(setup.deactiveOnClosed);
            popup->isLocked(setup.locked);
            if (setup.background) {
                // Added first, because tests fetch the backdrop as animations()[0].
                auto bg = std::make_unique<PopupAnimationBackground>();
                bg->closeOnClick(setup.closeOnClick);
                popup->animations().push_back(std::move(bg));
            }
            if (setup.fade) popup->animations().push_back(std::make_unique<PopupAnimationFade>());
            auto panel = GameObject::New("Panel", true);
            panel->rectTransform()->sizeDelta({200, 200});
            panel->AddComponent<Engine::Image>();
            if (setup.scale) {
                auto scale = std::make_unique<PopupAnimationScale>();
                scale->durationRange(setup.scaleRange);
                // Without a target of its own the scale works on the popup's transform, which
                // other tests read.
                if (setup.scaleInner)
                    scale->target(panel->transform()->AddChild(GameObject::New("Inner", true))->transform());
                popup->animations().push_back(std::move(scale));
            }
            // The loop variables are gone when an event fires, so the closure keeps its own copy
            // of the text.
            for (auto [event, what] :
                 {std::pair{&popup->onOpenStart(), "open start"}, std::pair{&popup->onOpenEnd(), "open end"},
                  std::pair{&popup->onCloseStart(), "close start"},
                  std::pair{&popup->onCloseEnd(), "close end"}})
                event->Add(log, [log, name, what = std::string(what)] { log->push_back(name + " " + what); });
            // Hands the panel over, which leaves the local pointer empty, so everything that needs
            // the panel comes before this.
            go->transform()->AddChild(std::move(panel));
            return go;
        };
        return prefab;
    }

    // Returns the popup with its opening finished. An opening lasts at least 0.05 s even for a
    // shorter duration, and one more frame is added as a margin.
    Popup* Open(const Engine::Prefab& prefab) {
        Popup* popup = PopupManager::Create(prefab);
        EXPECT_NE(popup, nullptr);
        Step(FramesFor(std::max(popup->openDuration(), 0.05f)) + 1);
        return popup;
    }

    // The manager's stack as plain pointers, bottom first and top last, in a form that can be
    // compared with a list.
    std::vector<Popup*> Stack() {
        std::vector<Popup*> out;
        for (const Ptr<Popup>& p : PopupManager::mainStack()) out.push_back(p.get());
        return out;
    }

    std::vector<std::string> events;
};

TEST_F(PopupTest, OpenAndCloseRunTheirEventsInOrderAndGateInput) {
    auto prefab = Template("A", {});
    Ptr<Popup> popup = PopupManager::Create(*prefab);
    ASSERT_TRUE(popup);
    EXPECT_EQ(Stack(), std::vector<Popup*>{popup.get()});
    EXPECT_TRUE(popup->isEnabled());
    EXPECT_EQ(popup->transform()->parent(), canvas->transform());
    Step(FramesFor(0.25));
    EXPECT_EQ(events, (std::vector<std::string>{"A open start", "A open end"}));
    EXPECT_TRUE(popup->canvasGroup()->interactable());

    popup->Close();
    // Input is cut off and the close start is reported inside the call to Close, before another
    // frame runs.
    EXPECT_FALSE(popup->canvasGroup()->interactable());
    EXPECT_EQ(events.back(), "A close start");
    EXPECT_EQ(FramesUntil([&] { return !popup; }), FramesFor(0.25));
    EXPECT_EQ(events,
              (std::vector<std::string>{"A open start", "A open end", "A close start", "A close end"}));
    EXPECT_TRUE(Stack().empty());
}

TEST_F(PopupTest, WithoutAnimationsTheOpenAndTheCloseAreAWait) {
    struct Case {
        float open;
        double wait;
    };
    // A duration of 0.01 s is raised to the minimum of 0.05 s, for the opening and for the close
    // alike.
    for (Case c : {Case{0.25f, 0.25}, Case{0.01f, 0.05}}) {
        SCOPED_TRACE(c.open);
        auto prefab = Template("A", {c.open, c.open});
        Ptr<Popup> popup = PopupManager::Create(*prefab);
        EXPECT_EQ(FramesUntil([&] { return !events.empty() && events.back() == "A open end"; }),
                  FramesFor(c.wait));
        popup->CloseForced();
        EXPECT_EQ(FramesUntil([&] { return !popup; }), FramesFor(c.wait));
        // The next case waits for "A open end" as the last event, so entries of this case must not
        // remain.
        events.clear();
    }
}

// The close plays the length of the opening at a rate of open / close. For 0.25 and 0.125 the rate
// is 2, so 0.25 s passes in 0.125 s; for 0.25 and 0.5 it is 0.5, which takes 0.5 s.
TEST_F(PopupTest, TheCloseRunsAtTheRateOfOpenOverCloseDuration) {
    struct Case {
        float open, close;
        double seconds;
    };
    // A zero duration leaves the rate alone; an open of 0 still waits 0.05 s.
    for (Case c :
         {Case{0.25f, 0.125f, 0.125}, Case{0.25f, 0.5f, 0.5}, Case{0.25f, 0, 0.25}, Case{0, 0.125f, 0.05}}) {
        SCOPED_TRACE(testing::Message() << c.open << " / " << c.close);
        auto prefab = Template("A", {c.open, c.close});
        Ptr<Popup> popup = Open(*prefab);
        popup->CloseForced();
        EXPECT_EQ(FramesUntil([&] { return !popup; }), FramesFor(c.seconds));
    }
}

TEST_F(PopupTest, AReopenedPopupOpensAtItsOwnPaceAfterAFastClose) {
    PopupSetup setup{0.25f, 0.125f};
    // A popup kept after its close is only made inactive, so the wait below looks at activeSelf
    // and not at the pointer.
    setup.deactiveOnClosed = true;
    auto prefab = Template("A", setup);
    Popup* popup = Open(*prefab);
    popup->CloseForced();
    EXPECT_EQ(FramesUntil([&] { return !popup->gameObject()->activeSelf(); }), FramesFor(0.125));
    events.clear();
    popup->gameObject()->SetActive(true);
    // The close ran at twice the normal rate. If that rate stayed in force, the second opening
    // would end after 0.125 s.
    EXPECT_EQ(FramesUntil([&] { return events.back() == "A open end"; }), FramesFor(0.25));
}

TEST_F(PopupTest, AnAnimationWindowWithEqualEndsStillGetsAHundredthOfASecond) {
    PopupSetup setup;
    setup.scale = true;
    setup.scaleRange = {0.5f, 0.5f};
    auto prefab = Template("A", setup);
    Popup* popup = PopupManager::Create(*prefab);
    // The window starts at 0.5 * 0.25 = 0.125 s and has no length of its own, so the minimum of
    // 0.01 s makes the sequence 0.135 s long.
    EXPECT_NEAR(popup->sequence()->Duration(), 0.125 + 0.01, 1e-5);
    // Before its window the scale already shows its start.
    Step();
    // The scale starts from 0.3 and not from 0, and has to be applied from the first frame on.
    // Otherwise the popup would show at full size until its window begins.
    EXPECT_NEAR(popup->transform()->localScale().x, 0.3f, 1e-5);
    Step(FramesFor(0.135));
    EXPECT_NEAR(popup->transform()->localScale().x, 1.0f, 1e-5);
}

TEST_F(PopupTest, AnimationsPlayOnUnscaledTime) {
    PopupSetup setup;
    setup.fade = true;
    setup.scale = true;
    auto prefab = Template("A", setup);
    // Game time stands still, so any progress below comes from unscaled time.
    Engine::Time::timeScale(0);
    Popup* popup = PopupManager::Create(*prefab);
    Step(FramesFor(0.125));
    const float halfway = popup->canvasGroup()->alpha();
    // Wide bounds: they show that the fade is under way without fixing its curve.
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 1.0f);
    Step(FramesFor(0.125));
    EXPECT_FLOAT_EQ(popup->canvasGroup()->alpha(), 1);
    EXPECT_FLOAT_EQ(popup->transform()->localScale().x, 1);
}

// What the popup does with input and close requests that come while it opens (a 0.25 s open,
// acted on at its third frame) or while it closes.
TEST_F(PopupTest, InputWaitsForTheOpenAndACloseAskedMeanwhileComesWhenItEnds) {
    enum class When { Opening, Closing };
    struct Case {
        const char* name;
        bool locked;
        When when;
        std::function<void(Popup&)> act;
        int clicks;        // presses of the panel's button, counting one made once open
        bool closesEarly;  // gone after the open plus one close, with nothing more done
    };
    // The panel is 200 x 200 around (540, 960), so this hits its button, while (50, 50) lies
    // outside it and lands on the backdrop.
    auto tapPanel = [this](Popup&) { Tap({540, 960}); };
    auto tapBackdrop = [this](Popup&) { Tap({50, 50}); };
    auto escape = [this](Popup&) { PressKey(Engine::KeyCode::Escape); };
    auto close = [](Popup& p) { p.Close(); };
    auto forced = [](Popup& p) { p.CloseForced(); };
    // Two requests a frame apart, the second of them forced, must still lead to a single close.
    auto twice = [this](Popup& p) {
        p.Close();
        Step();
        p.CloseForced();
    };
    // A tap refused during the opening is not kept for later, so the 1 in those rows is the tap
    // made once the popup is open. Close and CloseForced are remembered, except that Close on a
    // locked popup counts for nothing.
    const Case cases[] = {
        {"a tap on its button", false, When::Opening, tapPanel, 1, false},
        {"a tap on its backdrop", false, When::Opening, tapBackdrop, 1, false},
        {"the back key", false, When::Opening, escape, 1, false},
        {"Close", false, When::Opening, close, 0, true},
        {"Close then CloseForced", false, When::Opening, twice, 0, true},
        {"Close on a locked popup", true, When::Opening, close, 1, false},
        {"CloseForced on a locked popup", true, When::Opening, forced, 0, true},
        {"a tap on its button", false, When::Closing, tapPanel, 0, true},
        {"Close again", false, When::Closing, close, 0, true},
        {"CloseForced again", false, When::Closing, forced, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.when == When::Opening ? "opening: " : "closing: ") + c.name);
        events.clear();
        PopupSetup setup;
        setup.locked = c.locked;
        setup.background = true;
        auto prefab = Template("A", setup);
        Ptr<Popup> popup = PopupManager::Create(*prefab);
        auto* button = popup->transform()->Find("Panel")->gameObject()->AddComponent<Engine::Button>();
        int clicks = 0;
        button->onClick.Add(&clicks, [&clicks] { ++clicks; });
        // Three frames into the opening, which is still running, so input is blocked.
        Step(3);
        // For the closing cases the opening is completed first, and the action then lands three
        // frames into the close.
        if (c.when == When::Closing) {
            Step(FramesFor(0.25));
            popup->CloseForced();
            Step(3);
        }
        EXPECT_FALSE(popup->canvasGroup()->interactable());
        c.act(*popup);
        // Long enough for the rest of the opening and a whole close, so a popup still present has
        // really dropped the request.
        Step(FramesFor(0.25) * 2);
        EXPECT_EQ(!popup, c.closesEarly);
        // Repeated requests must not start the close again.
        EXPECT_EQ(std::count(events.begin(), events.end(), "A close start"), c.closesEarly ? 1 : 0);
        if (popup) {
            // Opened at last, it takes the tap it refused.
            EXPECT_TRUE(popup->isOpened());
            Tap({540, 960});
            popup->CloseForced();
            Step(FramesFor(0.25) + 1);
        }
        EXPECT_FALSE(popup);
        EXPECT_EQ(clicks, c.clicks);
        // Holds on both paths: the popup closed by itself, or it was closed by force just above.
        EXPECT_EQ(std::count(events.begin(), events.end(), "A close end"), 1);
    }
}

TEST_F(PopupTest, ACloseAskedDuringTheOpenStartsTheFrameTheOpenEnds) {
    auto prefab = Template("A", {});
    Ptr<Popup> popup = PopupManager::Create(*prefab);
    Step(3);
    popup->Close();
    EXPECT_TRUE(popup->isClosePending());
    // Three frames of the opening have passed already, so the close starts in the very frame in
    // which the opening ends, with no idle frame between them.
    EXPECT_EQ(FramesUntil([&] { return events.back() == "A close start"; }), FramesFor(0.25) - 3);
    EXPECT_EQ(events, (std::vector<std::string>{"A open start", "A open end", "A close start"}));
    EXPECT_FALSE(popup->canvasGroup()->interactable()) << "interactable between its open and its close";
    EXPECT_EQ(FramesUntil([&] { return !popup; }), FramesFor(0.25));
}

TEST_F(PopupTest, ALockedPopupIgnoresCloseAndTheBackKeyButNotCloseForced) {
    PopupSetup setup;
    setup.locked = true;
    auto prefab = Template("A", setup);
    Ptr<Popup> popup = Open(*prefab);
    popup->Close();
    PressKey(Engine::KeyCode::Escape);
    // Time enough for a complete close, had either request been accepted.
    Step(FramesFor(0.25) + 1);
    ASSERT_TRUE(popup);
    popup->CloseForced();
    Step(FramesFor(0.25));
    EXPECT_FALSE(popup);
}

TEST_F(PopupTest, TheBackKeyReachesOnlyTheTopPopup) {
    auto a = Template("A", {});
    auto b = Template("B", {});
    Ptr<Popup> first = Open(*a);
    Ptr<Popup> second = Open(*b);
    EXPECT_EQ(Stack(), (std::vector<Popup*>{first.get(), second.get()}));
    // Opening B takes the enabled state away from A, which is what keeps the back key from
    // reaching it.
    EXPECT_FALSE(first->isEnabled());
    EXPECT_TRUE(second->isEnabled());

    // The second press lands while B closes: it is dropped, and A does not hear it either.
    PressKey(Engine::KeyCode::Escape);
    // Two frames into the close of B, so the next press arrives while B is still there.
    Step(2);
    PressKey(Engine::KeyCode::Escape);
    Step(FramesFor(0.25));
    EXPECT_FALSE(second);
    ASSERT_TRUE(first);
    // A is enabled again once B has gone, and the count below shows that it did not act on the
    // dropped press.
    EXPECT_TRUE(first->isEnabled());
    EXPECT_EQ(std::count(events.begin(), events.end(), "A close start"), 0);

    PressKey(Engine::KeyCode::Escape);
    Step(FramesFor(0.25));
    EXPECT_FALSE(first);
    EXPECT_TRUE(Stack().empty());
}

TEST_F(PopupTest, ClosingAPopupBelowTheTopLeavesTheTopInCharge) {
    auto a = Template("A", {});
    auto b = Template("B", {});
    Ptr<Popup> first = Open(*a);
    Ptr<Popup> second = Open(*b);
    std::vector<Popup*> opened, closed;
    // Added after both popups are open, so the two lists hold only what the closes bring about.
    PopupManager::eventPopupOpened().Add(&opened, [&](Popup* p) { opened.push_back(p); });
    PopupManager::eventPopupClosed().Add(&closed, [&](Popup* p) { closed.push_back(p); });

    first->CloseForced();
    Step(FramesFor(0.25));
    EXPECT_FALSE(first);
    // The manager's closed event is not raised for a popup below the top; the popup just leaves
    // the stack.
    EXPECT_TRUE(closed.empty());
    EXPECT_EQ(Stack(), std::vector<Popup*>{second.get()});
    EXPECT_TRUE(second->isEnabled());

    // Kept for comparison only, as `second` is empty once the popup is destroyed.
    Popup* closedOne = second.get();
    PressKey(Engine::KeyCode::Escape);
    Step(FramesFor(0.25));
    EXPECT_FALSE(second);
    EXPECT_EQ(closed, std::vector<Popup*>{closedOne});
    EXPECT_TRUE(opened.empty());
}

TEST_F(PopupTest, TheBackdropLiesBehindThePopupFadesInAndClosesItOnATap) {
    PopupSetup setup;
    setup.background = true;
    auto prefab = Template("A", setup);
    // A sibling at index 0 makes the order telling: the backdrop must land at 1, directly below
    // the popup at 2, and not at the bottom of the canvas.
    GameObject::Create("Other", canvas->transform(), true);
    Ptr<Popup> popup = PopupManager::Create(*prefab);
    auto* background = dynamic_cast<PopupAnimationBackground*>(popup->animations()[0].get());
    Ptr<GameObject> bg = background->objBG();
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->name(), "A Background");
    EXPECT_EQ(bg->transform()->parent(), canvas->transform());
    EXPECT_EQ(bg->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(popup->transform()->GetSiblingIndex(), 2);
    auto* image = bg->GetComponent<Engine::Image>();
    Step(FramesFor(0.125));
    // The backdrop fades from clear to an alpha of 0.5, so half of the opening gives about 0.25.
    EXPECT_NEAR(image->color().a, 0.25f, 0.02f);
    Step(FramesFor(0.125));
    EXPECT_FLOAT_EQ(image->color().a, 0.5f);

    Tap({50, 50});
    Step(FramesFor(0.25));
    EXPECT_FALSE(popup);
    EXPECT_FALSE(bg);
}

TEST_F(PopupTest, ABackdropWithoutCloseOnClickOrOfALockedPopupKeepsItOpen) {
    for (bool locked : {false, true}) {
        PopupSetup setup;
        setup.background = true;
        // Each round has one reason to stay open: the unlocked popup has a backdrop that ignores
        // taps, and the locked one has a backdrop that accepts them.
        setup.closeOnClick = locked;
        setup.locked = locked;
        auto prefab = Template("A", setup);
        Ptr<Popup> popup = Open(*prefab);
        Tap({50, 50});
        Step(FramesFor(0.25) + 1);
        EXPECT_TRUE(popup) << "locked " << locked;
        // Clears the canvas for the next round; unlike Close, this also works on the locked popup.
        popup->CloseForced();
        Step(FramesFor(0.25));
    }
}

TEST_F(PopupTest, AKeptPopupAndItsBackdropComeBackTogether) {
    PopupSetup setup;
    setup.background = true;
    setup.deactiveOnClosed = true;
    auto prefab = Template("A", setup);
    Ptr<Popup> popup = Open(*prefab);
    auto* background = dynamic_cast<PopupAnimationBackground*>(popup->animations()[0].get());
    Ptr<GameObject> bg = background->objBG();

    popup->Close();
    Step(FramesFor(0.25));
    ASSERT_TRUE(popup);
    ASSERT_TRUE(bg);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(bg->activeSelf());
    // A popup that is kept but inactive no longer counts as open, so it leaves the stack.
    EXPECT_TRUE(Stack().empty());
    // Closed already: a further close has nothing to do.
    popup->CloseForced();
    Step(FramesFor(0.25));
    EXPECT_EQ(std::count(events.begin(), events.end(), "A close start"), 1);

    // Making the popup active is all it takes to open it again: it returns to the stack and wakes
    // its backdrop, with no call to the manager.
    popup->gameObject()->SetActive(true);
    EXPECT_TRUE(bg->activeSelf());
    EXPECT_EQ(Stack(), std::vector<Popup*>{popup.get()});
    // The backdrop is the same object as before; a new one at each opening would pile up under the
    // canvas.
    EXPECT_EQ(background->objBG(), bg.get());
    auto* image = bg->GetComponent<Engine::Image>();
    Step();
    // The fade starts over from clear instead of showing the alpha reached last time.
    EXPECT_LT(image->color().a, 0.1f);
    Step(FramesFor(0.25));
    EXPECT_FLOAT_EQ(image->color().a, 0.5f);
    EXPECT_EQ(canvas->transform()->childCount(), 2);

    // Closed again and then destroyed, it takes its backdrop along.
    popup->Close();
    Step(FramesFor(0.25));
    ASSERT_FALSE(popup->gameObject()->activeSelf());
    // The backdrop is a sibling of the popup under the canvas, so destroying the popup does not
    // remove it by way of the hierarchy; the popup's own clean-up has to.
    Engine::Object::Destroy(popup->gameObject());
    Step();
    EXPECT_FALSE(popup);
    EXPECT_FALSE(bg) << "the backdrop outlived its popup";
    EXPECT_EQ(canvas->transform()->childCount(), 0);
}

TEST_F(PopupTest, AKeptPopupWhoseAnimationLostItsTargetStillOpensAndCloses) {
    struct Case {
        const char* lost;
        bool backdrop;
    };
    for (Case c : {Case{"the scaled child", false}, Case{"the backdrop", true}}) {
        SCOPED_TRACE(c.lost);
        PopupSetup setup;
        setup.background = true;
        setup.deactiveOnClosed = true;
        setup.scale = true;
        // Scales a child of the panel, so that the target can be destroyed while the popup itself
        // lives on.
        setup.scaleInner = true;
        auto prefab = Template("A", setup);
        Ptr<Popup> popup = Open(*prefab);
        auto* background = dynamic_cast<PopupAnimationBackground*>(popup->animations()[0].get());
        Ptr<GameObject> bg = background->objBG();
        popup->CloseForced();
        Step(FramesFor(0.25));
        // The sequence dies with the target of any of its tweens.
        Engine::Object::Destroy(c.backdrop ? bg.get()
                                           : popup->transform()->Find("Panel/Inner")->gameObject());
        Step();
        // The old sequence cannot be played again, so the next opening has to work without it.
        EXPECT_FALSE(popup->sequence()->IsActive());

        events.clear();
        popup->gameObject()->SetActive(true);
        Step(FramesFor(0.25));
        EXPECT_EQ(events, (std::vector<std::string>{"A open start", "A open end"}));
        // A lost backdrop has to be made anew by the opening, and the checks below read from it.
        ASSERT_NE(background->objBG(), nullptr);
        // One backdrop still: the one there was, unless it was the one lost.
        EXPECT_EQ(background->objBG() == bg.get(), !c.backdrop);
        EXPECT_EQ(canvas->transform()->childCount(), 2);
        EXPECT_FLOAT_EQ(background->objBG()->GetComponent<Engine::Image>()->color().a, 0.5f);
        popup->CloseForced();
        Step(FramesFor(0.25));
        EXPECT_FALSE(popup->gameObject()->activeSelf());
        // Both objects are removed so that the second round finds an empty canvas; it again
        // expects exactly two children.
        Engine::Object::Destroy(background->objBG());
        Engine::Object::Destroy(popup->gameObject());
        Step();
    }
}

TEST_F(PopupTest, PopupsGoUnderTheRootSetterOrElseTheFirstCanvasWhichStays) {
    auto prefab = Template("A", {});
    // The first popup makes the manager settle on a root, here the fixture's canvas.
    Popup* popup = PopupManager::Create(*prefab);
    EXPECT_EQ(popup->transform()->parent(), canvas->transform());

    // A canvas that now comes first does not take over.
    Engine::Canvas* other = MakeCanvas("Other");
    other->transform()->SetSiblingIndex(0);
    EXPECT_EQ(PopupManager::root(), canvas->transform());

    GameObject* holder = GameObject::Create("Popups", other->transform(), true);
    // The component makes its own object the root, which takes precedence over the canvas chosen
    // before.
    holder->AddComponent<PopupRootSetter>();
    EXPECT_EQ(PopupManager::Create(*prefab)->transform()->parent(), holder->transform());

    // Its root gone, the manager looks for a canvas again.
    Engine::Object::Destroy(holder);
    // "Other" was moved to the front above, so it is the first canvas when the search is made
    // anew.
    EXPECT_EQ(PopupManager::root(), other->transform());
}

TEST_F(PopupTest, CreateDrawsThePopupAboveItsSiblingsAndATemplateWithoutPopupGivesNull) {
    Engine::Prefab plain{"Plain", [] { return GameObject::New("Plain", true); }};
    const int before = canvas->transform()->childCount();
    EXPECT_EQ(PopupManager::Create(plain), nullptr);
    ExpectLogged("has no Popup");
    // The rejected copy leaves the canvas as frames run, so the children are counted after a step.
    Step();
    EXPECT_EQ(canvas->transform()->childCount(), before) << "the copy without a Popup stayed";

    auto prefab = Template("A", {});
    Popup* popup = PopupManager::Create(*prefab);
    // Later siblings are drawn over earlier ones, so the last index puts the popup on top.
    EXPECT_EQ(popup->transform()->GetSiblingIndex(), canvas->transform()->childCount() - 1);
}

TEST_F(PopupTest, APopupObjectWithoutCanvasGroupGetsOne) {
    // The object has a Popup but no CanvasGroup. The popup needs one to block input, so it adds it
    // and leaves a message in the log.
    Engine::Prefab bare{"Bare", [] {
                            auto go = GameObject::New("Bare", true);
                            go->AddComponent<Popup>();
                            return go;
                        }};
    Popup* popup = PopupManager::Create(bare);
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->canvasGroup(), nullptr);
    ExpectLogged("has no CanvasGroup");
}

TEST_F(PopupTest, TheOpenButtonSpawnsItsPopupOnEveryClick) {
    auto prefab = Template("A", {});
    auto go = GameObject::New("Button", true);
    go->rectTransform()->anchoredPosition({-300, -600});
    go->AddComponent<Engine::Image>();
    go->AddComponent<Engine::Button>();
    auto* opener = go->AddComponent<UIButtonOpenPopup>();
    opener->popup(prefab.get());
    std::vector<Popup*> spawned;
    opener->eventSpawnPopup.Add(&spawned, [&](Popup* p) { spawned.push_back(p); });
    canvas->transform()->AddChild(std::move(go));

    // The button's centre on the screen: the canvas centre plus its anchored position.
    Tap({540 - 300, 960 - 600});
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(Stack(), spawned);
    // The first popup is open by now but has no backdrop, and its panel covers 440 to 640 by 860
    // to 1060. The button at (240, 360) stays within reach and spawns a second one.
    Tap({540 - 300, 960 - 600});
    EXPECT_EQ(spawned.size(), 2u);

    UIButtonOpenPopup* empty =
        GameObject::Create("Empty", canvas->transform(), true)->AddComponent<UIButtonOpenPopup>();
    // Without a template the call gives null and logs the reason.
    EXPECT_EQ(empty->SpawnPopup(), nullptr);
    ExpectLogged("has no popup template");
}

TEST_F(PopupTest, DestroyingAnOpeningPopupStopsItsSequenceQuietly) {
    PopupSetup setup;
    setup.background = true;
    setup.fade = true;
    auto prefab = Template("A", setup);
    Ptr<Popup> popup = PopupManager::Create(*prefab);
    // Held weakly so that the test does not keep the sequence alive. Below, it may be gone or
    // merely inactive.
    std::weak_ptr<Engine::Sequence> sequence = popup->sequence();
    Step(2);
    Engine::Object::Destroy(popup->gameObject());
    // Runs past the time at which the opening would have ended, so a sequence still playing would
    // have reported "A open end".
    Step(FramesFor(0.25));
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(std::count(events.begin(), events.end(), "A open end"), 0);
    // Destroying the popup in the middle of its opening still reports the end of a close, although
    // no opening was completed.
    EXPECT_EQ(events.back(), "A close end");
    auto held = sequence.lock();
    EXPECT_TRUE(!held || !held->IsActive());
    // The backdrop went with it.
    EXPECT_EQ(canvas->transform()->childCount(), 0);
}

}  // namespace
