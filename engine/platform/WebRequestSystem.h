#pragma once

#include <memory>

#include "engine/core/Subsystem.h"

namespace Engine {

class WebRequest;

// Runs web requests and hands the finished ones back in Update, where their callbacks run. On the
// desktop a worker thread drives libcurl's multi interface; in the browser (web/) the page's own
// fetch does the transfers. Destroying the system aborts what is still in flight and drops
// those callbacks.
class WebRequestSystem final : public Subsystem {
public:
    WebRequestSystem();
    ~WebRequestSystem() override;

    // The one that exists, if any (the running engine's). Kept apart from the runtime's list so
    // that components freed late never reach a system already gone.
    static WebRequestSystem* current();

    // Requests sent and not yet delivered.
    int pendingCount() const;
    // Blocks, without running a frame, until the worker holds none of the requests sent (each has
    // its answer and waits for delivery in Update), or `wallSeconds` pass; true once so. What a
    // server has been sent by then is all it will get until the next request. Main thread only.
    bool WaitUntilIdle(double wallSeconds) const;

    void Update() override;
    // Polls for finished downloads while any are out; quiet otherwise.
    double QuietFor() const override;

private:
    static inline WebRequestSystem* s_current = nullptr;

    friend class WebRequest;
    struct Core;

    void Submit(std::shared_ptr<WebRequest> request);
    void Wake();
    void Work();

    std::unique_ptr<Core> _core;
};

}  // namespace Engine
