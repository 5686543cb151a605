/*
 * Copies a rectangle's scale and anchoring into a plain comparable value.
 */
#include "ui/RectInputs.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

RectInputs RectInputs::Of(const platform::ui::RectTransform* rect) {
    if (!rect) return {};
    // Must follow the members' declaration order: two swapped Vector2 values would still compile.
    return {rect->gameObject()->transform.localScale, rect->anchorMin, rect->anchorMax, rect->pivot, rect->sizeDelta};
}

}  // namespace com::Kelmora::Farholm::Scripts::UIs
