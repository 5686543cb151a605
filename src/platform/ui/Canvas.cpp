#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ComponentKinds.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiWalk.h"

namespace platform::ui {

namespace {

// Canvases that are enabled on active objects. Kept as they come and go, so finding the canvases
// never walks the whole scene: the world holds thousands of objects and only a few canvases.
std::vector<Canvas*>& LiveCanvases() {
    static std::vector<Canvas*> live;
    return live;
}

// Sibling indices from the scene root down to `o`: comparing them gives hierarchy order.
std::vector<int> HierarchyKey(const GameObject* o) {
    std::vector<int> key;
    for (; o; o = o->parent()) key.push_back(o->transform.GetSiblingIndex());
    std::reverse(key.begin(), key.end());
    return key;
}

// What the canvas update walks, in the order it walks it: every active object below each root
// canvas, parents before children, with the parts of it that the update uses. Only the hierarchy
// decides it (which objects are active, which components enabled), so it is kept until the hierarchy
// changes: a frame in which nothing was made, moved, shown or hidden goes down a flat list instead of
// asking every component of every widget what it is again. The fields the parts hold (a group's
// alpha, a rectangle's size) are read afresh every time.
struct Span {
    uint32_t begin = 0, end = 0;
};
struct PlanNode {
    GameObject* object = nullptr;
    RectTransform* rt = nullptr;
    int parent = -1;          // the parent's node; -1 for the root canvas
    bool hidesBelow = false;  // a disabled canvas below the root: it and everything under it are not drawn
    bool masks = false;       // an enabled RectMask2D clips what lies below it
    ContentSizeFitter* fitter = nullptr;
    LayoutGroup* group = nullptr;
    Span groups, selectables, graphics;  // the enabled ones, in component order
};
struct PlannedCanvas {
    Canvas* canvas;
    size_t begin, end;  // its nodes
    Span groupsAbove;   // the enabled CanvasGroups on the plain objects above it, nearest first
};
struct Plan {
    uint64_t version = 0;
    std::vector<PlannedCanvas> canvases;  // the root canvases that draw, in hierarchy order
    std::vector<PlanNode> nodes;
    std::vector<CanvasGroup*> groups;
    std::vector<Selectable*> selectables;
    std::vector<Graphic*> graphics;
    // Per node, from the last update.
    struct Walked {
        WalkState state;        // what its graphics were drawn with
        bool drawn = false;     // whether they were
        bool allows = false;    // whether its canvas groups allow interaction
        bool moved = false;     // whether its frame changed
        // Its frame, what it was worked out from and the sync that came with it, if one was due: a
        // rectangle whose parent kept its frame and whose own inputs are the same keeps its frame.
        bool kept = false;
        bool syncDue = false;
        RectTransform::Frame frame;
        RectTransform::FrameInputs inputs;
        RectTransform::Sync sync;
    };
    std::vector<Walked> walked;
};

template <class T>
Span Collect(const GameObject* o, std::vector<T*>& into) {
    Span span{static_cast<uint32_t>(into.size()), 0};
    ForEachOn<T>(o, [&](T& t) {
        if (t.enabled()) into.push_back(&t);
    });
    span.end = static_cast<uint32_t>(into.size());
    return span;
}

void PlanBelow(GameObject* o, int parent, Plan& plan) {
    if (!o->activeSelf() || o->destroyed()) return;
    PlanNode n;
    n.object = o;
    n.rt = FirstOn<RectTransform>(o);
    n.parent = parent;
    if (parent >= 0)
        if (Canvas* inner = FirstOn<Canvas>(o)) n.hidesBelow = !inner->enabled();
    if (RectMask2D* mask = FirstOn<RectMask2D>(o)) n.masks = mask->enabled();
    n.fitter = FirstEnabledOn<ContentSizeFitter>(o);
    n.group = FirstEnabledOn<LayoutGroup>(o);
    n.groups = Collect(o, plan.groups);
    n.selectables = Collect(o, plan.selectables);
    n.graphics = Collect(o, plan.graphics);
    int self = static_cast<int>(plan.nodes.size());
    plan.nodes.push_back(n);
    for (const auto& child : o->children()) PlanBelow(child.get(), self, plan);
}

// Set while an update walks the plan: a widget that a layout gives a RectTransform changes the
// hierarchy, and the plan must not be made anew under the walk (the next update does that).
bool walking = false;

Plan& CurrentPlan() {
    static Plan plan;
    uint64_t now = Engine::hierarchyVersion();
    if (plan.version == now || walking) return plan;
    // A canvas below another is drawn as part of it; a disabled outer canvas hides the inner ones.
    std::vector<std::pair<std::vector<int>, Canvas*>> found;
    for (Canvas* c : LiveCanvases()) {
        GameObject* o = c->gameObject();
        if (!o->destroyed() && c->isActiveAndEnabled() && c->isRootCanvas()) found.emplace_back(HierarchyKey(o), c);
    }
    std::sort(found.begin(), found.end());
    plan = Plan{};
    for (auto& [key, c] : found) {
        PlannedCanvas planned{c, plan.nodes.size(), 0, {}};
        planned.groupsAbove.begin = static_cast<uint32_t>(plan.groups.size());
        for (const GameObject* o = c->gameObject()->parent(); o; o = o->parent()) Collect(o, plan.groups);
        planned.groupsAbove.end = static_cast<uint32_t>(plan.groups.size());
        PlanBelow(c->gameObject(), -1, plan);
        planned.end = plan.nodes.size();
        plan.canvases.push_back(planned);
    }
    plan.walked.resize(plan.nodes.size());
    plan.version = now;
    return plan;
}

// The planned root canvases in draw order: the sorting orders are plain fields, so they are read
// every time; equal orders keep hierarchy order. Sorted by insertion into the caller's list: a
// handful of canvases, nearly always in order already.
void DrawOrder(const Plan& plan, std::vector<const PlannedCanvas*>& order) {
    order.clear();
    for (const PlannedCanvas& p : plan.canvases) {
        order.push_back(&p);
        for (size_t i = order.size() - 1; i > 0 && order[i]->canvas->sortingOrder < order[i - 1]->canvas->sortingOrder; --i)
            std::swap(order[i], order[i - 1]);
    }
}

// Where a root canvas's walk starts, and whether interaction is allowed there: the groups on the
// plain objects above the canvas still count, as CanvasGroup's own walks up would find them.
WalkState RootState(const Plan& plan, const PlannedCanvas& planned, bool& allows) {
    WalkState s;
    s.canvas = planned.canvas;
    allows = true;
    for (uint32_t i = planned.groupsAbove.begin; i < planned.groupsAbove.end; ++i) {
        const CanvasGroup& g = *plan.groups[i];
        s.alpha *= g.alpha;
        s.blocksRaycasts = s.blocksRaycasts && g.blocksRaycasts;
        allows = allows && g.interactable;
        if (g.ignoreParentGroups) {
            // The rest of this object's groups still count; the objects above it do not.
            const GameObject* o = g.gameObject();
            while (i + 1 < planned.groupsAbove.end && plan.groups[i + 1]->gameObject() == o) {
                const CanvasGroup& same = *plan.groups[++i];
                s.alpha *= same.alpha;
                s.blocksRaycasts = s.blocksRaycasts && same.blocksRaycasts;
                allows = allows && same.interactable;
            }
            break;
        }
    }
    return s;
}

// Lays out each object of one root canvas, parents before children, and notes on the same way down
// what WalkGraphics would visit afterwards. Both agree: an object's rectangle is final once its
// parent's group and its own fitter have run, nothing further down the tree changes it, and no layout
// reads the positions that the syncs change. Below a disabled inner canvas nothing is drawn, but the
// layout still runs. Every object reached is active in the hierarchy, as the canvas is.
void UpdatePass(Plan& plan, const PlannedCanvas& planned, CanvasUpdate& out) {
    bool rootAllows;
    WalkState root = RootState(plan, planned, rootAllows);
    for (size_t i = planned.begin; i < planned.end; ++i) {
        PlanNode& n = plan.nodes[i];
        Plan::Walked& w = plan.walked[i];
        bool top = n.parent < 0;
        const Plan::Walked* up = top ? nullptr : &plan.walked[n.parent];
        // The groups here allow interaction, and whether one of them ignores the groups above.
        bool all = true, ignoresParents = false;
        for (uint32_t g = n.groups.begin; g < n.groups.end; ++g) {
            all = all && plan.groups[g]->interactable;
            ignoresParents = ignoresParents || plan.groups[g]->ignoreParentGroups;
        }
        w.allows = all && (ignoresParents || (top ? rootAllows : up->allows));
        // Its fitter sizes it, its layout group places its children, its selectables push their tint.
        if (n.fitter) n.fitter->Fit();
        if (n.group) n.group->SetLayout();
        for (uint32_t k = n.selectables.begin; k < n.selectables.end; ++k)
            plan.selectables[k]->ApplyTintUnderGroups(w.allows);
        if (!n.rt && (n.fitter || n.group)) n.rt = FirstOn<RectTransform>(n.object);  // laying out gives it one
        w.drawn = (top || up->drawn) && !n.hidesBelow;
        if (!w.drawn) continue;
        WalkState& s = w.state;
        s = top ? root : up->state;
        if (n.rt && top) {
            s.frame = n.rt->ComputeFrame(nullptr);
            w.moved = !w.kept || !(s.frame == w.frame);
            w.kept = true;
            w.frame = s.frame;
            n.rt->NotePlaced(w.frame.local);
        } else if (n.rt) {
            RectTransform::FrameInputs inputs = n.rt->frameInputs();
            bool first = !w.kept;
            w.moved = false;
            if (first || up->moved || !(inputs == w.inputs)) {
                RectTransform::Frame frame = n.rt->FrameBelowCanvasUnsynced(up->state.frame, w.sync);
                w.moved = first || !(frame == w.frame);
                w.kept = true;
                w.syncDue = n.rt->SyncChanges(w.sync);
                w.frame = frame;
                w.inputs = inputs;
            }
            s.frame = w.frame;
            n.rt->NotePlaced(w.frame.local);
            // Due until written, and writing it changes the inputs.
            if (w.syncDue) out.syncs.push_back({n.rt, w.sync});
        } else {
            w.moved = top || up->moved;
        }
        for (uint32_t g = n.groups.begin; g < n.groups.end; ++g) {
            const CanvasGroup& group = *plan.groups[g];
            s.alpha = group.ignoreParentGroups ? group.alpha : s.alpha * group.alpha;
            s.blocksRaycasts = (group.ignoreParentGroups ? true : s.blocksRaycasts) && group.blocksRaycasts;
        }
        for (uint32_t k = n.graphics.begin; k < n.graphics.end; ++k) out.drawn.push_back({plan.graphics[k], s});
        if (n.masks) {
            s.clip = s.clipped ? walk_detail::Intersect(s.clip, s.frame.world) : s.frame.world;
            s.clipped = true;
        }
    }
}

}  // namespace

float Canvas::scaleFactor() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || Screen::width <= 0 || Screen::height <= 0)
        return 1;
    // Every rectangle's size goes back to this, so the logarithms are kept until an input changes.
    ScaleInputs in{referenceResolution, matchWidthOrHeight, screenMatchMode, Screen::width, Screen::height};
    if (in == scaleInputs_) return scale_;
    float x = Screen::width / referenceResolution.x, y = Screen::height / referenceResolution.y;
    scaleInputs_ = in;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            scale_ = std::min(x, y);
            break;
        case ScreenMatchMode::Shrink:
            scale_ = std::max(x, y);
            break;
        case ScreenMatchMode::MatchWidthOrHeight: {
            float logWidth = std::log2(x), logHeight = std::log2(y);
            scale_ = std::exp2(logWidth + (logHeight - logWidth) * Clamp01(matchWidthOrHeight));
            break;
        }
    }
    return scale_;
}

