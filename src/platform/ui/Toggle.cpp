/*
 * Switches toggles and keeps the others in a group in step. State changes go through Toggle::Set,
 * which asks the group before switching off, updates the check mark, has the group switch the
 * others off and then runs the callback. The group holds Refs to its toggles, so expired ones are
 * skipped and later dropped.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/ui/Graphic.h"

namespace platform::ui {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    // Setting the same state again runs no callback.
    if (isOn_ == on) return;
    ToggleGroup* g = group_.get();
    if (!on && g && g->isActiveAndEnabled() && !g->allowSwitchOff) {
        // The last toggle on in a group that needs one stays on.
        bool another = false;
        for (auto* t : g->ActiveToggles()) another = another || t != this;
        if (!another) return;
    }
    isOn_ = on;
    ShowGraphic();
    // isOn_ is already set here, so the group sees this toggle as on. The others go off first, and
    // their callbacks run before this one's.
    if (on && g && g->isActiveAndEnabled()) g->NotifyToggleOn(this, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.get()) old->Unregister(this);
    group_ = g;
    if (g) {
        g->Register(this);
        // A toggle that joins while on wins over the one already on, with callbacks.
        if (isOn_ && g->isActiveAndEnabled()) g->NotifyToggleOn(this, true);
    }
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    // Harmless when SetGroup has registered it already, since Register skips duplicates.
    if (ToggleGroup* g = group_.get()) g->Register(this);
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->Unregister(this);
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& ref : toggles_)
        if (Toggle* t = ref.get(); t && t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool keep = allowSwitchOff;
    // Without this, the last toggle on would refuse to go off.
    allowSwitchOff = true;
    // Works on a copy because callbacks may register or unregister toggles, which would invalidate
    // the iteration.
    for (const auto& ref : std::vector<Ref<Toggle>>(toggles_))
        if (Toggle* t = ref.get()) t->Set(false, sendCallback);
    allowSwitchOff = keep;
}

void ToggleGroup::Register(Toggle* t) {
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
    if (std::none_of(toggles_.begin(), toggles_.end(), [t](const Ref<Toggle>& r) { return r.get() == t; }))
        toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
    for (const auto& ref : std::vector<Ref<Toggle>>(toggles_)) {
        Toggle* t = ref.get();
        if (!t || t == on || !t->isOn()) continue;
        bool keep = allowSwitchOff;
        // Lifted just for this call, so Set cannot refuse to turn the other toggle off.
        allowSwitchOff = true;
        t->Set(false, sendCallback);
        allowSwitchOff = keep;
    }
}

}  // namespace platform::ui
