#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Color.h"

namespace platform::ui {

class Graphic;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5f};
    float colorMultiplier = 1;
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// Base of the widgets the player operates (Button, Toggle, Slider, Dropdown). It tints its target
// graphic by state: the renderer draws the target with Graphic::DrawColor, which includes the tint.
class Selectable : public Component {
public:
    enum class Transition { None, ColorTint };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The graphic to tint; when unset, the Graphic on the same object.
    Ref<Graphic> targetGraphic;

    // Operable right now: interactable, enabled, on an active object, and every CanvasGroup above
    // allows interaction.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    Color currentTint() const;
    Graphic* target() const;
    // Pushes the tint of the current state to the target graphic.
    void ApplyTint();
    // ApplyTint for the canvas update, which has found on its way down that this object is active
    // and whether the CanvasGroups above allow interaction; IsInteractable would walk up for both.
    void ApplyTintUnderGroups(bool groupsAllowInteraction);

    // Kept by the event system.
    bool isPointerInside = false;
    bool isPointerDown = false;

    void OnDisable() override;

private:
    SelectionState StateWhen(bool interactableNow) const;
    Color TintWhen(bool interactableNow) const;

    // The first Graphic on the same object, found once: the canvas update tints every selectable
    // each time it runs, and components are only ever added after it, so only its destruction
    // changes which is first (the handle then reads null and it is looked for again).
    mutable Ref<Graphic> ownGraphic_;
};

}  // namespace platform::ui
