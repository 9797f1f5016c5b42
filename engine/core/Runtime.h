#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Redraw.h"
#include "engine/core/Routine.h"
#include "engine/core/Subsystem.h"

namespace Engine {

class Behaviour;
class GameObject;
class Object;
class Scene;

// The engine instance: scenes, the frame loop, the behaviours' lifecycle, routines and the
// subsystems. Exactly one exists at a time; the app and the test fixture make it.
//
// One frame (Step):
//   1. subsystems' BeginFrame (platform events into Input; pause/focus/quit delivered)
//   2. fixed steps while the accumulator holds one: FixedUpdate, fixed-step routines, FixedStep
//   3. Start of newly enabled behaviours, Update, then routines waiting for a frame, time or predicate
//   4. subsystems' Update (tweens on the normal update)
//   5. LateUpdate, then subsystems' LateUpdate (late tweens)
//   6. subsystems' Render (layout, draw, present or capture)
//   7. end-of-frame routines, pending scene loads, subsystems' EndFrame, then free the destroyed
//   8. pacing to the target frame rate
//
// Drawing only when something changed: anything that alters what a frame would show calls
// MarkDirty (transforms, renderers, graphics, cameras, enabling, input, window events, running
// tweens and animators do it themselves). A frame with nothing marked skips the render phase,
// and, on a real clock, the loop then waits for a platform event or the next due routine, tween
// or delayed destroy instead of pacing (at most Time::maximumDeltaTime, so polling behaviours
// still run a few times a second and no time is lost to the clamp). Everything else in the
// frame runs as always; a manual clock never waits.
class Runtime {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    explicit Runtime(std::unique_ptr<Clock> clock = nullptr);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    static Runtime& Get();
    static Runtime* TryGet() { return s_current; }

    Clock& clock() { return *_clock; }

    // One whole frame.
    void Step();
    // Frames until Quit() is asked for or `keepGoing` says no; then the quit sequence.
    void Run(const std::function<bool()>& keepGoing = {});
    void Quit() { _quitRequested = true; }
    bool quitRequested() const { return _quitRequested; }
    // Counts frames from the very start of Step (Time::frameCount moves only after the platform
    // events), so work done in a pointer handler already belongs to the frame that runs it.
    uint64_t frameSerial() const { return _frameSerial; }
    bool inFrame() const { return _inFrame; }
    // Delivers OnApplicationQuit once (Run does it; the app may call it on its own exit paths).
    void DeliverQuit();
    void DeliverPause(bool paused);
    void DeliverFocus(bool focused);

    // The next frame draws. Safe to call with no runtime (the first frame always draws).
    static void MarkDirty() { Redraw::Mark(); }
    static bool frameDirty() { return Redraw::pending(); }
    // Frames whose render phase ran, and whether the last frame's did.
    uint64_t framesDrawn() const { return _framesDrawn; }
    bool lastFrameDrawn() const { return _lastFrameDrawn; }
    // Real seconds until a routine, delayed destroy or subsystem is due (0: the next frame is).
    double QuietFor() const;

    // The host schedules the frames itself (the browser's animation frames): Step then neither
    // paces nor waits, and the host asks QuietFor how long it may wait.
    bool pacedByHost() const { return _pacedByHost; }
    void pacedByHost(bool value) { _pacedByHost = value; }

    int targetFrameRate() const { return _targetFrameRate; }
    void targetFrameRate(int fps) { _targetFrameRate = fps; }
    int vSyncCount() const { return _vSyncCount; }
    void vSyncCount(int count) { _vSyncCount = count; }

