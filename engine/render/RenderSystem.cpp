/*
 * Draws a frame by turning the registered sources into sorted draw lists and handing them to the
 * device. Sources live in a process-wide registry, while caches and scratch buffers belong to each
 * RenderSystem. Render settles the hierarchy order first, then runs Build once per camera with a
 * usable viewport and once more for the overlay. Each Build refills the same item and draw lists,
 * so a pass must reach the device before the next one is built.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSource.h"

namespace Engine {

namespace {

// Process-wide so that sources enabled before the RenderSystem is made are still drawn.
struct Registry {
    std::vector<RenderSource*> sources;
    // Each source's index in `sources`, so that sources[slots[s]] == s. Register and Unregister
    // must change both containers together.
    std::unordered_map<const RenderSource*, size_t> slots;
};

// A function-local static is made on first use, so a source may register even during static
// initialisation.
Registry& Sources() {
    static Registry registry;
    return registry;
}

double Seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Times one device call into `total`.
template <class Fn>
void Timed(double& total, Fn&& fn) {
    double start = Seconds();
    fn();
    total += Seconds() - start;
}

// The range test comes first because shifting a 32-bit value by 32 or more, or by a negative
// count, is undefined. Layer 5 with mask 0x20 gives 0x20 >> 5 = 1, so it is in.
bool InMask(int layer, int mask) {
    return layer >= 0 && layer < 32 && (static_cast<uint32_t>(mask) >> layer & 1u) != 0;
}

// Overlay geometry is flat; the depth range only has to hold whatever z the UI carries.
constexpr float kOverlayDepth = 100000;

}  // namespace

// The device is borrowed: only the pointer is kept, and the destructor does not free it.
RenderSystem::RenderSystem(RenderDevice* device) : _device(device) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::Register(RenderSource* source) {
    if (!source) return;
    Registry& r = Sources();
    if (r.slots.count(source)) return;
    r.slots[source] = r.sources.size();
    r.sources.push_back(source);
}

void RenderSystem::Unregister(RenderSource* source) {
    Registry& r = Sources();
    auto it = r.slots.find(source);
    if (it == r.slots.end()) return;
    // Removal takes constant time by moving the last source into the gap: taking A from [A, B, C]
    // leaves [C, B]. When the removed source was itself last, slot equals the shrunken size and
    // nothing moves. The registry therefore does not keep registration order.
    size_t slot = it->second;
    r.slots.erase(it);
    RenderSource* last = r.sources.back();
    r.sources.pop_back();
    if (slot < r.sources.size()) {
        r.sources[slot] = last;
        r.slots[last] = slot;
    }
}

bool RenderSystem::IsRegistered(const RenderSource* source) {
    return Sources().slots.count(source) != 0;
}

int RenderSystem::registeredCount() {
    return static_cast<int>(Sources().sources.size());
}

void RenderSystem::Render() {
    // Raised before the hierarchy and cameras are read, so changes made by listeners count in this
    // same frame. It also lies outside the timings below.
    onBeforeRender.Raise();
    if (!_device) return;

    double start = Seconds();
    double deviceSeconds = 0;
    _stats = {};
    RefreshHierarchyOrder();

    Camera::GetAllCameras(_cameras);
    // Stable by depth; insertion sort, since stable_sort takes a buffer from the heap.
    for (size_t i = 1; i < _cameras.size(); ++i)
        for (size_t j = i; j > 0 && _cameras[j]->depth() < _cameras[j - 1]->depth(); --j)
            std::swap(_cameras[j], _cameras[j - 1]);
    Color bars = WithBarTints(_barColor ? *_barColor : BackdropColor(_cameras));
    Timed(deviceSeconds, [&] { _device->BeginFrame(bars); });
    for (const Camera* camera : _cameras) RenderCamera(*camera, deviceSeconds);
    RenderOverlay(deviceSeconds);

    Timed(deviceSeconds, [&] { _device->Present(); });
    ++_framesDrawn;
    _stats.deviceSeconds = deviceSeconds;
    // Whatever was not spent in a timed device call counts as building, camera sorting and
    // hierarchy refresh included.
    _stats.buildSeconds = Seconds() - start - deviceSeconds;
}

Color RenderSystem::barColor() const {
    return WithBarTints(_barColor ? *_barColor : BackdropColor(Camera::allCameras()));
}

namespace {
struct BarTint {
    const Behaviour* owner;
    std::function<Color()> colour;
};
std::vector<BarTint>& BarTints() {
    static std::vector<BarTint> s_tints;
    return s_tints;
}
}  // namespace

void RenderSystem::AddBarTint(const Behaviour* owner, std::function<Color()> colour) {
    // Dropping the old entry first keeps one tint per owner and puts a renewed one last, on top of
    // the others. With an empty function the call only removes.
    RemoveBarTint(owner);
    if (owner && colour) BarTints().push_back({owner, std::move(colour)});
    Redraw::Mark();
}

void RenderSystem::RemoveBarTint(const Behaviour* owner) {
    std::erase_if(BarTints(), [owner](const BarTint& t) { return t.owner == owner; });
    Redraw::Mark();
}

Color RenderSystem::WithBarTints(Color base) {
    for (const BarTint& tint : BarTints()) {
        // The owner is dereferenced here, so its tint must be removed before the owner is
        // destroyed.
        if (!tint.owner->isActiveAndEnabled()) continue;
        const Color c = tint.colour();
        const float a = std::clamp(c.a, 0.0f, 1.0f);
        // Moves each channel towards the tint by its alpha: 0.8 under black at alpha 0.5 becomes
        // 0.4. The base keeps its own alpha.
        base = Color{base.r + (c.r - base.r) * a, base.g + (c.g - base.g) * a, base.b + (c.b - base.b) * a, base.a};
    }
    return base;
}

Color RenderSystem::BackdropColor(const std::vector<Camera*>& cameras) {
    const Camera* back = nullptr;
    for (const Camera* c : cameras) {
        if (c->clearFlags() != CameraClearFlags::SolidColor) continue;
        const Rect r = c->rect();
        if (r.xMin() > 0 || r.yMin() > 0 || r.xMax() < 1 || r.yMax() < 1) continue;
        // Compares depths itself because barColor() passes cameras that this class has not sorted.
        // At equal depth the first one listed wins.
        if (!back || c->depth() < back->depth()) back = c;
    }
    return back ? back->backgroundColor() : Color::black();
}

void RenderSystem::RenderCamera(const Camera& camera, double& deviceSeconds) {
    Rect viewport = camera.pixelRect();
    if (viewport.width <= 0 || viewport.height <= 0) return;
    if (camera.clearFlags() == CameraClearFlags::SolidColor)
        Timed(deviceSeconds, [&] { _device->Clear(viewport, camera.backgroundColor()); });

    Build(&camera);
    if (_list.commands.empty()) return;
    Matrix4x4 viewProjection = camera.viewProjectionMatrix();
    Timed(deviceSeconds, [&] { _device->Draw(viewProjection, viewport, _list); });
    ++_stats.passes;
}

void RenderSystem::RenderOverlay(double& deviceSeconds) {
    Build(nullptr);
    if (_list.commands.empty()) return;
    Vector2 screen = _device->screenSize();
    // Maps one unit to one screen pixel, with (0, 0) at the bottom-left corner.
    Matrix4x4 pixels = Matrix4x4::Ortho(0, screen.x, 0, screen.y, -kOverlayDepth, kOverlayDepth);
    Rect viewport{0, 0, screen.x, screen.y};
    Timed(deviceSeconds, [&] { _device->Draw(pixels, viewport, _list); });
    ++_stats.passes;
}

// Gathers, sorts and fills _list: the world sources `camera` sees, or the overlay sources when
// `camera` is null.
void RenderSystem::Build(const Camera* camera) {
    _items.clear();
    _list.Clear();
    const bool overlay = camera == nullptr;
    Vector3 cameraPosition, cameraForward;
    bool byDepth = true;
    if (camera) {
        cameraPosition = camera->transform()->position();
        cameraForward = camera->transform()->forward();
        byDepth = camera->orthographic();
    }

    // Walks the live registry, so the source methods called in this loop must not register or
    // unregister anything.
    for (RenderSource* source : Sources().sources) {
        if ((source->renderSpace() == RenderSource::Space::Overlay) != overlay) continue;
        if (!source->renderVisible()) continue;
        const Transform* t = source->renderTransform();
        if (!t) continue;
        // Layer and distance stay 0 for overlay sources, which leaves sorting order, hierarchy and
        // gathering order to decide.
        Item item{
            source, 0, source->renderSortingOrder(), 0, HierarchyIndex(t), static_cast<int>(_items.size())};
        if (camera) {
            const Camera* only = source->renderCamera();
            if (only && only != camera) continue;
            if (!InMask(t->gameObject()->layer(), camera->cullingMask())) continue;
            Vector3 offset = source->renderSortPosition() - cameraPosition;
            item.layer = source->renderSortingLayer();
            // For an offset of (3, 0, 4) and forward (0, 0, 1), an orthographic camera gets 4 and
            // a perspective one 5.
            item.distance = byDepth ? Vector3::Dot(offset, cameraForward) : offset.magnitude();
        }
        _items.push_back(item);
    }

    // The gathering order breaks the last ties, so an in-place sort keeps the stable order.
    std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.distance != b.distance) return a.distance > b.distance;
        if (a.hierarchy != b.hierarchy) return a.hierarchy < b.hierarchy;
        return a.gathered < b.gathered;
    });

    for (const Item& item : _items) {
        size_t before = _list.indices.size();
        item.source->CollectDraws(camera, _list);
        // Counted once per pass, so a source drawn by two cameras adds two.
        if (_list.indices.size() != before) ++_stats.sourcesDrawn;
    }
    _stats.vertices += static_cast<int>(_list.vertices.size());
    _stats.commands += static_cast<int>(_list.commands.size());
}

void RenderSystem::RefreshHierarchyOrder() {
    Runtime* runtime = Runtime::TryGet();
    if (runtime)
        runtime->GetLoadedScenes(_scenesNow);
    else
        _scenesNow.clear();
    // The empty test forces a build on the first frame even if the stamp and scenes happen to
    // equal their initial values.
    if (Transform::hierarchyStamp() == _hierarchyStamp && _scenesNow == _orderedScenes &&
        !_hierarchyOrder.empty())
        return;
    _hierarchyStamp = Transform::hierarchyStamp();
    _orderedScenes = _scenesNow;
    _hierarchyOrder.clear();
    int next = 0;
    for (Scene* scene : _orderedScenes) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            // Depth first, children in sibling order, without recursion.
            _walk.clear();
            _walk.push_back(root->transform());
            while (!_walk.empty()) {
                const Transform* t = _walk.back();
                _walk.pop_back();
                _hierarchyOrder[t] = next++;
                // Pushed last to first so the first child is popped next. A root with children A
                // and B, where A has a child A1, is numbered root 0, A 1, A1 2, B 3.
                for (int i = t->childCount() - 1; i >= 0; --i) _walk.push_back(t->GetChild(i));
            }
        }
    }
}

// Sources outside every loaded scene sort after all others.
int RenderSystem::HierarchyIndex(const Transform* t) const {
    auto it = _hierarchyOrder.find(t);
    return it == _hierarchyOrder.end() ? INT_MAX : it->second;
}

}  // namespace Engine
