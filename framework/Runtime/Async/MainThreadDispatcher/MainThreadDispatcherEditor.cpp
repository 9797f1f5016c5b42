/*
 * Init throws with the SDL platform name in its message and subscribes Update to nothing.
 */
#include "framework/Runtime/Async/MainThreadDispatcher/MainThreadDispatcherEditor.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace QorFramework {

void MainThreadDispatcherEditor::Init() {
    throw std::runtime_error(std::string("Attempted to run on  ") + SDL_GetPlatform() +
                             ". Only editor platform is supported");
}

}  // namespace QorFramework
