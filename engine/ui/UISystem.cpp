#include "engine/ui/UISystem.h"

#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void UISystem::BeginFrame() {
    Runtime* runtime = Runtime::TryGet();
    RenderSystem* render = runtime ? runtime->GetSubsystem<RenderSystem>() : nullptr;
    if (!render || render == _hooked) return;
    // The listener touches no UISystem state, so it stays harmless whichever of the two goes first.
    render->onBeforeRender.Add(this, [] { UISystem::Layout(); });
    _hooked = render;
}

void UISystem::Render() {
    Layout();
}

void UISystem::Layout() {
    const std::vector<Canvas*>& canvases = Canvas::allCanvases();
    for (size_t i = 0; i < canvases.size(); ++i) canvases[i]->UpdateCanvasRect();
    RectTransform::UpdateLayouts();
}

}  // namespace Engine