Vector2 Canvas::size() const {
    float k = scaleFactor();
    return {Screen::width / k, Screen::height / k};
}

bool Canvas::isRootCanvas() const {
    uint64_t now = Engine::hierarchyVersion();
    if (rootVersion_ == now) return root_;
    root_ = true;
    for (GameObject* o = gameObject()->parent(); o && root_; o = o->parent())
        if (FirstOn<Canvas>(o)) root_ = false;
    rootVersion_ = now;
    return root_;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* found = const_cast<Canvas*>(this);
    for (GameObject* o = gameObject()->parent(); o; o = o->parent())
        if (auto* c = FirstOn<Canvas>(o)) found = c;
    return found;
}

RectTransform* Canvas::rectTransform() const {
    if (RectTransform* r = rect_.get()) return r;
    RectTransform* r = RectTransform::Of(gameObject());
    rect_ = r;
    return r;
}

void Canvas::Awake() { SyncToScreen(); }

void Canvas::SyncToScreen() {
    RectTransform* rt = rectTransform();
    if (!isRootCanvas()) return;
    float k = scaleFactor();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = {Screen::width / k, Screen::height / k};
    rt->anchoredPosition = {Screen::width / 2.f, Screen::height / 2.f};
    Transform& t = gameObject()->transform;
    Vector3 centre(Screen::width / 2.f, Screen::height / 2.f, 0);
    Transform* p = t.parent();
    if (!p) {
        t.localPosition = centre;
        t.localScale = {k, k, 1};
        return;
    }
    if (StillHung(t, centre, k)) return;
    t.SetPosition(centre);
    Vector3 ps = p->lossyScale();
    t.localScale = {ps.x != 0 ? k / ps.x : k, ps.y != 0 ? k / ps.y : k, 1};
    NoteHung(t, centre, k);
}

