#pragma once

#include "platform/core/Math.h"

namespace platform::ui {
class RectTransform;
}

namespace com::Kelmora::Farholm::Scripts::UIs {

// The size and anchoring of a UI rectangle, without where it stands: under the same parents, on the
// same screen and in the same hierarchy, two equal readings mean a rectangle of the same size, so a
// panel can tell that what it fitted last frame still fits without laying anything out again.
struct RectInputs {
    platform::Vector3 localScale{1, 1, 1};
    platform::Vector2 anchorMin{0, 0}, anchorMax{0, 0}, pivot{0, 0}, sizeDelta{0, 0};

    bool operator==(const RectInputs&) const = default;
    // A missing rectangle reads as the default.
    static RectInputs Of(const platform::ui::RectTransform* rect);
};

}  // namespace com::Kelmora::Farholm::Scripts::UIs
