/*
 * Computes UI rectangles from anchors, pivot and sizeDelta, and keeps anchoredPosition and
 * localPosition in step. Setters first take in a direct write of localPosition, then change their
 * field and call ApplyChange, which marks what is affected and lays out this rectangle at once.
 * Descendants wait in a shared stale list until UpdateLayouts or a query reaches them. Recompute
 * lays out the parent first, because a child is measured from the parent's finished rect.
 * Reparenting is found by comparing a global hierarchy stamp, then each rectangle's parent with
 * the one it was last laid out under.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Engine {

namespace {

// Every live RectTransform, so a hierarchy change can find the ones whose parent moved.
std::vector<RectTransform*>& Registry() {
    static std::vector<RectTransform*> all;
    return all;
}
// Rectangles marked stale since the last pass; null slots are ones destroyed meanwhile.
std::vector<const RectTransform*>& StaleList() {
    static std::vector<const RectTransform*> list;
    return list;
}
// Counted apart from the list's size, because a rectangle laid out before the pass leaves a null
// slot behind.
int& StaleLive() {
    static int count = 0;
    return count;
}
uint64_t& SweptStamp() {
    static uint64_t stamp = 0;
    return stamp;
}

float& Ref(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Get(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

RectTransform::RectTransform() {
    auto& all = Registry();
    _registrySlot = static_cast<int>(all.size());
    all.push_back(this);
    MarkStale();
    // A transform swapped for this one hands over its children: their parent changes.
    ++s_hierarchyStamp;
}

RectTransform::~RectTransform() {
    auto& all = Registry();
    if (_registrySlot >= 0 && _registrySlot < static_cast<int>(all.size())) {
        // The last entry fills the gap and is told its new slot, so removal needs no search and
        // the registry's order is not kept.
        all[_registrySlot] = all.back();
        all[_registrySlot]->_registrySlot = _registrySlot;
        all.pop_back();
    }
    if (_staleSlot >= 0) {
        StaleList()[_staleSlot] = nullptr;
        --StaleLive();
    }
}

void RectTransform::anchorMin(Vector2 value) {
    if (value == _anchorMin) return;
    SyncFromLocal();
    _anchorMin = value;
    ApplyChange(true);
}

void RectTransform::anchorMax(Vector2 value) {
    if (value == _anchorMax) return;
    SyncFromLocal();
    _anchorMax = value;
    ApplyChange(true);
}

void RectTransform::pivot(Vector2 value) {
    if (value == _pivot) return;
    SyncFromLocal();
    _pivot = value;
    ApplyChange(true);
}

Vector2 RectTransform::anchoredPosition() const {
    SyncFromLocal();
    return _anchoredPosition;
}

void RectTransform::anchoredPosition(Vector2 value) {
    // A pending direct write must be taken in first, or Recompute would find it later and
    // overwrite the new value.
    SyncFromLocal();
    if (value == _anchoredPosition) return;
    _anchoredPosition = value;
    ApplyChange(false);
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 a = anchoredPosition();
    return {a.x, a.y, localPosition().z};
}

void RectTransform::anchoredPosition3D(Vector3 value) {
    anchoredPosition(Vector2{value.x, value.y});
    Vector3 local = localPosition();
    if (local.z != value.z) {
        local.z = value.z;
        // Recorded as already applied, so the write below is not taken for an outside change.
        _appliedLocal.z = value.z;
        Transform::localPosition(local);
    }
}

void RectTransform::sizeDelta(Vector2 value) {
    if (value == _sizeDelta) return;
    SyncFromLocal();
    _sizeDelta = value;
    ApplyChange(true);
}

Vector2 RectTransform::offsetMin() const {
    Vector2 a = anchoredPosition();
    return a - Vector2::Scale(_sizeDelta, _pivot);
}

void RectTransform::offsetMin(Vector2 value) {
    SyncFromLocal();
    Vector2 shift = value - offsetMin();
    if (shift == Vector2::zero()) return;
    // The size gives up what the corner moves, and the pivot shifts by its share so the opposite
    // corner stays. With size 100, pivot 0.5 and position 0, moving offsetMin from -50 to -30
    // gives size 80 and position 10, and offsetMax is still 50.
    _sizeDelta -= shift;
    _anchoredPosition += Vector2::Scale(shift, Vector2::one() - _pivot);
    ApplyChange(true);
}

Vector2 RectTransform::offsetMax() const {
    Vector2 a = anchoredPosition();
    return a + Vector2::Scale(_sizeDelta, Vector2::one() - _pivot);
}

void RectTransform::offsetMax(Vector2 value) {
    SyncFromLocal();
    Vector2 shift = value - offsetMax();
    if (shift == Vector2::zero()) return;
    _sizeDelta += shift;
    _anchoredPosition += Vector2::Scale(shift, _pivot);
    ApplyChange(true);
}

Rect RectTransform::rect() const {
    EnsureLayout();
    return _rect;
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    Rect r = rect();
    out[0] = {r.xMin(), r.yMin(), 0};
    out[1] = {r.xMin(), r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    GetLocalCorners(out);
    const Matrix4x4& m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i) out[i] = m.MultiplyPoint3x4(out[i]);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int a = static_cast<int>(axis);
    const RectTransform* p = parentRect();
    float parentSize = p ? Get(p->rect().size(), a) : 0.0f;
    Vector2 delta = _sizeDelta;
    // Without a parent rectangle the parent size counts as 0. In a parent 400 wide with anchors 0
    // and 1, a size of 300 needs a sizeDelta of -100.
    Ref(delta, a) = size - parentSize * (Get(_anchorMax, a) - Get(_anchorMin, a));
    sizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool farEdge = edge == Edge::Top || edge == Edge::Right;
    SyncFromLocal();
    float anchor = farEdge ? 1.0f : 0.0f;
    Ref(_anchorMin, a) = anchor;
    Ref(_anchorMax, a) = anchor;
    Ref(_sizeDelta, a) = size;
    float p = Get(_pivot, a);
    // The position is that of the pivot, not the edge. For the right edge with inset 10, size 100
    // and pivot 0.5 it is -60, which puts the right side at -10.
    Ref(_anchoredPosition, a) = farEdge ? -inset - size * (1 - p) : inset + size * p;
    ApplyChange(true);
}

void RectTransform::UpdateLayouts() {
    CheckHierarchy();
    auto& list = StaleList();
    if (list.empty()) return;
    // Laying out never marks anything stale, so the list does not grow under us.
    for (size_t i = 0; i < list.size(); ++i)
        if (const RectTransform* rt = list[i]) rt->EnsureLayout();
    list.clear();
    StaleLive() = 0;
}

int RectTransform::staleCount() {
    CheckHierarchy();
    return StaleLive();
}

const RectTransform* RectTransform::parentRect() const {
    return dynamic_cast<const RectTransform*>(parent());
}

// Reads the parent's _rect directly, so the caller must have laid out the parent. For a parent
// spanning x from -200 to 200, anchors 0 and 1 and pivot 0.25, the reference x is -100.
Vector2 RectTransform::AnchorReference(const RectTransform* p) const {
    if (!p) return Vector2::zero();
    Rect pr = p->_rect;
    Vector2 span = _anchorMax - _anchorMin;
    Vector2 at = _anchorMin + Vector2::Scale(span, _pivot);
    return pr.min() + Vector2::Scale(pr.size(), at);
}

void RectTransform::SyncFromLocal() const {
    Vector3 local = localPosition();
    _appliedLocal.z = local.z;
    // Only x and y feed anchoredPosition. If they equal what layout last wrote, nobody has moved
    // the transform. Otherwise, with a reference of 50, a written x of 70 becomes an anchored x of
    // 20.
    if (local.x == _appliedLocal.x && local.y == _appliedLocal.y) return;
    Vector2 ref = _anchorRef;
    if (parent() != _layoutParent) {
        // Moved to another parent and placed there by world position: measure from the new one.
        const RectTransform* p = parentRect();
        if (p) p->EnsureLayout();
        ref = AnchorReference(p);
    }
    _anchoredPosition = Vector2{local.x, local.y} - ref;
    _appliedLocal = local;
}

void RectTransform::EnsureLayout() const {
    CheckHierarchy();
    if (_stale) Recompute();
}

void RectTransform::Recompute() const {
    const RectTransform* p = parentRect();
    if (p) p->EnsureLayout();
    // Must come before _anchorRef is replaced, since a direct write under the same parent is
    // measured from the old reference.
    SyncFromLocal();

    Vector2 size = _sizeDelta;
    if (p) size += Vector2::Scale(p->_rect.size(), _anchorMax - _anchorMin);
    // The pivot is the local origin, so size 100 with pivot 0.5 spans -50 to 50.
    _rect = Rect(-Vector2::Scale(_pivot, size), size);
    _anchorRef = AnchorReference(p);
    _layoutParent = parent();

    _stale = false;
    if (_staleSlot >= 0) {
        StaleList()[_staleSlot] = nullptr;
        _staleSlot = -1;
        --StaleLive();
    }

    Vector3 local = localPosition();
    Vector3 want{_anchorRef.x + _anchoredPosition.x, _anchorRef.y + _anchoredPosition.y, local.z};
    _appliedLocal = want;
    if (want != local) const_cast<RectTransform*>(this)->Transform::localPosition(want);
}

void RectTransform::MarkStale() const {
    Runtime::MarkDirty();
    _stale = true;
    // A rectangle holds at most one slot, however often it is marked between passes.
    if (_staleSlot >= 0) return;
    auto& list = StaleList();
    _staleSlot = static_cast<int>(list.size());
    list.push_back(this);
    ++StaleLive();
}

void RectTransform::MarkSubtreeStale() {
    // A stale rectangle's descendants are stale too (layout runs parents first), so stop there.
    if (_stale) return;
    MarkStale();
    // A child that is not a RectTransform ends the walk, as rectangles below it have no parent
    // rectangle to depend on.
    for (int i = 0; i < childCount(); ++i)
        if (auto* child = dynamic_cast<RectTransform*>(GetChild(i))) child->MarkSubtreeStale();
}

// A change of position alone leaves the children valid, because they read only this rectangle's
// _rect, which is relative to its pivot.
void RectTransform::ApplyChange(bool sizeMayChange) {
    CheckHierarchy();
    if (sizeMayChange) {
        _stale = false;  // so the walk below reaches the children
        MarkSubtreeStale();
    } else {
        MarkStale();
    }
    EnsureLayout();
}

void RectTransform::CheckHierarchy() {
    if (SweptStamp() == s_hierarchyStamp) return;
    // The stamp makes this a single comparison until the hierarchy changes again; only then is the
    // whole registry walked.
    SweptStamp() = s_hierarchyStamp;
    for (RectTransform* rt : Registry())
        if (rt->parent() != rt->_layoutParent && !rt->_stale) rt->MarkSubtreeStale();
}

}  // namespace Engine
