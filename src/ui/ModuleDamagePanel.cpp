#include "ui/ModuleDamagePanel.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "ui/MarkerStack.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

namespace {

// A local static is built on first use, so it exists before the first marker registers.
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

// Between two stacked markers, in the panel's own units.
constexpr float kGapUnits = 8;

// The narrowest a panel is made, in its own units: its figure and its repair button still side by side.
constexpr float kNarrowestUnits = 360;

// Two markers change places in the stack only once their modules' spots have crossed by this share of
// the screen's height, so a camera hovering where they cross does not swap them back and forth.
constexpr float kSwapShare = 0.02f;

// Laying the canvas out writes the panel's place back in its own units, which can move it by a
// rounding; anything more is the module putting it somewhere new.
constexpr float kRounding = 0.01f;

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

ModuleDamagePanel::Arranged& ModuleDamagePanel::LastArranged() {
    static Arranged last;
    return last;
}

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
    shown_ = false;
    if (platform::GameObject* panel = damagePanel.get(); panel && panel->activeSelf()) {
        if (AnyQuestionOpen()) {
            panel->SetActive(false);
        } else if (rect_.Of(panel)) {
            shown_ = true;
            ReadPlace();
        }
    }
    // The last of the frame's markers arranges them all; one that leaves meanwhile is not waited for.
    static long long frame = -1;
    static size_t seen = 0;
    if (frame != platform::Time::frameCount) {
        frame = platform::Time::frameCount;
        seen = 0;
    }
    if (++seen == Live().size()) ArrangeAll();
}

void ModuleDamagePanel::ReadPlace() {
    platform::Transform& place = damagePanel->transform;
    // Worked out again only when the panel or a parent has moved since it was last read.
    if (placeWatch_.Moved(place)) at_ = place.position();
    // A panel still where the arrangement left it is one the module has not moved; one back on the
    // module's last spot (a turning module puts it there every frame) wants what it wanted before.
    if (!arranged_ || (platform::Distance(at_, placed_) >= kRounding && platform::Distance(at_, raw_) >= kRounding))
        raw_ = at_;
}

void ModuleDamagePanel::ArrangeAll() {
    // Kept from one frame to the next, so a frame that changes nothing allocates nothing.
    static std::vector<ModuleDamagePanel*> markers;
    static Arranged now;
    markers.clear();
    for (ModuleDamagePanel* m : Live())
        if (m->shown_) markers.push_back(m);
    if (markers.empty()) return;

    // The last order, newcomers after it; then a marker whose module's spot is clearly higher than the
    // one above it changes places with it.
    const auto byRank = [](const ModuleDamagePanel* a, const ModuleDamagePanel* b) {
        return std::pair(a->rank_ < 0, a->rank_) < std::pair(b->rank_ < 0, b->rank_);
    };
    if (!std::is_sorted(markers.begin(), markers.end(), byRank)) std::stable_sort(markers.begin(), markers.end(), byRank);
    const float margin = kSwapShare * static_cast<float>(platform::Screen::height);
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (size_t i = 0; i + 1 < markers.size(); ++i)
            if (markers[i + 1]->raw_.y > markers[i]->raw_.y + margin) {
                std::swap(markers[i], markers[i + 1]);
                swapped = true;
            }
    }
    for (size_t i = 0; i < markers.size(); ++i) markers[i]->rank_ = static_cast<int>(i);

    MainUIManager* hub = MainUIManager::instance;
    now.entries.clear();
    now.area = {};
    now.screenWidth = platform::Screen::width;
    now.screenHeight = platform::Screen::height;
    now.hierarchy = platform::Engine::hierarchyVersion();
    if (hub) now.area = hub->FreeScreenAreaInputs();
    for (ModuleDamagePanel* m : markers) now.entries.push_back(
            {m, m->raw_, RectInputs::Of(m->rect_.Of(m->damagePanel.get())), m->gameObject()->transform.localScale});
    if (now == LastArranged()) {
        // A turning module puts its panel back on its own spot every frame: the arrangement still holds.
        for (ModuleDamagePanel* m : markers)
            if (platform::Distance(m->at_, m->placed_) >= kRounding) m->damagePanel->transform.SetPosition(m->placed_);
        return;
    }

    platform::ui::Rect room{0, 0, static_cast<float>(platform::Screen::width), static_cast<float>(platform::Screen::height)};
    if (hub) room = hub->FreeScreenArea();
    std::vector<platform::ui::Rect> wanted;
    std::vector<platform::Vector2> shapes;  // each panel's width in its own units, and its scale
    float gap = 0;
    for (ModuleDamagePanel* m : markers) {
        const platform::ui::RectTransform* rect = m->rect_.Of(m->damagePanel.get());
        if (m->fullWidth_ < 0) m->fullWidth_ = rect->sizeDelta.x;
        const float scale = m->damagePanel->transform.localScale.y;
        const float height = rect->sizeDelta.y;
        // The canvas's pixels to one of the panel's units, as if it were not shrunk.
        const float unit = height > 0 && scale > 0 ? rect->GetWorldRect().height / (height * scale) : 1.0f;
        // Never wider than the room: narrowed first, down to what its figure and button need beside
        // each other, and shrunk whole only on a screen narrower still.
        const float roomUnits = room.width / unit;
        const float width = std::clamp(roomUnits, std::min(kNarrowestUnits, m->fullWidth_), m->fullWidth_);
        const float fit = width > roomUnits ? roomUnits / width : 1.0f;
        shapes.emplace_back(width, fit);
        const platform::Vector2 size(width * unit * fit, height * unit * fit);
        wanted.push_back({m->raw_.x - rect->pivot.x * size.x, m->raw_.y - rect->pivot.y * size.y, size.x, size.y});
        gap = std::max(gap, kGapUnits * unit * fit);
    }
    const std::vector<platform::ui::Rect> placed = StackMarkers(wanted, room, gap);
    for (size_t i = 0; i < markers.size(); ++i) {
        ModuleDamagePanel* m = markers[i];
        platform::Vector3 at = m->raw_;
        const platform::Vector2 moved = placed[i].min() - wanted[i].min();
        // Left on its own spot exactly, not a rounding beside it.
        if (std::abs(moved.x) >= kRounding || std::abs(moved.y) >= kRounding) at += platform::Vector3(moved, 0);
        m->PutAt(at, shapes[i]);
        now.entries[i].panel = RectInputs::Of(m->rect_.Of(m->damagePanel.get()));
    }
    std::swap(LastArranged(), now);
}

void ModuleDamagePanel::PutAt(const platform::Vector3& at, platform::Vector2 shape) {
    if (platform::ui::RectTransform* rect = rect_.Of(damagePanel.get()); rect->sizeDelta.x != shape.x)
        rect->sizeDelta.x = shape.x;
    platform::Transform& place = damagePanel->transform;
    const platform::Vector3 scaled(shape.y, shape.y, 1);
    if (place.localScale != scaled) place.localScale = scaled;
    if (platform::Distance(at_, at) >= kRounding) place.SetPosition(at);
    placed_ = at;
    arranged_ = true;
}

}  // namespace com::Kelmora::Farholm::Scripts::UIs
