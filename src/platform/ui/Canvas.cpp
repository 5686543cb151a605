#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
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

// Whether the CanvasGroups on and above `o` allow interaction, given the answer for its parent: the
// same as CanvasGroup::AllowsInteraction, worked out on the way down instead of up from each widget.
bool GroupsAllowInteraction(const GameObject* o, uint32_t kinds, bool parentAllows) {
    if (!(kinds & kind::kCanvasGroup)) return parentAllows;
    bool all = true, ignoresParents = false;
    ForEachOn<CanvasGroup>(o, [&](const CanvasGroup& g) {
        if (!g.enabled()) return;
        all = all && g.interactable;
        ignoresParents = ignoresParents || g.ignoreParentGroups;
    });
    return all && (ignoresParents || parentAllows);
}

// An object's own layout: its fitter sizes it, its layout group places its children, its selectables
// push their tint.
void Layout(GameObject* o, uint32_t kinds, bool groupsAllowInteraction) {
    if (kinds & kind::kContentSizeFitter)
        if (auto* fitter = FirstEnabledOn<ContentSizeFitter>(o)) fitter->Fit();
    if (kinds & kind::kLayoutGroup)
        if (auto* group = FirstEnabledOn<LayoutGroup>(o)) group->SetLayout();
    if (kinds & kind::kSelectable)
        ForEachOn<Selectable>(o, [&](Selectable& s) {
            if (s.enabled()) s.ApplyTintUnderGroups(groupsAllowInteraction);
        });
}

// What the canvas update walks, in the order it walks it: every active object below each root
// canvas, parents before children, with what it holds. Only the hierarchy decides it, so it is kept
// until the hierarchy changes: a frame in which nothing was made, moved, shown or hidden goes down a
// flat list instead of asking every component of every widget what it is again.
struct PlanNode {
    GameObject* object;
    RectTransform* rt;
    uint32_t kinds;
    int parent;       // the parent's node; -1 for the root canvas
    bool hidesBelow;  // a disabled canvas below the root: it and everything under it are not drawn
};
struct PlannedCanvas {
    Canvas* canvas;
    size_t begin, end;  // its nodes
};
struct Plan {
    uint64_t version = 0;
    std::vector<PlannedCanvas> canvases;  // the root canvases that draw, in hierarchy order
    std::vector<PlanNode> nodes;
};

void PlanBelow(GameObject* o, int parent, std::vector<PlanNode>& out) {
    using namespace walk_detail;
    if (!o->activeSelf() || o->destroyed()) return;
    RectTransform* rt;
    uint32_t kinds = Scan(o, rt);
    bool hides = parent >= 0 && (kinds & kind::kCanvas) && !FirstOn<Canvas>(o)->enabled();
    int self = static_cast<int>(out.size());
    out.push_back({o, rt, kinds, parent, hides});
    for (const auto& child : o->children()) PlanBelow(child.get(), self, out);
}

const Plan& CurrentPlan() {
    static Plan plan;
    uint64_t now = Engine::hierarchyVersion();
    if (plan.version == now) return plan;
    // A canvas below another is drawn as part of it; a disabled outer canvas hides the inner ones.
    std::vector<std::pair<std::vector<int>, Canvas*>> found;
    for (Canvas* c : LiveCanvases()) {
        GameObject* o = c->gameObject();
        if (!o->destroyed() && c->isActiveAndEnabled() && c->isRootCanvas()) found.emplace_back(HierarchyKey(o), c);
    }
    std::sort(found.begin(), found.end());
    plan.canvases.clear();
    plan.nodes.clear();
    for (auto& [key, c] : found) {
        size_t begin = plan.nodes.size();
        PlanBelow(c->gameObject(), -1, plan.nodes);
        plan.canvases.push_back({c, begin, plan.nodes.size()});
    }
    plan.version = now;
    return plan;
}

// The planned root canvases in draw order: the sorting orders are plain fields, so they are read
// every time; equal orders keep hierarchy order.
std::vector<const PlannedCanvas*> DrawOrder(const Plan& plan) {
    std::vector<const PlannedCanvas*> order;
    order.reserve(plan.canvases.size());
    for (const PlannedCanvas& p : plan.canvases) order.push_back(&p);
    std::stable_sort(order.begin(), order.end(), [](const PlannedCanvas* a, const PlannedCanvas* b) {
        return a->canvas->sortingOrder < b->canvas->sortingOrder;
    });
    return order;
}