    // Subsystems, kept in the order added; the runtime owns them.
    template <class T, class... A>
    T* AddSubsystem(A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        _subsystems.push_back(std::move(owned));
        _subsystemIndex[std::type_index(typeid(T))] = raw;
        return raw;
    }
    template <class T>
    T* GetSubsystem() const {
        auto it = _subsystemIndex.find(std::type_index(typeid(T)));
        return it == _subsystemIndex.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Scenes by build index.
    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    bool HasScene(int buildIndex) const { return _sceneBuilders.count(buildIndex) != 0; }
    int sceneCountInBuildSettings() const { return static_cast<int>(_sceneBuilders.size()); }
    // Replaces the active scene at the end of this frame (at once when no frame is running).
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    Scene* activeScene() const { return _activeScene; }
    Scene* persistentScene() const { return _persistentScene.get(); }
    // Moves a root object into the scene that survives loads.
    void DontDestroyOnLoad(GameObject* root);
    std::vector<Scene*> loadedScenes() const;
    // The same into `out`, keeping its storage.
    void GetLoadedScenes(std::vector<Scene*>& out) const;
    // Raised with (previous, next) when the active scene changes.
    Event<Scene*, Scene*> activeSceneChanged;
    Event<Scene*> sceneLoaded;

    // Runs once, right after the first scene has been loaded and brought to life.
    void AddStartupHook(std::function<void()> hook);

    // Runs `fn` and logs what it throws, so one faulty hook never stops the frame.
    template <class Fn>
    static void Guard(const char* what, Fn&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            ReportException(what, e.what());
        } catch (...) {
            ReportException(what, "unknown exception");
        }
    }

private:
    friend class Behaviour;
    friend class GameObject;
    friend class Object;
    friend class Component;

    struct RoutineEntry {
        uint64_t id;
        Behaviour* host;
        Wait wait;
        double due;  // seconds for the timed waits, fixed-step count for FixedStep
        int startFrame;
        std::function<void()> action;
        bool dead = false;
    };
    struct PendingLoad {
        int buildIndex;
        std::shared_ptr<AsyncOperation> op;
        int requestFrame;
    };
    struct DelayedDestroy {
        double due;
        std::shared_ptr<Liveness> liveness;
        Object* target;
    };

    static void ReportException(const char* what, const char* message);
    void RegisterUpdate(Behaviour* b);
    void UnregisterUpdate(Behaviour* b);
    void QueueStart(Behaviour* b);
    void Bury(std::unique_ptr<GameObject> go);
    void Bury(std::unique_ptr<Component> c);
    void DestroyLater(Object* obj, float delay);
    RoutineHandle AddRoutine(Behaviour* host, Wait wait, std::function<void()> action);
    void StopRoutine(Behaviour* host, RoutineHandle handle);
    void StopRoutines(Behaviour* host);

    void AdvanceTime();
    void RunFixedSteps();
    void RunStarts();
    void RunUpdate();
    void RunLateUpdate();
    void RunRoutines(Wait::Kind kind);
    void RunDelayedDestroys();
    void ProcessSceneLoads();
    void ActivateScene(int buildIndex);
    void UnloadScene(Scene* scene);
    void FreeBuried();
    void CompactUpdateList();
    void Pace(double frameStart);
    void Idle(double frameStart);
    template <class Fn>
    void ForEachAwakeBehaviour(Fn&& fn);

    static inline Runtime* s_current = nullptr;

    std::unique_ptr<Clock> _clock;
    double _lastClock = 0;
    double _fixedAccumulator = 0;
    bool _inFrame = false;
    uint64_t _frameSerial = 0;
    bool _quitRequested = false;
    bool _quitDelivered = false;
    int _targetFrameRate = -1;
    int _vSyncCount = 0;
    uint64_t _framesDrawn = 0;
    bool _lastFrameDrawn = false;
    bool _pacedByHost = false;

    std::vector<std::unique_ptr<Subsystem>> _subsystems;
    std::map<std::type_index, Subsystem*> _subsystemIndex;

    std::map<int, std::pair<std::string, SceneBuilder>> _sceneBuilders;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _persistentScene;
    Scene* _activeScene = nullptr;
    std::vector<PendingLoad> _pendingLoads;
    std::vector<std::function<void()>> _startupHooks;
    bool _firstSceneLoaded = false;
    std::vector<std::unique_ptr<Scene>> _unloadedScenes;  // kept to the end of the frame for listeners
    uint64_t _fixedStepCount = 0;

    std::vector<Behaviour*> _updateList;  // null entries are removed ones, compacted after each pass
    int _updateHoles = 0;
    int _iterating = 0;
    std::vector<Behaviour*> _startQueue;

    std::vector<RoutineEntry> _routines;
    uint64_t _nextRoutineId = 1;
    std::vector<DelayedDestroy> _delayedDestroys;

    std::vector<std::unique_ptr<GameObject>> _buriedObjects;
    std::vector<std::unique_ptr<Component>> _buriedComponents;
};

}  // namespace Engine
