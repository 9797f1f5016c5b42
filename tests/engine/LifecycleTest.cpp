/*
 * Pins down the order in which the engine calls behaviour hooks as objects are created, switched
 * on and off, destroyed or instantiated. Each table case acts on a fresh engine while Recorder
 * components append their hooks to one global log, which is then compared with the expected list.
 * Markers such as --frame, pushed by the cases, separate hooks that ran inside a call from those
 * that waited for a frame. The tests after the table cover a throwing hook, handles to destroyed
 * objects and delayed destruction.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/Testing.h"

using namespace Engine;

namespace {

std::vector<std::string> g_log;

// Records every hook as "<object>.<hook>"; optional actions run inside chosen hooks.
class Recorder : public Behaviour {
public:
    // AddComponent() on an active object runs Awake and OnEnable before it returns. Setting
    // onAwake or onEnable afterwards is too late for those first calls, so cases that need them
    // start with an inactive object. onStart and onUpdate can be set right after creation.
    std::function<void(Recorder&)> onAwake, onEnable, onStart, onUpdate, onDisable;

protected:
    void Awake() override { Hook("Awake", onAwake); }
    void OnEnable() override { Hook("OnEnable", onEnable); }
    void Start() override { Hook("Start", onStart); }
    void Update() override { Hook("Update", onUpdate); }
    void LateUpdate() override { Hook("LateUpdate", {}); }
    void OnDisable() override { Hook("OnDisable", onDisable); }
    void OnDestroy() override { Hook("OnDestroy", {}); }
    void OnApplicationPause(bool p) override { Hook(p ? "Pause(true)" : "Pause(false)", {}); }
    void OnApplicationFocus(bool f) override { Hook(f ? "Focus(true)" : "Focus(false)", {}); }
    void OnApplicationQuit() override { Hook("Quit", {}); }

private:
    // Logs first and acts second, so hooks set off by the action appear after the one that caused
    // them.
    void Hook(const char* what, const std::function<void(Recorder&)>& action) {
        g_log.push_back(name() + "." + what);
        if (action) action(*this);
    }
};

Recorder* Make(const std::string& name, Transform* parent = nullptr, bool active = true) {
    GameObject* go = GameObject::Create(name, parent);
    // Comes before the component is added: an inactive object's recorder gets no Awake until the
    // object is activated.
    go->SetActive(active);
    return go->AddComponent<Recorder>();
}

struct LifecycleCase {
    const char* name;
    // Runs with a fresh engine; the log is cleared first. Steps frames itself as it needs.
    std::function<void(Testing&)> run;
    // Compared in full, so an extra hook fails a case just as a missing one does.
    std::vector<std::string> expected;
};

void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }

class LifecycleOrder : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleOrder, HooksRunInTheDocumentedOrder) {
    Testing engine;
    g_log.clear();
    GetParam().run(engine);
    EXPECT_EQ(g_log, GetParam().expected);
}

const LifecycleCase kCases[] = {
    {"CreatedActiveAtRunTime",
     [](Testing& e) {
         // Awake and OnEnable run within this call, ahead of the marker. Start waits for the first
         // frame and does not repeat in the second.
         Make("a");
         g_log.push_back("--frame");
         e.Step(2);
     },
     {"a.Awake", "a.OnEnable", "--frame", "a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}},

    {"CreatedInactiveActivatedLater",
     [](Testing& e) {
         Recorder* r = Make("a", nullptr, false);
         e.Step();
         g_log.push_back("--activate");
         r->gameObject()->SetActive(true);
         e.Step();
     },
     {"--activate", "a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},

    {"DisabledBehaviourAwakesButNeitherEnablesNorStarts",
     [](Testing& e) {
         GameObject* go = GameObject::Create("a");
         auto* r = go->AddComponent<Recorder>();
         // The recorder was enabled on creation, hence OnEnable and then OnDisable. Start has not
         // run yet and stays due until the behaviour is enabled again.
         r->enabled(false);
         e.Step();
         g_log.push_back("--enable");
         r->enabled(true);
         e.Step();
     },
     {"a.Awake", "a.OnEnable", "a.OnDisable", "--enable", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},

    {"ChildActivatedUnderInactiveParent",
     [](Testing& e) {
         Recorder* parent = Make("parent", nullptr, false);
         Recorder* child = Make("child", parent->transform(), false);
         // Nothing wakes here, because the parent is still inactive. The child's own flag is
         // remembered and takes effect when the parent is activated.
         child->gameObject()->SetActive(true);
         e.Step();
         g_log.push_back("--parent");
         parent->gameObject()->SetActive(true);
     },
     {"--parent", "parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable"}},

    {"DeactivatingParentDisablesChildrenParentFirst",
     [](Testing& e) {
         Recorder* parent = Make("parent");
         Make("child", parent->transform());
         e.Step();
         g_log.clear();
         parent->gameObject()->SetActive(false);
     },
     {"parent.OnDisable", "child.OnDisable"}},

    {"DestroyingParentWithChildren",
     [](Testing& e) {
         Recorder* parent = Make("parent");
         Make("child", parent->transform());
         Make("inactive", parent->transform(), false);
         e.Step();
         g_log.clear();
         // The hooks run inside Destroy() itself, before the marker: OnDisable for the whole tree,
         // then OnDestroy, parent first in both.
         Object::Destroy(parent->gameObject());
         g_log.push_back("--frame");
         e.Step();
     },
     // The inactive child never woke, so it gets no OnDestroy.
     {"parent.OnDisable", "child.OnDisable", "parent.OnDestroy", "child.OnDestroy", "--frame"}},

    {"DestroyFromInsideUpdate",
     [](Testing& e) {
         Recorder* b = nullptr;
         Recorder* a = Make("a");
         b = Make("b");
         // b is captured by reference so that clearing it lasts into the second frame, where a
         // would otherwise destroy through a dead pointer.
         a->onUpdate = [&b](Recorder&) {
             if (b) Object::Destroy(b->gameObject());
             b = nullptr;
         };
         g_log.clear();
         e.Step(2);
     },
     // b was destroyed by a during the same pass: it never updates.
     {"a.Start", "b.Start", "a.Update", "b.OnDisable", "b.OnDestroy", "a.LateUpdate", "a.Update", "a.LateUpdate"}},

    {"CreatedInsideUpdateStartsNextFrame",
     [](Testing& e) {
         Recorder* a = Make("a");
         a->onUpdate = [](Recorder& self) {
             // The new object wakes at once, in the middle of a's Update, but not even its
             // LateUpdate runs in this frame. The frame check keeps the second frame from making
             // another.
             if (Time::frameCount() == 1) Make("late");
             (void)self;
         };
         g_log.clear();
         e.Step(2);
     },
     {"a.Start", "a.Update", "late.Awake", "late.OnEnable", "a.LateUpdate", "late.Start", "a.Update", "late.Update",
      "a.LateUpdate", "late.LateUpdate"}},

    {"DeactivatedInsideItsOwnAwake",
     [](Testing& e) {
         GameObject* go = GameObject::Create("host", nullptr);
         // Inactive during set-up, so that onAwake is in place before SetActive(true) triggers it.
         go->SetActive(false);
         auto* first = go->AddComponent<Recorder>();
         first->onAwake = [](Recorder& self) { self.gameObject()->SetActive(false); };
         GameObject::Create("child", go->transform())->AddComponent<Recorder>();
         go->SetActive(true);
         e.Step();
     },
     // The object went inactive during Awake, so OnEnable and the child never run.
     {"host.Awake"}},

    {"ActivatedFromAnotherOnEnable",
     [](Testing& e) {
         Recorder* other = Make("other", nullptr, false);
         Recorder* a = Make("a", nullptr, false);
         // other was created first but is enabled second, and the later Start, Update and
         // LateUpdate entries follow the order of enabling.
         a->onEnable = [other](Recorder&) { other->gameObject()->SetActive(true); };
         a->gameObject()->SetActive(true);
         e.Step();
     },
     {"a.Awake", "a.OnEnable", "other.Awake", "other.OnEnable", "a.Start", "other.Start", "a.Update", "other.Update",
      "a.LateUpdate", "other.LateUpdate"}},

    {"EnabledInStartAlsoStartsThisFrame",
     [](Testing& e) {
         GameObject* go = GameObject::Create("b");
         auto* b = go->AddComponent<Recorder>();
         b->enabled(false);
         Recorder* a = Make("a");
         // b is enabled while the start pass is under way and still starts within it, ahead of the
         // first Update.
         a->onStart = [b](Recorder&) { b->enabled(true); };
         g_log.clear();
         e.Step();
     },
     {"a.Start", "b.OnEnable", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}},

    {"DisabledBeforeStartStartsWhenEnabledAgain",
     [](Testing& e) {
         Recorder* a = Make("a");
         a->enabled(false);
         e.Step();
         g_log.push_back("--enable");
         a->enabled(true);
         e.Step();
     },
     {"a.Awake", "a.OnEnable", "a.OnDisable", "--enable", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},

    {"ApplicationPauseFocusQuit",
     [](Testing& e) {
         Make("a");
         Make("off", nullptr, false);
         e.Step();
         g_log.clear();
         e.runtime().DeliverPause(true);
         e.runtime().DeliverPause(false);
         e.runtime().DeliverFocus(false);
         e.runtime().DeliverQuit();
         e.runtime().DeliverQuit();
     },
     // Only active, enabled behaviours hear them; quit is delivered once.
     {"a.Pause(true)", "a.Pause(false)", "a.Focus(false)", "a.Quit"}},

    {"InstantiatedTemplateWakesOnlyWhenWhole",
     [](Testing& e) {
         // Unlike Create(), New() gives objects that do not wake when a component is added. The
         // child is moved into the root and the root is returned, so Awake first runs when
         // Instantiate() has the whole tree.
         static const Prefab prefab{"pair", [] {
                                        auto root = GameObject::New("root");
                                        root->AddComponent<Recorder>();
                                        auto child = GameObject::New("kid");
                                        child->AddComponent<Recorder>();
                                        root->transform()->AddChild(std::move(child));
                                        g_log.push_back("--built");
                                        return root;
                                    }};
         Instantiate(prefab);
         // Zero steps run no frame, so no Start is expected.
         e.Step(0);
     },
     {"--built", "root.Awake", "root.OnEnable", "kid.Awake", "kid.OnEnable"}},
};

INSTANTIATE_TEST_SUITE_P(Engine, LifecycleOrder, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Lifecycle, ThrowingHookIsLoggedAndTheFrameGoesOn) {
    Testing engine;
    std::vector<std::string> errors;
    auto previous = Log::SetSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    g_log.clear();
    Recorder* bad = Make("bad");
    bad->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    // Made after bad, so its Update shows that the pass went on past the exception.
    Make("good");
    engine.Step();
    // The sink refers to the local errors vector. It is taken out before the checks, because a
    // failed assert returns from the test early.
    Log::SetSink(previous);
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "good.Update"), g_log.end());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

TEST(Lifecycle, HandlesReadNullOnceDestroyedAndMemoryLivesToFrameEnd) {
    Testing engine;
    Recorder* r = Make("a");
    Ptr<Recorder> handle = r;
    Ptr<GameObject> goHandle = r->gameObject();
    Object::Destroy(r->gameObject());
    // Both handles read null right after Destroy(), before a frame has run, and the object has
    // already left the scene's roots.
    EXPECT_FALSE(handle);
    EXPECT_FALSE(goHandle);
    EXPECT_EQ(engine.scene().rootCount(), 0);
    engine.Step();
    EXPECT_FALSE(handle);
}

TEST(Lifecycle, DelayedDestroyWaitsForScaledTime) {
    Testing engine(Testing::Options{0.1});
    Recorder* r = Make("a");
    Ptr<Recorder> handle = r;
    Object::Destroy(r->gameObject(), 0.25f);
    // Two steps of 0.1 s cover 0.2 s of the 0.25 s delay, so the object is still there. The third
    // step brings the total to 0.3 s and it goes.
    engine.Step(2);
    EXPECT_TRUE(handle);
    engine.Step(1);
    EXPECT_FALSE(handle);
}

}  // namespace