// Lays out each object of one root canvas, parents before children, and on the same way down notes
// what WalkGraphics would visit afterwards. Both agree: an object's rectangle is final once its
// parent's group and its own fitter have run, nothing further down the tree changes it, and no layout
// reads the positions that the syncs change. Below a disabled inner canvas nothing is drawn, but the
// layout still runs. Every object reached is active in the hierarchy, as the canvas is.
void UpdatePass(const Plan& plan, const PlannedCanvas& planned, CanvasUpdate& out) {
    using namespace walk_detail;
    static std::vector<WalkState> states;
    static std::vector<char> drawn, allows;  // per node: its graphics are drawn; its groups allow interaction
    states.resize(plan.nodes.size());
    drawn.resize(plan.nodes.size());
    allows.resize(plan.nodes.size());
    const Canvas* canvas = planned.canvas;
    WalkState root = RootState(canvas);
    bool rootAllows = CanvasGroup::AllowsInteraction(canvas->gameObject()->parent());
    for (size_t i = planned.begin; i < planned.end; ++i) {
        const PlanNode& n = plan.nodes[i];
        bool top = n.parent < 0;
        const WalkState* parent = top ? &root : drawn[n.parent] ? &states[n.parent] : nullptr;
        allows[i] = GroupsAllowInteraction(n.object, n.kinds, top ? rootAllows : allows[n.parent] != 0);
        RectTransform* rt = n.rt;
        uint32_t kinds = n.kinds;
        if (kinds & (kind::kContentSizeFitter | kind::kLayoutGroup | kind::kSelectable)) {
            Layout(n.object, kinds, allows[i] != 0);
            if (!rt) kinds = Scan(n.object, rt);  // laying out gives an object without a RectTransform one
        }
        // The plan has already told a disabled inner canvas apart, so Enter need not look again.
        bool isDrawn = parent && !n.hidesBelow && Enter(n.object, kinds & ~kind::kCanvas, rt, *parent, top, states[i], &out.syncs);
        drawn[i] = isDrawn;
        if (!isDrawn) continue;
        WalkState& s = states[i];
        auto note = [&](Graphic& g, const WalkState& state) { out.drawn.push_back({&g, state}); };
        VisitGraphics(n.object, kinds, s, note);
        Clip(n.object, kinds, s);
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

RectTransform* Canvas::rectTransform() const { return RectTransform::Of(gameObject()); }

void Canvas::Awake() { SyncToScreen(); }

void Canvas::SyncToScreen() {
    RectTransform* rt = rectTransform();
    if (!isRootCanvas()) return;
    float k = scaleFactor();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = size();
    rt->anchoredPosition = {Screen::width / 2.f, Screen::height / 2.f};
    Transform& t = gameObject()->transform;
    Vector3 centre(Screen::width / 2.f, Screen::height / 2.f, 0);
    if (Transform* p = t.parent()) {
        t.SetPosition(centre);
        Vector3 ps = p->lossyScale();
        t.localScale = {ps.x != 0 ? k / ps.x : k, ps.y != 0 ? k / ps.y : k, 1};
    } else {
        t.localPosition = centre;
        t.localScale = {k, k, 1};
    }
}

void Canvas::OnEnable() { LiveCanvases().push_back(this); }

void Canvas::OnDisable() { std::erase(LiveCanvases(), this); }

void Canvas::Describe(Fields& out) const { out.emplace_back("sortingOrder", std::to_string(sortingOrder)); }

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> out;
    for (const PlannedCanvas* p : DrawOrder(CurrentPlan())) out.push_back(p->canvas);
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

void Canvas::ForceUpdateCanvases() {
    CanvasUpdate& update = LastCanvasUpdate();
    update.drawn.clear();
    update.syncs.clear();
    const Plan& plan = CurrentPlan();
    for (const PlannedCanvas* p : DrawOrder(plan)) {
        p->canvas->SyncToScreen();
        UpdatePass(plan, *p, update);
    }
}

}  // namespace platform::ui