bool Canvas::StillHung(const Transform& t, const Vector3& centre, float k) {
    // The watch is asked first, every time, so what it remembers is always the last placing's.
    const bool aboveMoved = hung_.above.Moved(*t.parent());
    return !aboveMoved && hung_.centre == centre && hung_.scale == k && t.localPosition == hung_.wrotePosition &&
           t.localScale == hung_.wroteScale;
}

void Canvas::NoteHung(const Transform& t, const Vector3& centre, float k) {
    hung_.centre = centre;
    hung_.scale = k;
    hung_.wrotePosition = t.localPosition;
    hung_.wroteScale = t.localScale;
}

void Canvas::OnEnable() { LiveCanvases().push_back(this); }

void Canvas::OnDisable() { std::erase(LiveCanvases(), this); }

void Canvas::Describe(Fields& out) const { out.emplace_back("sortingOrder", std::to_string(sortingOrder)); }

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> out;
    std::vector<const PlannedCanvas*> order;
    DrawOrder(CurrentPlan(), order);
    for (const PlannedCanvas* p : order) out.push_back(p->canvas);
    return out;
}

CanvasUpdate& LastCanvasUpdate() {
    static CanvasUpdate update;
    return update;
}

void CanvasUpdate::Sync() {
    for (const DeferredSync& d : syncs) d.rect->ApplySync(d.sync);
    syncs.clear();
}

