#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Event.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

class Graphic;
class ToggleGroup;

// An on/off switch. A tap flips it; in a group, turning one on turns the others off.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    // Shown (enabled) while on: the check mark.
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    explicit Toggle(bool on = false) : isOn_(on) {}

    bool isOn() const { return isOn_; }
    // Changes the state and runs onValueChanged when it differs; a group may refuse to turn its last
    // toggle off.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData& e) override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_;
    Ref<ToggleGroup> group_;
};

// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;  // the toggles that are on
    void SetAllTogglesOff(bool sendCallback = true);
    const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyToggleOn(Toggle* t, bool sendCallback);

    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace platform::ui
