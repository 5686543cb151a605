/*
 * Folds the enabled groups on an object and its ancestors into one answer. The three queries share
 * one upward walk and differ in what their callback gathers and whether it can end the walk early.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/ComponentKinds.h"

namespace platform::ui {

namespace {

// Visits the enabled groups from `object` upwards until one ignores its parents; `f` returns false
// to stop early.
template <class F>
void ForEachGroup(const GameObject* object, F&& f) {
    for (const GameObject* o = object; o; o = o->parent()) {
        bool stop = false;
        for (const auto& c : o->components()) {
            auto* g = As<CanvasGroup>(c.get());
            if (!g || !g->enabled()) continue;
            if (!f(*g)) return;
            // Acted on only after this object's remaining components, so a second group beside
            // this one still counts.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* object) {
    float alpha = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= g.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    bool ok = true;
    // The assigned value is also the callback's result, so the first false ends the walk.
    ForEachGroup(object, [&](const CanvasGroup& g) { return ok = g.interactable; });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts; });
    return ok;
}

}  // namespace platform::ui
