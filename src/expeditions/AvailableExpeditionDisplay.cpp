/*
 * Fills and runs one row of the offer list: InitExpedition writes the title and type, and a tap
 * hands the stored index to the owning list, which looks the expedition up again.
 */
#include "expeditions/AvailableExpeditionDisplay.h"

#include <string>

#include "expeditions/AvailableExpeditions.h"
#include "persistence/Extensions.h"
#include "platform/ui/Text.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::Expeditions {

namespace {

// The switch has no default, so a number outside the known types falls through to its digits.
std::string TypeName(int type) {
    switch (static_cast<ExpeditionType>(type)) {
        case ExpeditionType::Tutorial:
            return "Tutorial";
        case ExpeditionType::Investigate:
            return "Investigate";
        case ExpeditionType::Recovery:
            return "Recovery";
        case ExpeditionType::SearchAndRescue:
            return "SearchAndRescue";
    }
    return std::to_string(type);
}

}  // namespace

// Either text may be unset and is then skipped; the index is stored regardless, so Click still
// works.
void AvailableExpeditionDisplay::InitExpedition(const ExpeditionData& data) {
    index = data.Index;
    if (titleText) titleText->text = Localizations::LocalizationSystem::GetLocalisedValue(data.Title);
    if (typeText)
        typeText->text = Localizations::LocalizationSystem::GetLocalisedPadded(Extensions::Expand(TypeName(data.ExpeditionType)));
}

void AvailableExpeditionDisplay::Click() {
    // The list sets owner when it creates the row; without one a tap does nothing.
    if (owner) owner->LoadExpedition(index);
}

void AvailableExpeditionDisplay::Remove() {
    // Out of the layout at once; the object itself goes at the end of the frame.
    gameObject()->SetActive(false);
    platform::Destroy(gameObject());
}

}  // namespace com::Kelmora::Farholm::Scripts::Expeditions
