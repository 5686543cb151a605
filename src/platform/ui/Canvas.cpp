#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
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

// Whether `key` still holds the sibling indices from the scene root down to `o`: one look per level,
// where finding an index afresh scans all the siblings.
bool KeyHolds(const GameObject* o, const std::vector<int>& key) {
    size_t level = key.size();
    for (; o; o = o->parent()) {
        if (level == 0) return false;
        int i = key[--level];
        const Scene* scene = o->parent() ? nullptr : o->scene();
        if (!o->parent() && !scene) return false;
        const auto& siblings = o->parent() ? o->parent()->children() : scene->roots();
        if (i < 0 || static_cast<size_t>(i) >= siblings.size() || siblings[i].get() != o) return false;
    }
    return level == 0;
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

// Lays out each object, parents before children, and on the same way down notes what WalkGraphics
// would visit afterwards. Both agree: an object's rectangle is final once its parent's group and its
// own fitter have run, nothing further down the tree changes it, and no layout reads the positions
// that the syncs change. Below a disabled inner canvas (`parent` null) nothing is drawn, but the
// layout still runs. Every object reached is active in the hierarchy, as the canvas is.
void UpdatePass(GameObject* o, const WalkState* parent, bool top, bool parentAllowsInteraction,
                CanvasUpdate& out) {
    using namespace walk_detail;
    if (!o->activeSelf() || o->destroyed()) return;
    RectTransform* rt;
    uint32_t kinds = Scan(o, rt);
    bool allows = GroupsAllowInteraction(o, kinds, parentAllowsInteraction);
    if (kinds & (kind::kContentSizeFitter | kind::kLayoutGroup | kind::kSelectable)) {
        Layout(o, kinds, allows);
        kinds = Scan(o, rt);  // laying out gives an object without a RectTransform one
    }
    WalkState s;
    bool drawn = parent && Enter(o, kinds, rt, *parent, top, s, &out.syncs);
    if (drawn) {
        auto note = [&](Graphic& g, const WalkState& state) { out.drawn.push_back({&g, state}); };
        VisitGraphics(o, kinds, s, note);
        Clip(o, kinds, s);
    }
    for (const auto& child : o->children()) UpdatePass(child.get(), drawn ? &s : nullptr, false, allows, out);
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
    for (GameObject* o = gameObject()->parent(); o; o = o->parent())
        if (FirstOn<Canvas>(o)) return false;
    return true;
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

const std::vector<int>& Canvas::hierarchyKey() const {
    const GameObject* o = gameObject();
    if (KeyHolds(o, hierarchyKey_)) return hierarchyKey_;
    hierarchyKey_.clear();
    for (; o; o = o->parent()) hierarchyKey_.push_back(o->transform.GetSiblingIndex());
    std::reverse(hierarchyKey_.begin(), hierarchyKey_.end());
    return hierarchyKey_;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    // A canvas below another is drawn as part of it; a disabled outer canvas hides the inner ones.
    std::vector<std::pair<const std::vector<int>*, Canvas*>> found;
    for (Canvas* c : LiveCanvases()) {
        GameObject* o = c->gameObject();
        if (!o->destroyed() && c->isActiveAndEnabled() && c->isRootCanvas())
            found.emplace_back(&c->hierarchyKey(), c);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (a.second->sortingOrder != b.second->sortingOrder)
            return a.second->sortingOrder < b.second->sortingOrder;
        return *a.first < *b.first;
    });
    std::vector<Canvas*> out;
    out.reserve(found.size());
    for (auto& f : found) out.push_back(f.second);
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
    for (Canvas* c : RootCanvasesInDrawOrder()) {
        c->SyncToScreen();
        WalkState root = walk_detail::RootState(c);
        UpdatePass(c->gameObject(), &root, true, CanvasGroup::AllowsInteraction(c->gameObject()->parent()),
                   update);
    }
}

}  // namespace platform::ui
