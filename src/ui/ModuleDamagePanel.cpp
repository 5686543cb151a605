/*
 * Keeps a module's damage panel within the free part of the screen and out of the way of repair
 * questions. Markers enter a shared list while enabled, and each one with a visible panel searches
 * it in Update: an open question anywhere hides the panel, otherwise the panel is moved inside the
 * hub's free area. Nothing here shows a hidden panel again.
 */
#include "ui/ModuleDamagePanel.h"

#include <algorithm>

#include "platform/core/Screen.h"
#include "platform/ui/RectTransform.h"
#include "ui/MainUIManager.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

namespace {

// A local static is built on first use, so it exists before the first marker registers.
std::vector<ModuleDamagePanel*>& Live() {
    static std::vector<ModuleDamagePanel*> live;
    return live;
}

}  // namespace

void ModuleDamagePanel::OnEnable() { Live().push_back(this); }

void ModuleDamagePanel::OnDisable() { std::erase(Live(), this); }

void ModuleDamagePanel::Show(bool show) { gameObject()->SetActive(show); }

bool ModuleDamagePanel::AnyQuestionOpen() {
    return std::any_of(Live().begin(), Live().end(), [](const ModuleDamagePanel* p) {
        return p->confirmPanel && p->confirmPanel->activeInHierarchy();
    });
}

void ModuleDamagePanel::Update() {
    platform::GameObject* panel = damagePanel.get();
    if (!panel || !panel->activeSelf()) return;
    if (AnyQuestionOpen()) {
        panel->SetActive(false);
        return;
    }
    KeepBetweenTheBars();
}

void ModuleDamagePanel::KeepBetweenTheBars() {
    auto* rect = damagePanel->GetComponent<platform::ui::RectTransform>();
    if (!rect) return;
    platform::ui::Rect free{0, 0, static_cast<float>(platform::Screen::width),
                            static_cast<float>(platform::Screen::height)};
    if (MainUIManager* hub = MainUIManager::instance) free = hub->FreeScreenArea();
    platform::ui::Rect r = rect->GetWorldRect();
    // Pushed in from whichever edge it crosses; a panel larger than the room keeps its top edge in.
    float dx = std::max(0.0f, free.xMin() - r.xMin()) - std::max(0.0f, r.xMax() - free.xMax());
    float dy = std::max(0.0f, free.yMin() - r.yMin());
    // The top edge wins. With room from 200 to 1800, a panel from 100 to 1900 is first raised by
    // 100, then set to -100, ending at 0 to 1800.
    if (r.yMax() + dy > free.yMax()) dy = free.yMax() - r.yMax();
    if (dx == 0 && dy == 0) return;
    platform::Vector3 p = damagePanel->transform.position();
    damagePanel->transform.SetPosition({p.x + dx, p.y + dy, p.z});
}

}  // namespace com::Kelmora::Farholm::Scripts::UIs
