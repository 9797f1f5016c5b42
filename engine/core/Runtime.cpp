/*
 * Drives the whole engine from one loop: each `Step()` reads the clock, runs fixed steps,
 * behaviour callbacks and due routines, draws if something is marked, then loads scenes, frees
 * destroyed objects and waits for the next frame. The order of those phases is the contract the
 * rest relies on. Behaviours, routines, scene loads and destroyed objects sit in lists that
 * callbacks may change during a walk, so entries are nulled, flagged dead or queued, and cleaned
 * up once the walk is over. Time, the redraw mark and the current runtime are static, so one
 * runtime exists at a time and resets them.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Engine {

Runtime::Runtime(std::unique_ptr<Clock> clock)
    : _clock(clock ? std::move(clock) : std::make_unique<RealClock>()) {
    // Throwing before `s_current` is assigned leaves the existing runtime in place.
    if (s_current) throw std::logic_error("only one Engine::Runtime may exist at a time");
    s_current = this;
    Redraw::s_pending = true;
    Time::s = Time::State{};
    // The first frame's delta is measured from here, not from zero.
    _lastClock = _clock->Now();
}

Runtime::~Runtime() {
    // Objects go first (their OnDestroy may still talk to subsystems), then the subsystems.
    auto destroyAll = [](Scene* scene) {
        if (!scene) return;
        for (GameObject* root : scene->GetRootGameObjects()) Object::Destroy(root);
    };
    for (auto& scene : _scenes) destroyAll(scene.get());
    destroyAll(_persistentScene.get());
    // Frees the destroyed objects while their scenes and the subsystems still exist.
    FreeBuried();
    _scenes.clear();
    _persistentScene.reset();
    _unloadedScenes.clear();
    _routines.clear();
    while (!_subsystems.empty()) _subsystems.pop_back();
    // The subsystems have just been popped from the back, so later ones, which may lean on earlier
    // ones, went first.
    _subsystemIndex.clear();
    Time::s = Time::State{};
    // Cleared last, so that `Get()` still works for callbacks and destructors run by the teardown
    // above.
    s_current = nullptr;
}

Runtime& Runtime::Get() {
    if (!s_current) throw std::logic_error("no Engine::Runtime exists");
    return *s_current;
}

void Runtime::ReportException(const char* what, const char* message) {
    Log::Error(std::string("exception in ") + what + ": " + message);
}

void Runtime::Step() {
    // While this is set, `LoadScene` queues its request instead of replacing the scene under
    // running callbacks.
    _inFrame = true;
    ++_frameSerial;
    // Taken before any work, so pacing counts the frame's own cost as part of its length.
    double frameStart = _clock->Now();

    for (auto& s : _subsystems) Guard("BeginFrame", [&] { s->BeginFrame(); });
    AdvanceTime();
    RunFixedSteps();

    RunStarts();
    RunUpdate();
    // This phase also serves the `Seconds`, `RealSeconds` and `Until` waits. It falls after every
    // Update and before LateUpdate.
    RunRoutines(Wait::Kind::NextFrame);
    RunDelayedDestroys();
    for (auto& s : _subsystems) Guard("subsystem Update", [&] { s->Update(); });

    RunLateUpdate();
    for (auto& s : _subsystems) Guard("subsystem LateUpdate", [&] { s->LateUpdate(); });

    // Marks made while drawing (layout moving rects) are in this picture already.
    _lastFrameDrawn = Redraw::pending();
    if (_lastFrameDrawn) {
        for (auto& s : _subsystems) Guard("Render", [&] { s->Render(); });
        // Cleared before the end-of-frame routines and scene loads, so a mark made by those
        // survives and gets the next frame drawn.
        Redraw::s_pending = false;
        ++_framesDrawn;
    }

    RunRoutines(Wait::Kind::EndOfFrame);
    // Runs ahead of `FreeBuried`, so the objects of a replaced scene are freed in this same frame.
    ProcessSceneLoads();
    for (auto& s : _subsystems) Guard("EndFrame", [&] { s->EndFrame(); });
    FreeBuried();

    _inFrame = false;
    if (_pacedByHost) return;
    if (_lastFrameDrawn || Redraw::pending())
        Pace(frameStart);
    else
        Idle(frameStart);
}

void Runtime::Run(const std::function<bool()>& keepGoing) {
    while (!_quitRequested && (!keepGoing || keepGoing())) Step();
    DeliverQuit();
}

void Runtime::AdvanceTime() {
    auto* manual = dynamic_cast<ManualClock*>(_clock.get());
    // A manual clock with a step of 0 is left alone here and moves only when advanced by hand.
    if (manual && manual->stepPerFrame() > 0) manual->Advance(manual->stepPerFrame());
    double now = _clock->Now();
    double raw = std::max(0.0, now - _lastClock);
    _lastClock = now;

    Time::State& t = Time::s;
    // A long stall is cut, not caught up later. With a maximum of 0.1, a 2 second gap gives a
    // delta of 0.1, and since `unscaledTime` adds the cut value too, it falls behind `realtime`,
    // which follows the clock.
    float dt = static_cast<float>(std::min(raw, static_cast<double>(t.maximumDeltaTime)));
    t.unscaledDeltaTime = dt;
    t.deltaTime = dt * t.timeScale;
    t.unscaledTime += dt;
    t.time += t.deltaTime;
    t.realtime = now;
    t.frameCount += 1;
}

void Runtime::RunFixedSteps() {
    Time::State& t = Time::s;
    // Unused time carries over. With a fixed step of 0.02 and a delta of 0.05, this frame takes
    // two steps and keeps 0.01; the next has 0.06 and takes three.
    _fixedAccumulator += t.deltaTime;
    // A little slack so a frame of exactly whole fixed steps loses none to rounding; a step
    // taken on the slack leaves nothing owed, or the shortfall would build up over a long run.
    while (_fixedAccumulator + 1e-6 >= t.fixedDeltaTime) {
        _fixedAccumulator = std::max(0.0, _fixedAccumulator - t.fixedDeltaTime);
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        ++_iterating;
        // The bound is taken first, so behaviours registered during the pass wait for the next
        // one. Indexing is needed because `push_back` may move the array.
        size_t n = _updateList.size();
        for (size_t i = 0; i < n; ++i) {
            Behaviour* b = _updateList[i];
            // Fixed steps come before `RunStarts` in a frame, so the `_started` test keeps
            // FixedUpdate from reaching a behaviour ahead of its Start.
            if (b && b->_started) Guard("FixedUpdate", [b] { b->FixedUpdate(); });
        }
        --_iterating;
        // Counted before the routines run, so a routine started by a FixedUpdate of this step is
        // due in this step. One started at count 5 runs once the count is 6.
        ++_fixedStepCount;
        RunRoutines(Wait::Kind::FixedStep);
        for (auto& s : _subsystems) Guard("FixedStep", [&] { s->FixedStep(); });
        t.inFixedStep = false;
    }
    CompactUpdateList();
}

void Runtime::RunStarts() {
    // Grows while it runs: a behaviour enabled by a Start also starts this frame.
    for (size_t i = 0; i < _startQueue.size(); ++i) {
        Behaviour* b = _startQueue[i];
        if (!b) continue;
        b->_startSlot = -1;
        // A behaviour disabled or destroyed since it was queued is dropped from the queue without
        // starting.
        if (b->_started || !b->_onEnabled || !b->IsAlive()) continue;
        // Set before the call, so Start is not repeated even if it throws.
        b->_started = true;
        Guard("Start", [b] { b->Start(); });
    }
    _startQueue.clear();
}

void Runtime::RunUpdate() {
    ++_iterating;
    size_t n = _updateList.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = _updateList[i];
        if (b && b->_started) Guard("Update", [b] { b->Update(); });
    }
    --_iterating;
    CompactUpdateList();
}

void Runtime::RunLateUpdate() {
    ++_iterating;
    size_t n = _updateList.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = _updateList[i];
        if (b && b->_started) Guard("LateUpdate", [b] { b->LateUpdate(); });
    }
    --_iterating;
    CompactUpdateList();
}

void Runtime::RegisterUpdate(Behaviour* b) {
    if (b->_updateSlot >= 0) return;
    b->_updateSlot = static_cast<int>(_updateList.size());
    _updateList.push_back(b);
}

void Runtime::UnregisterUpdate(Behaviour* b) {
    if (b->_updateSlot < 0) return;
    // The slot is nulled, not erased, so the indices of a walk in progress and the other
    // behaviours' `_updateSlot` values stay right.
    _updateList[b->_updateSlot] = nullptr;
    b->_updateSlot = -1;
    ++_updateHoles;
}

void Runtime::CompactUpdateList() {
    // Moving entries during a walk would make it skip some, so the holes wait until no pass is
    // running, nested ones included.
    if (_iterating > 0 || _updateHoles == 0) return;
    size_t out = 0;
    for (Behaviour* b : _updateList) {
        if (!b) continue;
        b->_updateSlot = static_cast<int>(out);
        // `out` never passes the read position, so packing in place loses nothing and keeps the
        // order: A, null, C becomes A, C, with C's slot going from 2 to 1.
        _updateList[out++] = b;
    }
    _updateList.resize(out);
    _updateHoles = 0;
}

void Runtime::QueueStart(Behaviour* b) {
    b->_startSlot = static_cast<int>(_startQueue.size());
    _startQueue.push_back(b);
}

RoutineHandle Runtime::AddRoutine(Behaviour* host, Wait wait, std::function<void()> action) {
    RoutineEntry e{_nextRoutineId++, host, std::move(wait), 0, Time::frameCount(), std::move(action)};
    // The meaning of `due` depends on the kind: scaled time, real time or a fixed step count. At
    // time 10, a wait of 2.5 seconds is due at 12.5. The other kinds leave it at 0.
    switch (e.wait.kind) {
        case Wait::Kind::Seconds:
            e.due = Time::timeAsDouble() + e.wait.seconds;
            break;
        case Wait::Kind::RealSeconds:
            e.due = Time::realtimeSinceStartupAsDouble() + e.wait.seconds;
            break;
        case Wait::Kind::FixedStep:
            e.due = static_cast<double>(_fixedStepCount);
            break;
        default:
            break;
    }
    RoutineHandle handle{e.id};
    _routines.push_back(std::move(e));
    return handle;
}

void Runtime::StopRoutine(Behaviour* host, RoutineHandle handle) {
    // Only flagged, since this may be called from an action while `RunRoutines` walks the list;
    // that function erases the entry at its end.
    for (RoutineEntry& r : _routines)
        if (r.id == handle.id && r.host == host) r.dead = true;
}

void Runtime::StopRoutines(Behaviour* host) {
    for (RoutineEntry& r : _routines)
        if (r.host == host) r.dead = true;
}

void Runtime::RunRoutines(Wait::Kind phase) {
    // Most kinds need a later frame than the one they started in, so even a wait of 0 seconds runs
    // in the next frame at the earliest. `EndOfFrame` has no such test: started in Update, it runs
    // at the end of that same frame.
    auto due = [&](const RoutineEntry& r) {
        switch (r.wait.kind) {
            case Wait::Kind::NextFrame:
                return phase == Wait::Kind::NextFrame && Time::frameCount() > r.startFrame;
            case Wait::Kind::EndOfFrame:
                return phase == Wait::Kind::EndOfFrame;
            case Wait::Kind::FixedStep:
                return phase == Wait::Kind::FixedStep && static_cast<double>(_fixedStepCount) > r.due;
            case Wait::Kind::Seconds:
                return phase == Wait::Kind::NextFrame && Time::frameCount() > r.startFrame &&
                       Time::timeAsDouble() + 1e-9 >= r.due;
            case Wait::Kind::RealSeconds:
                return phase == Wait::Kind::NextFrame && Time::frameCount() > r.startFrame &&
                       Time::realtimeSinceStartupAsDouble() + 1e-9 >= r.due;
            case Wait::Kind::Until: {
                if (phase != Wait::Kind::NextFrame || Time::frameCount() <= r.startFrame) return false;
                bool done = false;
                // An empty predicate never comes true, so its routine stays listed until it is
                // stopped.
                Guard("routine predicate", [&] { done = r.wait.predicate && r.wait.predicate(); });
                return done;
            }
        }
        return false;
    };
    // Routines started while these run wait for their own turn (the bound is taken first).
    size_t n = _routines.size();
    for (size_t i = 0; i < n; ++i) {
        if (_routines[i].dead || !due(_routines[i])) continue;
        // Flagged and moved out before the call, because the action may add routines and so
        // reallocate `_routines`, which would pull the running function from under itself.
        _routines[i].dead = true;
        std::function<void()> action = std::move(_routines[i].action);
        Guard("routine", [&] { action(); });
    }
    std::erase_if(_routines, [](const RoutineEntry& r) { return r.dead; });
}

void Runtime::DestroyLater(Object* obj, float delay) {
    // The liveness is kept beside the raw pointer so that `RunDelayedDestroys` can tell whether
    // the target is gone without touching it.
    _delayedDestroys.push_back({Time::timeAsDouble() + delay, obj->liveness(), obj});
}

void Runtime::RunDelayedDestroys() {
    if (_delayedDestroys.empty()) return;
    // Due entries are collected first, as destroying runs callbacks that may schedule further
    // delayed destroys.
    std::vector<DelayedDestroy> due;
    std::erase_if(_delayedDestroys, [&](const DelayedDestroy& d) {
        if (!d.liveness->alive) return true;
        if (Time::timeAsDouble() + 1e-9 < d.due) return false;
        due.push_back(d);
        return true;
    });
    for (const DelayedDestroy& d : due)
        if (d.liveness->alive) Object::Destroy(d.target);
}

void Runtime::Bury(std::unique_ptr<GameObject> go) {
    // Takes ownership and holds the memory until `FreeBuried`, so a callback still running on the
    // object does not lose it.
    _buriedObjects.push_back(std::move(go));
}
void Runtime::Bury(std::unique_ptr<Component> c) {
    _buriedComponents.push_back(std::move(c));
}

void Runtime::FreeBuried() {
    // Freeing may run destructors that bury more; loop until quiet.
    while (!_buriedObjects.empty() || !_buriedComponents.empty()) {
        // Moved to locals so that destructors which bury more add to the members, not to the
        // vector being cleared.
        auto objects = std::move(_buriedObjects);
        auto components = std::move(_buriedComponents);
        _buriedObjects.clear();
        _buriedComponents.clear();
        components.clear();
        objects.clear();
    }
    // Scenes go after the objects, whose `_scene` pointers may still lead to them during
    // destruction.
    _unloadedScenes.clear();
}

template <class Fn>
void Runtime::ForEachAwakeBehaviour(Fn&& fn) {
    // Weak handles are gathered before any call, so a callback may destroy other behaviours or
    // change the scene; those gone by their turn are skipped.
    std::vector<Ptr<Behaviour>> targets;
    for (Scene* scene : loadedScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            for (Behaviour* b : root->GetComponentsInChildren<Behaviour>())
                if (b->_onEnabled) targets.emplace_back(b);
    for (auto& b : targets)
        if (b) fn(b.get());
}

void Runtime::DeliverPause(bool paused) {
    ForEachAwakeBehaviour(
        [&](Behaviour* b) { Guard("OnApplicationPause", [&] { b->OnApplicationPause(paused); }); });
}

void Runtime::DeliverFocus(bool focused) {
    ForEachAwakeBehaviour(
        [&](Behaviour* b) { Guard("OnApplicationFocus", [&] { b->OnApplicationFocus(focused); }); });
}

void Runtime::DeliverQuit() {
    if (_quitDelivered) return;
    _quitDelivered = true;
    ForEachAwakeBehaviour([&](Behaviour* b) { Guard("OnApplicationQuit", [&] { b->OnApplicationQuit(); }); });
}

void Runtime::Pace(double frameStart) {
    if (_clock->isManual() || _targetFrameRate <= 0) return;
    // Measured from the frame's start: at 60 frames per second, a frame that took 4 ms sleeps for
    // about 12.7 ms more.
    _clock->SleepUntil(frameStart + 1.0 / _targetFrameRate);
}

void Runtime::Idle(double frameStart) {
    if (_clock->isManual()) return;
    const double now = _clock->Now();
    // Never sooner than the frame rate would have come back.
    const double paced = _targetFrameRate > 0 ? frameStart + 1.0 / _targetFrameRate - now : 0;
    // The cap stays under `maximumDeltaTime`, as `AdvanceTime` would cut a longer gap and game
    // time would fall behind. The remaining tenth leaves room for the frame's own work.
    const double wait = std::min(QuietFor(), 0.9 * static_cast<double>(Time::maximumDeltaTime()));
    if (!(wait > paced)) {
        Pace(frameStart);
        return;
    }
    // The first subsystem to return true has done the waiting, and the sleep below is skipped.
    for (auto& s : _subsystems) {
        bool waited = false;
        Guard("WaitForEvents", [&] { waited = s->WaitForEvents(wait); });
        if (waited) return;
    }
    _clock->SleepUntil(now + wait);
}

double Runtime::QuietFor() const {
    // Zero means that the next frame has work at once; infinity means that nothing is scheduled.
    if (Redraw::pending() || !_startQueue.empty() || !_pendingLoads.empty()) return 0;
    constexpr double kNever = std::numeric_limits<double>::infinity();
    const double scale = Time::timeScale();
    // Turns scaled time into real seconds: at a scale of 0.5, something due in 2 scaled seconds is
    // 4 real seconds away. At a scale of 0 it does not come due at all.
    auto scaledUntil = [&](double due) {
        if (!(scale > 0)) return kNever;
        return (due - Time::timeAsDouble()) / scale;
    };
    double quiet = kNever;
    for (const RoutineEntry& r : _routines) {
        if (r.dead) continue;
        switch (r.wait.kind) {
            case Wait::Kind::Seconds:
                quiet = std::min(quiet, scaledUntil(r.due));
                break;
            case Wait::Kind::RealSeconds:
                quiet = std::min(quiet, r.due - Time::realtimeSinceStartupAsDouble());
                break;
            default:
                return 0;  // the next frame, a fixed step or a predicate to poll
        }
    }
    for (const DelayedDestroy& d : _delayedDestroys)
        if (d.liveness->alive) quiet = std::min(quiet, scaledUntil(d.due));
    for (const auto& s : _subsystems) quiet = std::min(quiet, s->QuietFor());
    // Overdue entries give negative values, which count as no quiet time.
    return std::max(0.0, quiet);
}

void Runtime::AddStartupHook(std::function<void()> hook) {
    // Once the first scene is up, the hook runs right away instead of being queued.
    if (_firstSceneLoaded) {
        Guard("startup hook", hook);
        return;
    }
    _startupHooks.push_back(std::move(hook));
}

void Runtime::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    _sceneBuilders[buildIndex] = {std::move(name), std::move(builder)};
}

void Runtime::LoadScene(int buildIndex) {
    if (!HasScene(buildIndex)) {
        Log::Error("LoadScene: no scene has build index " + std::to_string(buildIndex));
        return;
    }
    if (!_inFrame) {
        ActivateScene(buildIndex);
        return;
    }
    _pendingLoads.push_back({buildIndex, nullptr, Time::frameCount()});
}

std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    if (!HasScene(buildIndex)) {
        Log::Error("LoadSceneAsync: no scene has build index " + std::to_string(buildIndex));
        // An unknown index yields an operation that is already done, so a caller polling it does
        // not wait for ever.
        op->_done = true;
        op->_progress = 1;
        return op;
    }
    _pendingLoads.push_back({buildIndex, op, Time::frameCount()});
    return op;
}

// Loading itself is instant (scenes are built in code); an asynchronous load reports 0.9 and
// holds there until activation is allowed, like a streamed load would.
void Runtime::ProcessSceneLoads() {
    if (_pendingLoads.empty()) return;
    // The list is taken over first, so a load requested by a callback during activation lands in
    // the emptied member and waits for the next call.
    std::vector<PendingLoad> pending = std::move(_pendingLoads);
    _pendingLoads.clear();
    std::vector<PendingLoad> waiting;
    for (PendingLoad& load : pending) {
        if (load.op) {
            load.op->_progress = std::max(load.op->_progress, 0.9f);
            if (!load.op->_allowActivation) {
                waiting.push_back(std::move(load));
                continue;
            }
        }
        ActivateScene(load.buildIndex);
        if (load.op) {
            load.op->_progress = 1;
            load.op->_done = true;
            if (load.op->completed) Guard("scene load completed", load.op->completed);
        }
    }
    for (PendingLoad& w : waiting) _pendingLoads.push_back(std::move(w));
}

void Runtime::UnloadScene(Scene* scene) {
    for (GameObject* root : scene->GetRootGameObjects()) Object::Destroy(root);
    // Cleared after the roots are destroyed, so the scene still counts as loaded during their
    // teardown.
    scene->_loaded = false;
}

void Runtime::ActivateScene(int buildIndex) {
    auto it = _sceneBuilders.find(buildIndex);
    if (it == _sceneBuilders.end()) return;
    Scene* previous = _activeScene;
    MarkDirty();
    for (auto& scene : _scenes) {
        UnloadScene(scene.get());
        // Kept until `FreeBuried`, because destroyed objects and the `previous` pointer passed to
        // `activeSceneChanged` still refer to it.
        _unloadedScenes.push_back(std::move(scene));
    }
    _scenes.clear();

    auto scene = std::make_unique<Scene>(it->second.first, buildIndex);
    Scene* raw = scene.get();
    _scenes.push_back(std::move(scene));
    // Set before the builder runs, so that root objects it creates for the active scene land in
    // the new one.
    _activeScene = raw;
    Guard("scene builder", [&] { it->second.second(*raw); });
    // Marked loaded only after the builder is finished, so components wake in a complete hierarchy
    // through the `RefreshActive` calls below.
    raw->_loaded = true;
    for (GameObject* root : raw->GetRootGameObjects()) root->RefreshActive();

    // Raised after the objects have woken but before their Start, which waits for `RunStarts` in
    // the next frame.
    activeSceneChanged.Raise(previous, raw);
    sceneLoaded.Raise(raw);
    if (!_firstSceneLoaded) {
        // Set before the hooks run, so a hook added by another hook runs at once.
        _firstSceneLoaded = true;
        auto hooks = std::move(_startupHooks);
        _startupHooks.clear();
        for (auto& hook : hooks) Guard("startup hook", hook);
    }
    // Without a running frame nothing else would free the old scene's objects.
    if (!_inFrame) FreeBuried();
}

void Runtime::DontDestroyOnLoad(GameObject* go) {
    if (!go || !go->IsAlive()) return;
    if (go->transform()->parent()) {
        Log::Warning("DontDestroyOnLoad: '" + go->name() + "' is not a root; keeping its root instead");
        go = go->transform()->root()->gameObject();
    }
    if (!_persistentScene) {
        // Created on first use and held apart from `_scenes`, so `ActivateScene` does not unload
        // it.
        _persistentScene = std::make_unique<Scene>("DontDestroyOnLoad", -1);
        _persistentScene->_loaded = true;
    }
    Scene* from = go->scene();
    if (from == _persistentScene.get()) return;
    std::unique_ptr<GameObject> owned = from ? from->ReleaseRoot(go) : nullptr;
    if (!owned) {
        Log::Error("DontDestroyOnLoad: '" + go->name() + "' is not in a scene");
        return;
    }
    _persistentScene->InsertRoot(std::move(owned), _persistentScene->rootCount());
    go->SetScene(_persistentScene.get());
    // An object taken from a scene that is still being built becomes live here, since the
    // persistent scene is already loaded.
    go->RefreshActive();
}

void Runtime::GetLoadedScenes(std::vector<Scene*>& out) const {
    // Refills the caller's vector, so repeated calls can reuse its storage; the persistent scene
    // comes last.
    out.clear();
    for (auto& s : _scenes) out.push_back(s.get());
    if (_persistentScene) out.push_back(_persistentScene.get());
}

std::vector<Scene*> Runtime::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : _scenes) out.push_back(s.get());
    if (_persistentScene) out.push_back(_persistentScene.get());
    return out;
}

}  // namespace Engine
