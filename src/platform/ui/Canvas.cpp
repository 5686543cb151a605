#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/ComponentKinds.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

namespace {

// Canvases that are enabled on active objects. Kept as they come and go, so finding the canvases
// never walks the whole scene: the world holds thousands of objects and only a few canvases.
std::vector<Canvas*>& LiveCanvases() {
    static std::vector<Canvas*> live;
    return live;
}

// Sibling indices from the scene root down: comparing them gives hierarchy order.
std::vector<int> HierarchyKey(const GameObject* o) {
    std::vector<int> key;
    for (; o; o = o->parent()) key.push_back(o->transform.GetSiblingIndex());
    std::reverse(key.begin(), key.end());
    return key;
}

void LayoutPass(GameObject* o) {
    if (!o->activeSelf() || o->destroyed()) return;
    // Most widgets are a rectangle and a graphic: one look at their kinds skips the searches.
    uint32_t kinds = 0;
    for (const auto& c : o->components()) kinds |= KindsOf(*c);
    if (kinds & kind::kContentSizeFitter)
        if (auto* fitter = FirstEnabledOn<ContentSizeFitter>(o)) fitter->Fit();
    if (kinds & kind::kLayoutGroup)
        if (auto* group = FirstEnabledOn<LayoutGroup>(o)) group->SetLayout();
    if (kinds & kind::kSelectable)
        ForEachOn<Selectable>(o, [](Selectable& s) {
            if (s.enabled()) s.ApplyTint();
        });
    for (const auto& child : o->children()) LayoutPass(child.get());
}

}  // namespace

float Canvas::scaleFactor() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || Screen::width <= 0 || Screen::height <= 0)
        return 1;
    float logWidth = std::log2(Screen::width / referenceResolution.x);
    float logHeight = std::log2(Screen::height / referenceResolution.y);
    float t = Clamp01(matchWidthOrHeight);
    return std::exp2(logWidth + (logHeight - logWidth) * t);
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

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    // A canvas below another is drawn as part of it; a disabled outer canvas hides the inner ones.
    std::vector<std::pair<std::vector<int>, Canvas*>> found;
    for (Canvas* c : LiveCanvases()) {
        GameObject* o = c->gameObject();
        if (!o->destroyed() && c->isActiveAndEnabled() && c->isRootCanvas())
            found.emplace_back(HierarchyKey(o), c);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (a.second->sortingOrder != b.second->sortingOrder)
            return a.second->sortingOrder < b.second->sortingOrder;
        return a.first < b.first;
    });
    std::vector<Canvas*> out;
    out.reserve(found.size());
    for (auto& f : found) out.push_back(f.second);
    return out;
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : RootCanvasesInDrawOrder()) {
        c->SyncToScreen();
        LayoutPass(c->gameObject());
    }
}

}  // namespace platform::ui
