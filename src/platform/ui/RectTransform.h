#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SameBits.h"

namespace platform {
class GameObject;
}

namespace platform::ui {

class Canvas;

// An axis-aligned rectangle; (x, y) is the bottom-left corner, y grows upwards.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // Edges included on the min side, excluded on the max side, so neighbouring rects never share a
    // point.
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    static Rect MinMax(Vector2 lo, Vector2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
    bool operator==(const Rect&) const = default;
};

// Where a UI object sits inside its parent's rectangle, in the parent's units (canvas units, which
// the canvas scales to pixels).
//
// The anchors are fractions of the parent's rectangle (0,0 bottom-left, 1,1 top-right). With both
// anchors at one point the object has the fixed size `sizeDelta` and its pivot sits `anchoredPosition`
// away from that point; with the anchors apart, the object stretches with the parent and `sizeDelta`
// is how much larger than the anchored area it is. The pivot is a fraction of the object's own
// rectangle; it is the point that `anchoredPosition` places and that localScale scales about.
//
// The object's Transform follows along: transform.localPosition (x, y) is the pivot relative to the
// parent's pivot, and under a canvas transform.position is the pivot in screen pixels, so code that
// places an object at a screen point through its Transform works. If the Transform was moved that
// way, anchoredPosition is updated to match the next time the rectangle is computed. A root canvas's
// transform follows the screen every frame; the widgets' between it and this one are current after a
// canvas update (drawing, hit-testing, or Canvas::ForceUpdateCanvases), so place a just-built widget
// by screen point only after one.
// Rotation is ignored by the UI.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    // The lower-left and upper-right corners relative to their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    // Anchors at the parent's corners with the given insets (left, bottom, right, top): stretch to
    // fill it.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Fixed anchors at `anchor`, pivot there too, at `position` with `size`.
    void Place(Vector2 anchor, Vector2 position, Vector2 size);
    void SetAnchors(Vector2 min, Vector2 max);

    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };
    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors at one edge of the parent, `inset` from it, `size` long along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Own rectangle in own units, relative to the pivot (so x = -pivot.x * width).
    Rect rect() const;
    // The rectangle in screen pixels (y up), including every scale on the way to the canvas.
    Rect GetWorldRect() const;
    // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // Screen pixels per own unit along x and y.
    Vector2 worldScale() const;
    // The pivot in screen pixels.
    Vector2 worldPivot() const;

    // A screen point in own units relative to the pivot, and back.
    Vector2 ScreenToLocal(Vector2 screen) const;
    Vector2 LocalToScreen(Vector2 local) const;
    bool ContainsScreenPoint(Vector2 screen) const { return GetWorldRect().Contains(screen); }

    // The RectTransform of the parent object, if it has one.
    RectTransform* parentRect() const;
    // The outermost canvas above (or on) this object; null when the object is not under a canvas.
    Canvas* rootCanvas() const;

    // The object's RectTransform, added if it has none yet. Every UI component sits on an object
    // that has one.
    static RectTransform* Of(GameObject* object);

    // How a rectangle maps to the screen: own point p is at origin + scale * p pixels.
    struct Frame {
        Vector2 origin{0, 0};  // the pivot in pixels
        Vector2 scale{1, 1};
        Rect local;  // as rect()
        Rect world;  // as GetWorldRect()
        bool operator==(const Frame&) const = default;
    };
    // The frame of this rectangle given its parent's frame (null for the top of a tree). Also
    // brings transform.localPosition and anchoredPosition into agreement.
    Frame ComputeFrame(const Frame* parent) const;
    Frame ComputeFrame() const;  // walks up to the canvas
    // ComputeFrame(&parent) for an object that sits below a root canvas and so cannot be one: the
    // UI's traversals know that already and skip the search for a canvas on the object.
    Frame ComputeFrameBelowCanvas(const Frame& parent) const;
    // The same in two steps: the frame, and what bringing transform.localPosition and
    // anchoredPosition into agreement would write, to be written later (or not at all) by ApplySync.
    // The canvas update works frames out for everyone without moving anyone's transform, since
    // only hit-testing and drawing do that.
    struct Sync {
        Vector2 anchoredPosition{0, 0};
        Vector2 pivotInParent{0, 0};
    };
    Frame FrameBelowCanvasUnsynced(const Frame& parent, Sync& sync) const;
    void ApplySync(const Sync& sync) const;

    // Whether ApplySync(sync) would write anything: most frames nothing moved.
    bool SyncChanges(const Sync& sync) const;
    // Everything of its own that FrameBelowCanvasUnsynced reads: equal inputs below an equal parent
    // frame give an equal frame and sync, so the canvas update can keep the last ones.
    struct FrameInputs {
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Vector2 localPosition, localScale;
        Vector2 syncedAnchored, syncedLocal;
        // Bit for bit, which is cheaper than nine comparisons of vectors: the same bits give the
        // same frame.
        bool operator==(const FrameInputs& o) const { return SameBits(*this, o); }
    };
    static_assert(sizeof(FrameInputs) == 18 * sizeof(float), "compared as words: no padding");
    FrameInputs frameInputs() const;

    // While the canvas update runs, the rectangles it has placed are final for the rest of it: the
    // sizes the layouts ask below them start from there instead of from the canvas.
    static void BeginCanvasUpdate() { update_ = ++updates_; }
    static void EndCanvasUpdate() { update_ = 0; }
    void NotePlaced(const Rect& local) const {
        placedIn_ = update_;
        placedLocal_ = local;
    }

private:
    friend class Canvas;
    Vector2 SizeIn(const Rect& parentLocal) const;

    // The parent's rectangle and whether this object is a root canvas, which every size asks on
    // the way up and which only a change in the hierarchy can change.
    struct Links {
        uint64_t version = 0;
        RectTransform* parent = nullptr;
        const Canvas* rootCanvasHere = nullptr;
    };
    const Links& links() const;
    mutable Links links_;

    static inline uint64_t updates_ = 0;
    static inline uint64_t update_ = 0;  // the canvas update under way; 0 between them
    mutable uint64_t placedIn_ = 0;
    mutable Rect placedLocal_;

    // What the last sync wrote, to tell which side changed since.
    mutable Vector2 syncedAnchored_{0, 0};
    mutable Vector2 syncedLocal_{0, 0};
};

}  // namespace platform::ui