namespace {

// When the canvases were last brought up to date: the frame, and the hierarchy they were left with.
struct Updated {
    long long frame = -1;
    uint64_t version = 0;
};
Updated lastUpdated;

}  // namespace

void Canvas::SyncCanvasesToScreen() {
    // No canvas is below another root canvas, so the order they are placed in does not matter.
    for (const PlannedCanvas& p : CurrentPlan().canvases) p.canvas->SyncToScreen();
}

void Canvas::UpdateCanvasesIfDue() {
    if (lastUpdated.frame == Time::frameCount && lastUpdated.version == Engine::hierarchyVersion()) return;
    ForceUpdateCanvases();
}

void Canvas::ForceUpdateCanvases() {
    CanvasUpdate& update = LastCanvasUpdate();
    update.drawn.clear();
    update.syncs.clear();
    update.drawnFrame = -1;
    Plan& plan = CurrentPlan();
    struct Walking {
        Walking() {
            walking = true;
            RectTransform::BeginCanvasUpdate();
        }
        ~Walking() {
            walking = false;
            RectTransform::EndCanvasUpdate();
        }
    } during;
    // Kept for its room; nothing the update runs asks for the order again.
    static std::vector<const PlannedCanvas*> order;
    DrawOrder(plan, order);
    for (const PlannedCanvas* p : order) {
        p->canvas->SyncToScreen();
        UpdatePass(plan, *p, update);
    }
    // Laying out can give a widget its RectTransform, which changes the hierarchy: what the update
    // leaves behind is what it is up to date with.
    lastUpdated = {Time::frameCount, Engine::hierarchyVersion()};
}

}  // namespace platform::ui
