#pragma once

#include <functional>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Redraw.h"
#include "engine/core/Subsystem.h"
#include "engine/math/Color.h"
#include "engine/render/DrawList.h"

namespace Engine {

class Behaviour;

class Camera;
class RenderDevice;
class RenderSource;
class Scene;
class Transform;

// Draws the frame in Render():
//   onBeforeRender (UI layout), BeginFrame with the bar colour, then for each enabled camera in
//   ascending depth: clear its viewport (per its clear flags), draw the world sources it sees
//   sorted by sorting layer, sorting order, distance from the camera (farther first) and
//   hierarchy order; then the overlay sources by sorting order and hierarchy order, in screen
//   pixels; then Present.
// A camera sees a world source when the source's layer is in its culling mask and the source
// names no camera or names this one. Distance is along the camera's forward for an
// orthographic camera and to its position for a perspective one.
//
// Sources register themselves when enabled and unregister when disabled, through the static
// Register / Unregister: the registry is process-wide, so it works before a RenderSystem exists
// and across its replacement. The UI system either listens to onBeforeRender or is added to
// the runtime before the RenderSystem; both run its layout ahead of drawing.
//
// Without a device (pure logic tests) Render raises onBeforeRender and draws nothing.
class RenderSystem : public Subsystem {
public:
    struct FrameStats {
        double buildSeconds = 0;   // gathering, sorting and filling the draw lists
        double deviceSeconds = 0;  // clears, draws, begin and present on the device
        int passes = 0;            // device Draw calls
        int commands = 0;          // runs of one texture handed over, over all passes
        int sourcesDrawn = 0;
        int vertices = 0;
    };

    explicit RenderSystem(RenderDevice* device);
    ~RenderSystem() override;

    RenderDevice* device() const { return _device; }
    void device(RenderDevice* value) { _device = value; }
    // What the device shows outside the screen (letterbox bars): the colour set here, else the
    // background of the backmost camera that clears the whole screen, so the game's background
    // goes on to the window's edges; black with neither.
    // The bars also take the colour (alpha included) of every layer registered with AddBarTint
    // whose owner is active and enabled, laid over it in order: a popup's dimmed backdrop covers
    // the whole window, not just the screen.
    Color barColor() const;
    static void AddBarTint(const Behaviour* owner, std::function<Color()> colour);
    static void RemoveBarTint(const Behaviour* owner);
    void barColor(Color value) {
        _barColor = value;
        Redraw::Mark();
    }
    void ResetBarColor() {
        _barColor.reset();
        Redraw::Mark();
    }
    const FrameStats& lastFrame() const { return _stats; }
    // Frames presented since the system was made.
    long framesDrawn() const { return _framesDrawn; }

    void Render() override;
    // `base` with the live bar tints laid over it.
    static Color WithBarTints(Color base);

    Event<> onBeforeRender;

    static void Register(RenderSource* source);
    static void Unregister(RenderSource* source);
    static bool IsRegistered(const RenderSource* source);
    static int registeredCount();

private:
    struct Item {
        RenderSource* source;
        int layer;
        int order;
        float distance;
        int hierarchy;
        int gathered;
    };

    static Color BackdropColor(const std::vector<Camera*>& cameras);
    void RefreshHierarchyOrder();
    int HierarchyIndex(const Transform* t) const;
    void RenderCamera(const Camera& camera, double& deviceSeconds);
    void RenderOverlay(double& deviceSeconds);
    void Build(const Camera* camera);

    RenderDevice* _device;
    std::optional<Color> _barColor;
    FrameStats _stats;
    long _framesDrawn = 0;

    // Hierarchy order, rebuilt only when some hierarchy changed shape or the scenes changed.
    std::unordered_map<const Transform*, int> _hierarchyOrder;
    uint64_t _hierarchyStamp = 0;
    std::vector<Scene*> _orderedScenes;
    std::vector<Scene*> _scenesNow;
    std::vector<const Transform*> _walk;

    std::vector<Item> _items;
    std::vector<Camera*> _cameras;
    DrawList _list;
};

}  // namespace Engine
