#pragma once

#include "platform/core/Component.h"

namespace platform {
class GameObject;
}

namespace platform::ui {

// Fades or locks a whole subtree: alpha multiplies every graphic below, interactable false disables
// every selectable below, blocksRaycasts false makes the subtree transparent to taps. Groups nest
// (alphas multiply, the flags AND) up to a group with ignoreParentGroups.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined effect of every enabled group on `object` and its ancestors.
    static float EffectiveAlpha(const GameObject* object);
    static bool AllowsInteraction(const GameObject* object);
    static bool AllowsRaycasts(const GameObject* object);
};

}  // namespace platform::ui
