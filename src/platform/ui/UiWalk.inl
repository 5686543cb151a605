#pragma once

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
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
    if (!top)
        if (auto* nested = o->GetComponent<Canvas>(); nested && !nested->enabled()) return;
    WalkState s = parent;
    if (auto* rt = o->GetComponent<RectTransform>())
        s.frame = rt->ComputeFrame(top ? nullptr : &parent.frame);
    for (auto* g : o->GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        s.alpha = g->ignoreParentGroups ? g->alpha : s.alpha * g->alpha;
        s.blocksRaycasts = (g->ignoreParentGroups ? true : s.blocksRaycasts) && g->blocksRaycasts;
    }
    for (const auto& c : o->components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (g && g->enabled()) visit(*g, s);
    }
    if (auto* mask = o->GetComponent<RectMask2D>(); mask && mask->enabled()) {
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
