/*
 * Works out which visual state a widget is in and writes the matching tint to its graphic. Pointer
 * flags and interactability go through StateWhen to pick a state, TintWhen turns that into a
 * colour, and the two Apply methods store it in Graphic::tint. Nothing here reapplies the tint
 * when a flag or colour changes, except OnDisable, so other changes show only after an Apply call.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ComponentKinds.h"
#include "platform/ui/Graphic.h"

namespace platform::ui {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

SelectionState Selectable::currentSelectionState() const { return StateWhen(IsInteractable()); }

SelectionState Selectable::StateWhen(bool interactableNow) const {
    if (!interactableNow) return SelectionState::Disabled;
    // A press counts only while the pointer is still inside: held but dragged off, the widget
    // reads Normal, and dragged back it reads Pressed again.
    if (isPointerDown && isPointerInside) return SelectionState::Pressed;
    if (isPointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::currentTint() const {
    // Spares the walk up the hierarchy in IsInteractable when there is no tint to choose.
    if (transition == Transition::None) return Color::white();
    return TintWhen(IsInteractable());
}

Color Selectable::TintWhen(bool interactableNow) const {
    if (transition == Transition::None) return Color::white();
    Color c;
    switch (StateWhen(interactableNow)) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    return c * colors.colorMultiplier;
}

Graphic* Selectable::target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    if (Graphic* own = ownGraphic_.get()) return own;
    // A null result is stored too, so an object without a Graphic is searched again on each call.
    Graphic* own = FirstOn<Graphic>(gameObject());
    ownGraphic_ = own;
    return own;
}

void Selectable::ApplyTint() {
    if (Graphic* g = target()) g->tint = currentTint();
}

void Selectable::ApplyTintUnderGroups(bool groupsAllowInteraction) {
    if (Graphic* g = target()) g->tint = TintWhen(interactable && enabled() && groupsAllowInteraction);
}

void Selectable::OnDisable() {
    // Cleared first, so that a widget disabled in mid-press doesn't come back still pressed or
    // highlighted.
    isPointerInside = isPointerDown = false;
    ApplyTint();
}

}  // namespace platform::ui
