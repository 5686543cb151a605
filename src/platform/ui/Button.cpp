/*
 * Turns a pointer click into onClick, ignoring it while not interactable.
 */
#include "platform/ui/Button.h"

namespace platform::ui {

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace platform::ui
