#include "ui/ModuleDamagePanel.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/ui/RectTransform.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

namespace {

std::vector<ModuleDamagePanel*>& Live() {
    static std::vector<ModuleDamagePanel*> live;
    return live;
}

// The last answer to whether a repair question is open, and the hierarchy version it was found at:
// every marker asks each frame, and only a change in the hierarchy opens or closes one. A marker
// coming or going forgets it too, as one can leave at the end of a frame without a new version.
struct QuestionSeen {
    uint64_t version = 0;  // never a version of the hierarchy
    bool open = false;
};
QuestionSeen& Question() {
    static QuestionSeen seen;
    return seen;
}

}  // namespace

void ModuleDamagePanel::OnEnable() {
    Live().push_back(this);
    Question() = {};
}

void ModuleDamagePanel::OnDisable() {
    std::erase(Live(), this);
    Question() = {};
}

void ModuleDamagePanel::Show(bool show) { gameObject()->SetActive(show); }

bool ModuleDamagePanel::AnyQuestionOpen() {
    QuestionSeen& seen = Question();
    if (seen.version != platform::Engine::hierarchyVersion()) {
        seen.version = platform::Engine::hierarchyVersion();
        seen.open = std::any_of(Live().begin(), Live().end(), [](const ModuleDamagePanel* p) {
            return p->confirmPanel && p->confirmPanel->activeInHierarchy();
        });
    }
    return seen.open;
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
    auto* rect = rect_.Of(damagePanel.get());
    if (!rect) return;
    MainUIManager* hub = MainUIManager::instance;
    platform::Transform& place = damagePanel->transform;
    Fitted now;
    now.screenWidth = platform::Screen::width;
    now.screenHeight = platform::Screen::height;
    now.hierarchy = platform::Engine::hierarchyVersion();
    now.panel = RectInputs::Of(rect);
    if (hub) now.area = hub->FreeScreenAreaInputs();
    // Worked out again only when the panel or a parent has moved since it was last read.
    if (placeWatch_.Moved(place)) at_ = place.position();
    const platform::Vector3 at = at_;
    // Laying the canvas out writes the panel's place back in its own units, which can move it by a
    // rounding; anything more is the module putting it somewhere new.
    const bool untouched = fitted_ && platform::Distance(at, fitted_->placed) < 0.01f;
    if (untouched) {
        now.placed = fitted_->placed;
        now.raw = fitted_->raw;
        if (now == *fitted_) return;
        // The room changed under a panel the module left alone: fit it again from the module's place.
        place.SetPosition(fitted_->raw);
    } else if (fitted_ && platform::Distance(at, fitted_->raw) < 0.01f) {
        // The module put the panel back on the spot it had before (a turning module does so every
        // frame): in the same room the last fit still holds.
        now.placed = fitted_->placed;
        now.raw = fitted_->raw;
        if (now == *fitted_) {
            place.SetPosition(fitted_->placed);
            return;
        }
        now.raw = at;
    } else {
        now.raw = at;
    }

    platform::ui::Rect free{0, 0, static_cast<float>(platform::Screen::width),
                            static_cast<float>(platform::Screen::height)};
    if (hub) free = hub->FreeScreenArea();
    platform::ui::Rect r = rect->GetWorldRect();
    // Pushed in from whichever edge it crosses; a panel larger than the room keeps its top edge in.
    float dx = std::max(0.0f, free.xMin() - r.xMin()) - std::max(0.0f, r.xMax() - free.xMax());
    float dy = std::max(0.0f, free.yMin() - r.yMin());
    if (r.yMax() + dy > free.yMax()) dy = free.yMax() - r.yMax();
    platform::Vector3 p = place.position();
    if (dx != 0 || dy != 0) {
        p += platform::Vector3(dx, dy, 0);
        place.SetPosition(p);
    }
    now.placed = p;
    fitted_ = now;
}

}  // namespace com::Kelmora::Farholm::Scripts::UIs
