/*
 * Fills and shows the offline report through a single registered instance, which SpaceStation
 * calls after working out the gains.
 */
#include "station/OfflineDisplay.h"

#include <cmath>
#include <string>

#include "platform/ui/Text.h"
#include "platform/util/Numbers.h"
#include "station/SpaceStation.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts {

void OfflineDisplay::Awake() {
    // The first display to wake keeps the slot; a later one leaves it alone.
    if (!instance) instance = this;
}

void OfflineDisplay::OnDestroy() {
    // Only the registered display clears the slot, so destroying another does not unregister it.
    if (instance == this) instance = nullptr;
}

void OfflineDisplay::InitOfflineDisplay(int mineral, int gas, int organic, double time) {
    // One positive amount is enough to show the report, and the others then read as given, even 0.
    if (mineral <= 0 && gas <= 0 && organic <= 0) return;
    if (mineralText) mineralText->text = std::to_string(mineral);
    if (gasText) gasText->text = std::to_string(gas);
    if (organicText) organicText->text = std::to_string(organic);
    if (timeText) timeText->text = FormatOfflineMinutes(time);
    if (displayPanel) displayPanel->SetActive(true);
}

std::string OfflineDisplay::FormatOfflineMinutes(double minutes) {
    // Whole seconds in single precision, as the yields are reckoned; what cannot be a time is none.
    const float seconds = static_cast<float>(minutes * 60);
    const int64_t s = std::isfinite(seconds) && seconds > 0 ? platform::RoundHalfEven(seconds) : 0;
    const int cap = SpaceStation::instance ? SpaceStation::instance->totalOfflineMinutes : 0;
    // For 45.5 minutes s is 2730, which reads 45m 30s. Without a station the maximum shows as 0.
    return Localizations::LocalizationSystem::Format("Minutes: {0}m {1}s (Max. {2}m)", {std::to_string(s / 60), std::to_string(s % 60), std::to_string(cap)});
}

void OfflineDisplay::Close() {
    if (displayPanel) displayPanel->SetActive(false);
}

}  // namespace com::Kelmora::Farholm::Scripts
