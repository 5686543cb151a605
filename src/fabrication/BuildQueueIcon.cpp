/*
 * Carries one ordered unit from the queue into stock. The entry keeps its own copy of the item and
 * its due time, and a Tick either prices it again and redraws the countdown or, once the due time
 * has passed, books one unit into storage and destroys the entry. Paying ends the same way:
 * Confirm takes the crystals and has the fabrication service move the due time to now, so a later
 * Tick does the booking.
 */
#include "fabrication/BuildQueueIcon.h"

#include <limits>

#include "fabrication/FabricationManager.h"
#include "fabrication/FabricationUIManager.h"
#include "fabrication/ItemSprites.h"
#include "persistence/Extensions.h"
#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/util/Numbers.h"
#include "station/SpaceStation.h"
#include "ui/AudioManager.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::Plans {

namespace {

void SetText(const platform::Ref<platform::ui::Text>& text, const std::string& value) {
    // Words show in the player's language; numbers and names read as themselves.
    const std::string shown = Localizations::LocalizationSystem::GetLocalisedPadded(value);
    if (platform::ui::Text* t = text.get(); t && t->text != shown) t->text = shown;
}

}  // namespace

int BuildQueueIcon::CrystalCostFor(platform::DateTime due, platform::DateTime now) {
    const double minutes = static_cast<double>((due - now).Ticks()) / platform::TimeSpan::TicksPerMinute;
    // An entry from a damaged save can lie centuries ahead; its price stops at the largest there is.
    if (minutes >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    // Half to even sends 2.5 minutes to 2 and 3.5 to 4. The bound above has to be tested first,
    // since converting a double too large for an int is undefined.
    const int cost = static_cast<int>(platform::RoundHalfEven(minutes));
    // 20 seconds left round to 0, and an entry minutes overdue gives a negative figure; both cost
    // 1.
    return cost < 1 ? 1 : cost;
}

void BuildQueueIcon::InitBuildQueueItem(const ItemData& copy) {
    item = copy;
    itemId = copy.Id;
    timeToComplete = copy.CompletedTime;
    if (platform::ui::Image* icon = image.get())
        icon->sprite = GetSprite(copy);
    const platform::DateTime now = platform::Clock::Now();
    crystalCost = CrystalCostFor(timeToComplete, now);
    ShowTimeLeft(now);
}

void BuildQueueIcon::ShowCost() {
    if (!costShown_.Changes(crystalCost)) return;
    SetText(confirmText, Localizations::LocalizationSystem::Format(crystalCost == 1 ? "Finish for {0} crystal" : "Finish for {0} crystals", std::to_string(crystalCost)));
}

void BuildQueueIcon::ShowTimeLeft(platform::DateTime now) {
    // Whole seconds decide: 61.9 and 61.2 seconds left both count as 61, so the text is not
    // formatted again between them.
    if (!timeShown_.Changes((timeToComplete - now).Ticks() / platform::TimeSpan::TicksPerSecond)) return;
    SetText(timeText, Extensions::FormatTimeRemaining(timeToComplete, now));
}

bool BuildQueueIcon::Tick() {
    // Shows the price left by the previous Tick, or by InitBuildQueueItem on the first one.
    ShowCost();
    const platform::DateTime now = platform::Clock::Now();
    // Strictly earlier: an entry due at exactly this instant waits for a later frame.
    if (timeToComplete < now) {
        if (AudioManager* audio = AudioManager::instance) audio->Play("Tick2");
        if (FabricationManager* fabrication = FabricationManager::instance) fabrication->AddToStorage(itemId, 1);
        Remove();
        return true;
    }
    crystalCost = CrystalCostFor(timeToComplete, now);
    ShowTimeLeft(now);
    return false;
}

void BuildQueueIcon::ShowConfirmPanel() {
    // The question opens towards the middle of the screen, where an open build panel would cover it.
    if (FabricationUIManager* panel = FabricationUIManager::instance) panel->Hide();
    // One question at a time: the entries' questions may share one place.
    if (FabricationManager* fabrication = FabricationManager::instance)
        for (BuildQueueIcon* other : fabrication->QueueEntries())
            if (other != this && other->confirmPanel) other->confirmPanel->SetActive(false);
    if (confirmPanel) confirmPanel->SetActive(true);
}

void BuildQueueIcon::Confirm() {
    if (confirmPanel) confirmPanel->SetActive(false);
    SpaceStation* station = SpaceStation::instance;
    // Having exactly the price is enough. With too few crystals the due time stays as it was, and
    // the question is already closed.
    if (!station || station->Crystal() < crystalCost) return;
    station->SetCrystal(station->Crystal() - crystalCost);
    station->dataChanged = true;
    if (FabricationManager* fabrication = FabricationManager::instance) {
        // The service takes a position, so the entry looks itself up; ReduceCraftTimeToZero walks
        // the queue in the same way, so the positions agree.
        const auto entries = fabrication->QueueEntries();
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i] == this) fabrication->ReduceCraftTimeToZero(static_cast<int>(i));
    }
}

void BuildQueueIcon::Remove() { platform::Destroy(gameObject()); }

void BuildQueueIcon::OnDestroy() {
    if (confirmPanel) platform::Destroy(confirmPanel.get());
}

void BuildQueueIcon::Describe(Fields& out) const {
    out.emplace_back("itemId", std::to_string(itemId));
    out.emplace_back("timeToComplete", timeToComplete.ToString());
    out.emplace_back("crystalCost", std::to_string(crystalCost));
}

}  // namespace com::Kelmora::Farholm::Scripts::Plans
