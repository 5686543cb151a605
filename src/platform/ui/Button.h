#pragma once

#include "platform/ui/Event.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

// Runs onClick when the player taps it while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace platform::ui
