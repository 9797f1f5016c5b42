/*
 * Feeds pointers through the UI event system and checks which object is hit and which handlers are
 * told, in what order. Injected input takes effect in a frame step, which turns it into enter,
 * down, up, click and exit calls; recording components on the panels append those calls to one
 * shared log, and the tests compare that log whole. Pure hit tests leave the log alone and ask the
 * raycast directly. One-pointer tests use helpers whose results can be read at once, while tests
 * that need several pointers in the same frame inject them all and step once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"

using namespace Engine;
using namespace UiTest;

namespace {

using Log = std::vector<std::string>;

// Writes "object.event#pointer" for every pointer event it hears.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
public:
    // The log is borrowed and must outlive the component. Passing the same one to several
    // recorders gives a single order of events across objects.
    explicit Recorder(Log* log) : _log(log) {}

    // Optional hook that lets a test act from inside a handler, such as destroying the very object
    // being told. It may stay empty, since Note checks it before calling.
    std::function<void(const std::string& event, PointerEventData&)> then;

    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    void OnPointerEnter(PointerEventData& e) override { Note("enter", e); }
    void OnPointerExit(PointerEventData& e) override { Note("exit", e); }

private:
    // Every handler ends here. A press by pointer 3 on "front" becomes "front.down#3". The entry
    // is written before the hook runs, so the log still shows an event whose hook destroys the
    // object.
    void Note(const std::string& event, PointerEventData& e) {
        _log->push_back(gameObject()->name() + "." + event + "#" + std::to_string(e.pointerId));
        if (then) then(event, e);
    }
    Log* _log;
};

// Has no down, up, enter or exit handler, so a press on it can be claimed only through its click
// interface.
class ClickOnly : public Behaviour, public IPointerClickHandler {
public:
    explicit ClickOnly(Log* log) : _log(log) {}
    void OnPointerClick(PointerEventData& e) override {
        _log->push_back(gameObject()->name() + ".click#" + std::to_string(e.pointerId));
    }

private:
    Log* _log;
};

// Two overlapping panels on the canvas: `back` at 100..500, `front` (a later sibling) at
// 300..700, both 100..300 high.
class EventFixture : public UiFixture {
public:
    EventFixture() {
        back = PlaceImage("back", canvas->transform(), {100, 100, 400, 200});
        front = PlaceImage("front", canvas->transform(), {300, 100, 400, 200});
        engine.Step();
    }
    // Turns a miss into "none", so hits and misses compare as plain strings and a null result is
    // never dereferenced.
    std::string HitName(Vector2 p) {
        GameObject* hit = events->Raycast(p);
        return hit ? hit->name() : "none";
    }

    Log log;
    Image* back;
    Image* front;
    // x 400 lies in both 100..500 and 300..700, x 200 only in the back panel and x 600 only in the
    // front one. All three share y 200, inside both.
    const Vector2 overlap{400, 200};
    const Vector2 backOnly{200, 200};
    const Vector2 frontOnly{600, 200};
};

// One change to the two-panel scene and the object that should then be hit at the overlap. The
// name is also the test's suffix, so it must be unique and made of letters, digits or underscores.
struct HitCase {
    const char* name;
    std::function<void(EventFixture&)> setup;
    std::string expected;
    friend void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }
};

class HitTable : public EventFixture, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTable, FrontMostEligibleGraphicIsHit) {
    // The fixture has already stepped once, so setup alters a scene that has been through a frame.
    // The second step runs a frame over the change before the raycast.
    GetParam().setup(*this);
    engine.Step();
    EXPECT_EQ(HitName(overlap), GetParam().expected);
}

// Both panels contain the tested point, so "back" means that front was passed over and "none" that
// the whole canvas was. Among the group settings, blocksRaycasts takes a panel out of the test,
// while alpha 0 or interactable false leaves it hittable.
INSTANTIATE_TEST_SUITE_P(
    Cases, HitTable,
    ::testing::Values(
        HitCase{"LaterSiblingInFront", [](EventFixture&) {}, "front"},
        HitCase{"ReorderedSiblings", [](EventFixture& f) { f.back->transform()->SetAsLastSibling(); },
                "back"},
        HitCase{"RaycastTargetOff", [](EventFixture& f) { f.front->raycastTarget(false); }, "back"},
        HitCase{"InactiveObject", [](EventFixture& f) { f.front->gameObject()->SetActive(false); }, "back"},
        HitCase{"DisabledGraphic", [](EventFixture& f) { f.front->enabled(false); }, "back"},
        HitCase{"GroupNotBlocking",
                [](EventFixture& f) {
                    f.front->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts(false);
                },
                "back"},
        HitCase{"GroupAboveNotBlocking",
                [](EventFixture& f) {
                    // The holder is made after both panels and is therefore a later sibling than
                    // back. Front would still win by order under it, so only the holder's group
                    // explains the hit on back.
                    GameObject* holder = f.Place("holder", f.canvas->transform(), {0, 0, 1080, 1920});
                    holder->AddComponent<CanvasGroup>()->blocksRaycasts(false);
                    f.front->transform()->SetParent(holder->transform(), true);
                },
                "back"},
        HitCase{"IgnoringParentGroupsBlocksAgain",
                [](EventFixture& f) {
                    // Same tree as the case before, but front's own group cuts off the holder's
                    // setting, and front blocks again.
                    GameObject* holder = f.Place("holder", f.canvas->transform(), {0, 0, 1080, 1920});
                    holder->AddComponent<CanvasGroup>()->blocksRaycasts(false);
                    f.front->transform()->SetParent(holder->transform(), true);
                    f.front->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups(true);
                },
                "front"},
        HitCase{
            "NonInteractableGroupStillHit",
            [](EventFixture& f) { f.front->gameObject()->AddComponent<CanvasGroup>()->interactable(false); },
            "front"},
        HitCase{"TransparentGroupStillHit",
                [](EventFixture& f) { f.front->gameObject()->AddComponent<CanvasGroup>()->alpha(0); },
                "front"},
        HitCase{"HigherSortingOrderCanvasInFront",
                [](EventFixture& f) {
                    // Both new images span 350..450 by 150..250 and so contain the overlap point;
                    // the canvas order alone has to choose between them and front.
                    Canvas* top = f.MakeCanvas("top");
                    top->sortingOrder(1);
                    f.PlaceImage("onTop", top->transform(), {350, 150, 100, 100});
                    // Made later but ordered lower: stays behind.
                    Canvas* low = f.MakeCanvas("low");
                    low->sortingOrder(-1);
                    f.PlaceImage("below", low->transform(), {350, 150, 100, 100});
                },
                "onTop"},
        HitCase{"DisabledCanvasNotHit", [](EventFixture& f) { f.canvas->enabled(false); }, "none"},
        HitCase{"DestroyedObjectNotHit", [](EventFixture& f) { Object::Destroy(f.front->gameObject()); },
                "back"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventFixture, OnlyRectsContainingThePointerAreHit) {
    EXPECT_EQ(HitName(backOnly), "back");
    EXPECT_EQ(HitName(frontOnly), "front");
    // x 50 is left of both panels, and y 350 in the next check is above their top at 300.
    EXPECT_EQ(HitName({50, 200}), "none");
    EXPECT_EQ(HitName({400, 350}), "none");
    // A rotated rect is tested in its own space, not by its bounding box.
    front->transform()->localEulerAngles({0, 0, 45});
    // The point is inside the unrotated 300..700 by 100..300, so the miss comes from the rotation.
    EXPECT_EQ(HitName({690, 290}), "none");
}

TEST_F(EventFixture, EventsGoToTheNearestHandlerUpTheTree) {
    GameObject* button = front->gameObject();
    button->AddComponent<Recorder>(&log);
    // Child rects add up: the icon starts at 350, 150 and the label covers 350..400 by 150..200,
    // so 360, 160 hits the label. Neither has a handler, which makes the events climb two levels
    // to the button.
    Image* icon = PlaceImage("icon", button->transform(), {50, 50, 100, 100});
    PlaceImage("label", icon->transform(), {0, 0, 50, 50});
    engine.Step();
    ASSERT_EQ(HitName({360, 160}), "label");

    Tap(3, {360, 160});
    EXPECT_EQ(log, (Log{"front.enter#3", "front.down#3", "front.up#3", "front.click#3", "front.exit#3"}));
}

// The first tap lands where the panels overlap. Back has a full recorder but is a sibling behind
// front, not its ancestor, so it hears nothing until it is tapped itself.
TEST_F(EventFixture, AClickOnlyHandlerTakesThePress) {
    front->gameObject()->AddComponent<ClickOnly>(&log);
    back->gameObject()->AddComponent<Recorder>(&log);
    Tap(1, overlap);
    Tap(1, backOnly);
    EXPECT_EQ(log, (Log{"front.click#1", "back.enter#1", "back.down#1", "back.up#1", "back.click#1",
                        "back.exit#1"}));
}

TEST_F(EventFixture, ReleaseGoesToThePressTargetAndClicksOnlyOverIt) {
    back->gameObject()->AddComponent<Recorder>(&log);
    front->gameObject()->AddComponent<Recorder>(&log);

    Down(1, backOnly);
    Move(1, frontOnly);
    Up(1, frontOnly);
    // Back gets the up because it took the press. Front, under the pointer at release, gets only
    // enter and exit, and no one gets a click.
    EXPECT_EQ(log, (Log{"back.enter#1", "back.down#1", "back.exit#1", "front.enter#1", "back.up#1",
                        "front.exit#1"}));

    // Moving off and back again still clicks.
    log.clear();
    Down(1, backOnly);
    // This point hits nothing, so back is exited without another object being entered.
    Move(1, {50, 50});
    Move(1, backOnly);
    Up(1, backOnly);
    EXPECT_EQ(log, (Log{"back.enter#1", "back.down#1", "back.exit#1", "back.enter#1", "back.up#1",
                        "back.click#1", "back.exit#1"}));
}

TEST_F(EventFixture, EachPointerHasItsOwnPressTarget) {
    back->gameObject()->AddComponent<Recorder>(&log);
    front->gameObject()->AddComponent<Recorder>(&log);

    // Injected directly rather than through the helpers, so that both presses fall in the same
    // frame.
    Input::InjectPointerDown(1, backOnly);
    Input::InjectPointerDown(2, frontOnly);
    engine.Step();
    EXPECT_TRUE(events->IsPointerOverGameObject(1));
    EXPECT_TRUE(events->IsPointerOverGameObject(2));
    EXPECT_FALSE(events->IsPointerOverGameObject(3));
    // Pointer 2 slides onto the back panel and lifts there; pointer 1 lifts where it went down.
    Input::InjectPointerMove(2, backOnly);
    engine.Step();
    log.clear();
    // Pointer 2 is released first, yet the log has pointer 1 first: here the events follow the
    // pointer id, not the injection order. Both lift over back, but only pointer 1 pressed it, so
    // only pointer 1 clicks.
    Input::InjectPointerUp(2, backOnly);
    Input::InjectPointerUp(1, backOnly);
    engine.Step();
    EXPECT_EQ(log, (Log{"back.up#1", "back.click#1", "back.exit#1", "front.up#2", "back.exit#2"}));
    // The event data of the press is there for the rest of the frame, then gone.
    ASSERT_NE(events->pointerData(2), nullptr);
    // The press position stays where the pointer went down, although it has since moved to the
    // other panel.
    ExpectNear(events->pointerData(2)->pressPosition, frontOnly);
    engine.Step();
    EXPECT_EQ(events->pointerData(2), nullptr);
}

TEST_F(EventFixture, PointerOverUiIsReported) {
    Down(7, {50, 50});
    EXPECT_FALSE(events->IsPointerOverGameObject(7));
    Move(7, backOnly);
    EXPECT_TRUE(events->IsPointerOverGameObject(7));
    ASSERT_NE(events->pointerData(7), nullptr);
    EXPECT_EQ(events->pointerData(7)->pointerCurrentRaycast.get(), back->gameObject());
    Up(7, backOnly);
    // The data of a released pointer lasts through the frame of its release, so one more step is
    // needed before it is gone.
    engine.Step();
    EXPECT_FALSE(events->IsPointerOverGameObject(7));
}

TEST_F(EventFixture, HandlersMayDestroyWhatTheEventsAreAbout) {
    auto* frontRec = front->gameObject()->AddComponent<Recorder>(&log);
    auto* backRec = back->gameObject()->AddComponent<Recorder>(&log);
    // The front panel's up handler destroys both panels; the click and exits must not follow.
    frontRec->then = [&](const std::string& event, PointerEventData&) {
        if (event == "up") {
            Object::Destroy(back->gameObject());
            Object::Destroy(front->gameObject());
        }
    };
    Input::InjectPointerDown(1, overlap);
    Input::InjectPointerDown(2, backOnly);
    engine.Step();
    Input::InjectPointerUp(1, overlap);
    Input::InjectPointerUp(2, backOnly);
    engine.Step();
    EXPECT_EQ(log, (Log{"front.enter#1", "front.down#1", "back.enter#2", "back.down#2", "front.up#1"}));
    engine.Step();
    EXPECT_EQ(events->Raycast(overlap), nullptr);
    (void)backRec;
}

// Being the press target is not enough: once disabled, the recorder misses the up, the click and
// the exit, although the pointer is released over it.
TEST_F(EventFixture, DisablingTheHandlerStopsItsEvents) {
    auto* rec = front->gameObject()->AddComponent<Recorder>(&log);
    Down(1, frontOnly);
    rec->enabled(false);
    Up(1, frontOnly);
    EXPECT_EQ(log, (Log{"front.enter#1", "front.down#1"}));
}

// A lost pointer still gets its up and exit, so a handler is not left pressed or hovered, but the
// click is withheld even though it was over its press target.
TEST_F(EventFixture, CancelledPointerReleasesWithoutAClick) {
    front->gameObject()->AddComponent<Recorder>(&log);
    Down(1, frontOnly);
    // Input forgets every pointer, as when the window loses focus.
    Input::Reset();
    engine.Step();
    EXPECT_EQ(log, (Log{"front.enter#1", "front.down#1", "front.up#1", "front.exit#1"}));
}

TEST_F(UiFixture, CameraCanvasIsHitThroughItsCamera) {
    GameObject* camObject = GameObject::Create("camera");
    camObject->transform()->position({100, 50, -10});
    Camera* camera = camObject->AddComponent<Camera>();
    camera->orthographicSize(960);
    // The fixture's overlay canvas is switched off, leaving the camera canvas as the only one to
    // hit.
    canvas->enabled(false);

    for (bool orthographic : {true, false}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        camera->orthographic(orthographic);
        Canvas* world = MakeCanvas("world");
        world->renderMode(RenderMode::ScreenSpaceCamera);
        world->worldCamera(camera);
        world->planeDistance(25);
        PlaceImage("target", world->transform(), {500, 900, 80, 120});
        engine.Step();

        // The target spans 500..580 by 900..1020, so this point is inside and 540, 1100 is above
        // it. The camera stands off the origin, yet the canvas coordinates must match the screen
        // in both projections.
        GameObject* hit = events->Raycast({540, 960});
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name(), "target");
        EXPECT_EQ(events->Raycast({540, 1100}), nullptr);
        // Removed before the next round, so that the second projection cannot be satisfied by the
        // first round's target.
        Object::Destroy(world->gameObject());
        engine.Step();
    }
}

TEST_F(UiFixture, OverlayCanvasesAreInFrontOfCameraCanvases) {
    GameObject* camObject = GameObject::Create("camera");
    camObject->transform()->position({0, 0, -10});
    Camera* camera = camObject->AddComponent<Camera>();
    Canvas* world = MakeCanvas("world");
    world->renderMode(RenderMode::ScreenSpaceCamera);
    world->worldCamera(camera);
    // An order far above the overlay's shows that sorting order does not lift a camera canvas over
    // an overlay one.
    world->sortingOrder(100);
    PlaceImage("worldPanel", world->transform(), {0, 0, 1080, 1920});
    PlaceImage("overlayPanel", canvas->transform(), {0, 0, 540, 1920});
    engine.Step();
    // The overlay panel ends at x 540: 200 is covered by both panels and 800 by the world panel
    // alone.
    EXPECT_EQ(events->Raycast({200, 200})->name(), "overlayPanel");
    EXPECT_EQ(events->Raycast({800, 200})->name(), "worldPanel");
    // Without its camera the canvas falls back to an overlay, ordered by its sorting order.
    Object::Destroy(camObject);
    engine.Step();
    EXPECT_EQ(events->Raycast({200, 200})->name(), "worldPanel");
}

}  // namespace
