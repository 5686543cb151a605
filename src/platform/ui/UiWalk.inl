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

template <class F>
void Visit(GameObject* o, const WalkState& parent, bool top, F& visit) {
    if (!o->activeSelf() || o->destroyed()) return;
    // One look at the object's kinds; the searches below run only for what it has.
    uint32_t kinds = 0;
    RectTransform* rt = nullptr;
    for (const auto& c : o->components()) {
        uint32_t k = KindsOf(*c);
        if (!rt && (k & kind::kRectTransform)) rt = static_cast<RectTransform*>(c.get());
        kinds |= k;
    }
    if (!top && (kinds & kind::kCanvas))
        if (!FirstOn<Canvas>(o)->enabled()) return;
    WalkState s = parent;
    if (rt) s.frame = top ? rt->ComputeFrame(nullptr) : rt->ComputeFrameBelowCanvas(parent.frame);
    if (kinds & kind::kCanvasGroup)
        ForEachOn<CanvasGroup>(o, [&](const CanvasGroup& g) {
            if (!g.enabled()) return;
            s.alpha = g.ignoreParentGroups ? g.alpha : s.alpha * g.alpha;
            s.blocksRaycasts = (g.ignoreParentGroups ? true : s.blocksRaycasts) && g.blocksRaycasts;
        });
    if (kinds & kind::kGraphic)
        for (const auto& c : o->components()) {
            auto* g = As<Graphic>(c.get());
            if (g && g->enabled()) visit(*g, s);
        }
    if (kinds & kind::kRectMask2D)
        if (FirstOn<RectMask2D>(o)->enabled()) {
            s.clip = s.clipped ? Intersect(s.clip, s.frame.world) : s.frame.world;
            s.clipped = true;
        }
    for (const auto& child : o->children()) Visit(child.get(), s, false, visit);
}

}  // namespace walk_detail

template <class F>
void WalkGraphics(F&& visit) {
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder()) {
        WalkState s;
        s.canvas = c;
        // Groups above the canvas (on plain parent objects) still count.
        s.alpha = CanvasGroup::EffectiveAlpha(c->gameObject()->parent());
        s.blocksRaycasts = CanvasGroup::AllowsRaycasts(c->gameObject()->parent());
        walk_detail::Visit(c->gameObject(), s, true, visit);
    }
}

}  // namespace platform::ui
