#pragma once

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ComponentKinds.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"

namespace platform::ui {

namespace walk_detail {

inline Rect Intersect(const Rect& a, const Rect& b) {
    Vector2 lo = glm::max(a.min(), b.min()), hi = glm::min(a.max(), b.max());
    hi = glm::max(lo, hi);
    return Rect::MinMax(lo, hi);
}

// The object's kinds, and its first RectTransform.
inline uint32_t Scan(const GameObject* o, RectTransform*& rt) {
    uint32_t kinds = 0;
    rt = nullptr;
    for (const auto& c : o->components()) {
        uint32_t k = KindsOf(*c);
        if (!rt && (k & kind::kRectTransform)) rt = static_cast<RectTransform*>(c.get());
        kinds |= k;
    }
    return kinds;
}

// The state for an active object's own graphics, from its parent's. False for a disabled canvas
// below the root: nothing under it is drawn. With `deferred`, the transform sync is noted there
// instead of written, when it would write anything.
inline bool Enter(GameObject* o, uint32_t kinds, RectTransform* rt, const WalkState& parent, bool top,
                  WalkState& s, std::vector<DeferredSync>* deferred = nullptr) {
    if (!top && (kinds & kind::kCanvas))
        if (!FirstOn<Canvas>(o)->enabled()) return false;
    s = parent;
    if (rt && top) {
        s.frame = rt->ComputeFrame(nullptr);
    } else if (rt && deferred) {
        deferred->push_back({rt, {}});
        s.frame = rt->FrameBelowCanvasUnsynced(parent.frame, deferred->back().sync);
        if (!rt->SyncChanges(deferred->back().sync)) deferred->pop_back();
    } else if (rt) {
        s.frame = rt->ComputeFrameBelowCanvas(parent.frame);
    }
    if (kinds & kind::kCanvasGroup)
        ForEachOn<CanvasGroup>(o, [&](const CanvasGroup& g) {
            if (!g.enabled()) return;
            s.alpha = g.ignoreParentGroups ? g.alpha : s.alpha * g.alpha;
            s.blocksRaycasts = (g.ignoreParentGroups ? true : s.blocksRaycasts) && g.blocksRaycasts;
        });
    return true;
}

template <class F>
void VisitGraphics(GameObject* o, uint32_t kinds, const WalkState& s, F& visit) {
    if (!(kinds & kind::kGraphic)) return;
    for (const auto& c : o->components()) {
        auto* g = As<Graphic>(c.get());
        if (g && g->enabled()) visit(*g, s);
    }
}

// A mask clips what lies below the object, after its own graphics.
inline void Clip(GameObject* o, uint32_t kinds, WalkState& s) {
    if (!(kinds & kind::kRectMask2D) || !FirstOn<RectMask2D>(o)->enabled()) return;
    s.clip = s.clipped ? Intersect(s.clip, s.frame.world) : s.frame.world;
    s.clipped = true;
}

// Where a root canvas's walk starts: groups above the canvas (on plain parent objects) still count.
inline WalkState RootState(const Canvas* c) {
    WalkState s;
    s.canvas = c;
    s.alpha = CanvasGroup::EffectiveAlpha(c->gameObject()->parent());
    s.blocksRaycasts = CanvasGroup::AllowsRaycasts(c->gameObject()->parent());
    return s;
}

template <class F>
void Visit(GameObject* o, const WalkState& parent, bool top, F& visit) {
    if (!o->activeSelf() || o->destroyed()) return;
    RectTransform* rt;
    uint32_t kinds = Scan(o, rt);
    WalkState s;
    if (!Enter(o, kinds, rt, parent, top, s)) return;
    VisitGraphics(o, kinds, s, visit);
    Clip(o, kinds, s);
    for (const auto& child : o->children()) Visit(child.get(), s, false, visit);
}

}  // namespace walk_detail

template <class F>
void WalkGraphics(F&& visit) {
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder())
        walk_detail::Visit(c->gameObject(), walk_detail::RootState(c), true, visit);
}

}  // namespace platform::ui
