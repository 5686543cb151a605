#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace scenes {

// Lays out the construction panel's selectors so that every button keeps its words whole: a selector
// takes as many columns as buttons of at least `narrowest` fit across it, and wraps its shown buttons
// onto further rows, shared out evenly, when they are more (a late game's seven module kinds on a phone
// held upright). The panel's content starts under the selector that is shown, however many rows it has.
class SelectorRows : public platform::Component {
public:
    // The selectors, each a row stretched across the panel at `top` below its top edge.
    std::vector<platform::Ref<platform::ui::GridLayoutGroup>> selectors;
    // What the panel shows below them: their top edges follow the shown selector's bottom.
    std::vector<platform::Ref<platform::ui::RectTransform>> content;
    float top = 0;
    float buttonHeight = 0;
    float narrowest = 0;
    float gap = 0;
    float contentGap = 0;

    void Update() override;
};

}  // namespace scenes
