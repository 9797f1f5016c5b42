#pragma once

#include <functional>

namespace Engine {

// Progress of an asynchronous scene load. Loading stops at 0.9 while activation is held back;
// the scene becomes active, and `isDone` true, in the frame after activation is allowed.
class AsyncOperation {
public:
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    bool allowSceneActivation() const { return _allowActivation; }
    void allowSceneActivation(bool value) { _allowActivation = value; }
    std::function<void()> completed;

private:
    friend class Runtime;
    float _progress = 0;
    bool _done = false;
    bool _allowActivation = true;
};

}  // namespace Engine
