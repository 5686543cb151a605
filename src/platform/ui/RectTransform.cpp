/*
 * Turns anchors, pivot and offsets into rectangles, both in an object's own units and in screen
 * pixels. A frame is worked out from the parent's frame, so ComputeFrame() collects the chain of
 * ancestors first and then computes from the top down. On that way down, rectangles below the top
 * also reconcile anchoredPosition with transform.localPosition, using the pair stored by the last
 * sync to tell which one moved. rect() needs sizes alone, so it takes a cheaper walk that can stop
 * at a rectangle already placed by the current canvas update. Both walks follow the links cached
 * per hierarchy version.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ComponentKinds.h"

namespace platform::ui {

namespace {

// A negative scale makes the extent negative, so the corners are sorted per axis: corner 10 with
// extent -4 gives 6 to 10. Rect::Contains would match nothing with a negative width.
Rect Normalised(Vector2 corner, Vector2 extent) {
    Vector2 a = corner, b = corner + extent;
    return Rect::MinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
}

// A root canvas covers the screen: its pivot is the screen's centre and one canvas unit is
// scaleFactor pixels.
RectTransform::Frame CanvasFrame(const Canvas& canvas) {
    RectTransform::Frame f;
    float k = canvas.scaleFactor();
    // With a 1920x1080 screen and a scale of 2 this is 960x540, so local runs from (-480, -270) to
    // (480, 270) while world stays in pixels.
    Vector2 size(Screen::width / k, Screen::height / k);  // canvas.size(), without asking the scale again
    f.origin = {Screen::width / 2.f, Screen::height / 2.f};
    f.scale = {k, k};
    f.local = {-size.x / 2, -size.y / 2, size.x, size.y};
    f.world = {0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    return f;
}

}  // namespace

Vector2 RectTransform::offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
Vector2 RectTransform::offsetMax() const { return anchoredPosition + sizeDelta * (Vector2(1, 1) - pivot); }

void RectTransform::SetOffsetMin(Vector2 value) {
    // The upper-right corner stays put: the size shrinks by offset, and moving the pivot by offset
    // * (1 - pivot) cancels that shrinkage at offsetMax().
    Vector2 offset = value - offsetMin();
    sizeDelta -= offset;
    anchoredPosition += offset * (Vector2(1, 1) - pivot);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 offset = value - offsetMax();
    sizeDelta += offset;
    anchoredPosition += offset * pivot;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // With the anchors at the parent's corners the offsets are the insets themselves. Right and
    // top are negated because an inset there points towards negative x and y.
    SetOffsetMin({left, bottom});
    SetOffsetMax({-right, -top});
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    anchorMin = min;
    anchorMax = max;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = axis == Axis::Horizontal ? 0 : 1;
    RectTransform* p = parentRect();
    float parentSize = p ? p->rect().size()[i] : 0;
    // SizeIn solved for sizeDelta: in a parent 400 wide with anchors 0 and 1, a size of 300 stores
    // -100. Without a parent rectangle the size is stored as it is. The parent's size is read now,
    // so a stretched axis changes again when the parent does.
    sizeDelta[i] = size - parentSize * (anchorMax[i] - anchorMin[i]);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    anchorMin[i] = anchorMax[i] = fromEnd ? 1.f : 0.f;
    sizeDelta[i] = size;
    // Places the pivot so that the near edge lands on the inset. From the top with inset 10, size
    // 50 and pivot 0.5 this gives -35, and the upper edge is then at -35 + 25 = -10.
    anchoredPosition[i] = fromEnd ? -inset - size * (1 - pivot[i]) : inset + size * pivot[i];
}

Vector2 RectTransform::SizeIn(const Rect& parentLocal) const {
    return parentLocal.size() * (anchorMax - anchorMin) + sizeDelta;
}

RectTransform::Frame RectTransform::ComputeFrame(const Frame* parent) const {
    if (const Canvas* c = links().rootCanvasHere) return CanvasFrame(*c);
    if (parent) return ComputeFrameBelowCanvas(*parent);

    // Not under a canvas: a free-standing rectangle around its own position.
    Frame f;
    // Anchors and anchoredPosition play no part here, sizeDelta is the whole size, and nothing is
    // synced.
    Transform& t = gameObject()->transform;
    f.local = {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
    f.origin = {t.position().x, t.position().y};
    f.scale = {t.localScale.x, t.localScale.y};
    f.world = Normalised(f.origin + f.scale * f.local.min(), f.scale * f.local.size());
    return f;
}

RectTransform::Frame RectTransform::ComputeFrameBelowCanvas(const Frame& parent) const {
    Sync sync;
    Frame f = FrameBelowCanvasUnsynced(parent, sync);
    ApplySync(sync);
    return f;
}

RectTransform::Frame RectTransform::FrameBelowCanvasUnsynced(const Frame& parent, Sync& sync) const {
    Frame f;
    const Transform& t = gameObject()->transform;
    Vector2 ownScale(t.localScale.x, t.localScale.y);
    Vector2 size = SizeIn(parent.local);
    f.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    // The point anchoredPosition is measured from, relative to the parent's pivot. For a parent
    // 200 wide with its pivot at 0.5, anchors 0 and 1 and an own pivot of 0.25 give -100 + 200 *
    // 0.25 = -50.
    Vector2 anchorRef =
        parent.local.min() + parent.local.size() * (anchorMin + (anchorMax - anchorMin) * pivot);

    // Whichever of anchoredPosition and transform.localPosition was changed since the last sync
    // decides; anchoredPosition wins if both were.
    sync.anchoredPosition = anchoredPosition;
    Vector2 local(t.localPosition.x, t.localPosition.y);
    // Exact comparison works because ApplySync stores the very values it wrote. With the reference
    // at -50, a transform moved to -30 yields an anchoredPosition of 20.
    if (anchoredPosition == syncedAnchored_ && local != syncedLocal_)
        sync.anchoredPosition = local - anchorRef;
    sync.pivotInParent = anchorRef + sync.anchoredPosition;

    // Only the parent's scale applies to the pivot's position, since the object's own scale acts
    // about that pivot.
    f.origin = parent.origin + parent.scale * sync.pivotInParent;
    f.scale = parent.scale * ownScale;
    f.world = Normalised(f.origin + f.scale * f.local.min(), f.scale * f.local.size());
    return f;
}

RectTransform::FrameInputs RectTransform::frameInputs() const {
    const Transform& t = gameObject()->transform;
    // The synced pair belongs here because it decides which position wins. A new field read by
    // FrameBelowCanvasUnsynced must be added too, or a kept frame would go stale.
    return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, {t.localPosition.x, t.localPosition.y},
            {t.localScale.x, t.localScale.y}, syncedAnchored_, syncedLocal_};
}

bool RectTransform::SyncChanges(const Sync& sync) const {
    const Transform& t = gameObject()->transform;
    // The stored pair is compared as well as the live values: if it alone is out of date, the next
    // sync could mistake which side moved.
    return sync.anchoredPosition != anchoredPosition || sync.anchoredPosition != syncedAnchored_ ||
           sync.pivotInParent != syncedLocal_ || sync.pivotInParent.x != t.localPosition.x ||
           sync.pivotInParent.y != t.localPosition.y;
}

void RectTransform::ApplySync(const Sync& sync) const {
    // Writes through const so that queries can sync. The values replace whatever is there, so a
    // position changed after the sync was computed is lost. The transform's z is left alone.
    auto* self = const_cast<RectTransform*>(this);
    Transform& t = gameObject()->transform;
    self->anchoredPosition = sync.anchoredPosition;
    t.localPosition.x = sync.pivotInParent.x;
    t.localPosition.y = sync.pivotInParent.y;
    syncedLocal_ = sync.pivotInParent;
    syncedAnchored_ = sync.anchoredPosition;
}

RectTransform::Frame RectTransform::ComputeFrame() const {
    std::vector<const RectTransform*> chain{this};
    // Stops at a root canvas or where the parent object has no RectTransform; that last entry is
    // the one computed without a parent.
    for (const RectTransform* r = this; !r->links().rootCanvasHere;) {
        r = r->links().parent;
        if (!r) break;
        chain.push_back(r);
    }
    Frame f = chain.back()->ComputeFrame(nullptr);
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) f = (*it)->ComputeFrame(&f);
    return f;
}

Rect RectTransform::rect() const {
    // Up to the top of the tree (a root canvas, or a rectangle with no parent rectangle, or one the
    // canvas update under way has placed), then each size from its parent's on the way back down.
    // Layouts ask this thousands of times a frame.
    std::array<const RectTransform*, 32> stack;
    size_t depth = 0;
    const RectTransform* r = this;
    Rect top;
    while (true) {
        // The test against 0 matters: between updates update_ is 0, and so is placedIn_ of a
        // rectangle never placed, which would otherwise match with an empty rectangle.
        if (update_ != 0 && r->placedIn_ == update_) {
            top = r->placedLocal_;
            break;
        }
        const Links& l = r->links();
        if (l.rootCanvasHere) {
            top = CanvasFrame(*l.rootCanvasHere).local;
            break;
        }
        const RectTransform* p = l.parent;
        if (!p) {
            top = r->ComputeFrame(nullptr).local;
            break;
        }
        if (depth == stack.size()) {
            // r itself is not on the stack yet, so its own call returns exactly the parent size
            // that the last stacked entry needs.
            top = r->rect();  // deeper than any real screen: the next stretch up starts afresh
            break;
        }
        stack[depth++] = r;
        r = p;
    }
    // Unwinds from the highest stacked rectangle down to this one. If the walk stopped at once,
    // top is already this rectangle's own.
    while (depth > 0) {
        const RectTransform* below = stack[--depth];
        Vector2 size = below->SizeIn(top);
        top = {-below->pivot.x * size.x, -below->pivot.y * size.y, size.x, size.y};
    }
    return top;
}

Rect RectTransform::GetWorldRect() const { return ComputeFrame().world; }

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    Rect r = GetWorldRect();
    corners[0] = {r.xMin(), r.yMin(), 0};
    corners[1] = {r.xMin(), r.yMax(), 0};
    corners[2] = {r.xMax(), r.yMax(), 0};
    corners[3] = {r.xMax(), r.yMin(), 0};
}

Vector2 RectTransform::worldScale() const { return ComputeFrame().scale; }
Vector2 RectTransform::worldPivot() const { return ComputeFrame().origin; }

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
    Frame f = ComputeFrame();
    // An axis scaled to 0 has no inverse, so it maps to the pivot's coordinate, 0, instead of
    // dividing by zero.
    auto safe = [](float a, float b) { return b != 0 ? a / b : 0.f; };
    return {safe(screen.x - f.origin.x, f.scale.x), safe(screen.y - f.origin.y, f.scale.y)};
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const {
    Frame f = ComputeFrame();
    return f.origin + f.scale * local;
}

RectTransform* RectTransform::parentRect() const { return links().parent; }

const RectTransform::Links& RectTransform::links() const {
    uint64_t now = Engine::hierarchyVersion();
    // The cached pointers hold only while the hierarchy version stands still. A nested canvas is
    // not recorded, so walks pass through it.
    if (links_.version == now) return links_;
    GameObject* p = gameObject()->parent();
    links_.parent = p ? FirstOn<RectTransform>(p) : nullptr;
    const Canvas* c = FirstOn<Canvas>(gameObject());
    links_.rootCanvasHere = c && c->isRootCanvas() ? c : nullptr;
    links_.version = now;
    return links_;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    // Goes on to the top, so the last canvas found is the outermost. Unlike the parent links, this
    // also climbs past objects without a RectTransform.
    for (GameObject* o = gameObject(); o; o = o->parent())
        if (auto* c = FirstOn<Canvas>(o)) found = c;
    return found;
}

RectTransform* RectTransform::Of(GameObject* object) {
    if (!object) return nullptr;
    if (auto* r = FirstOn<RectTransform>(object)) return r;
    return object->AddComponent<RectTransform>();
}

}  // namespace platform::ui
