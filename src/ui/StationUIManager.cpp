/*
 * Fills the station panel from the selected station's saved record, not from the running station.
 * Enabling the panel calls Refresh, which clears the old rows, builds one for each known module
 * and ends with the count of those built. StateOf words a module's condition, and Set translates
 * every text on its way to a label.
 */
#include "ui/StationUIManager.h"

#include <vector>

#include "persistence/SaveSystem.h"
#include "persistence/records/SpaceStationData.h"
#include "persistence/records/StationModuleData.h"
#include "platform/clock/Clock.h"
#include "platform/util/Numbers.h"
#include "station/ModuleTypeNames.h"
#include "ui/AudioManager.h"
#include "ui/MainUIManager.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

namespace {

void Set(const platform::Ref<platform::ui::Text>& text, const std::string& value) {
    // Words show in the player's language; numbers and names read as themselves.
    if (text) text->text = Localizations::LocalizationSystem::GetLocalisedPadded(value);
}

// The order of the tests decides. A completion time still ahead wins over the rest, so a locked
// module at level 0 reads "Being built" while its timer runs, and a level 2 module at 40 integrity
// reads "Upgrading". Once the time has passed, that second module reads as 40% intact.
std::string StateOf(const StationModuleData& m) {
    if (m.upgradeCompleteTime && *m.upgradeCompleteTime > platform::Clock::Now())
        return m.moduleLevel == 0 ? "Being built" : "Upgrading";
    if (m.isLocked && m.moduleLevel == 0) return "Not built";
    if (m.structuralIntegrity < 100) return Localizations::LocalizationSystem::Format("{0}% intact", platform::FormatN(m.structuralIntegrity, 0));
    return "Intact";
}

}  // namespace

void StationUIManager::OnEnable() { Refresh(); }

void StationUIManager::Refresh() {
    platform::GameObject* list = moduleList.get();
    if (!list) return;
    // Hidden at once, so the list's layout does not count them while they wait to be destroyed.
    std::vector<platform::GameObject*> old;
    // Gathered into a list of their own first, so that removing rows cannot disturb the children
    // while they are being walked.
    for (const auto& child : list->children())
        if (!child->destroyed()) old.push_back(child.get());
    for (platform::GameObject* row : old) {
        row->SetActive(false);
        platform::Destroy(row);
    }
    const SpaceStationData* station = SaveSystem::GetSelectedSpaceStationData();
    if (!station || !station->stationModules) {
        Set(summaryText, "No station");
        return;
    }
    int built = 0;
    for (const StationModuleData& m : *station->stationModules) {
        // The casts to StationModuleTypes below rely on this check; an unknown type is neither
        // counted nor listed.
        if (!IsModuleType(m.moduleType)) continue;
        // Counted before the row is made, so the summary holds even when there is no row template.
        if (m.moduleLevel > 0) ++built;
        if (!moduleRow) continue;
        StationModuleRow* row = platform::Instantiate(moduleRow, list);
        if (!row) continue;
        std::string name = ModuleDisplayName(static_cast<StationModuleTypes>(m.moduleType));
        // The split into words leaves a blank before the first one.
        name.erase(0, name.find_first_not_of(' '));
        Set(row->nameText, name);
        Set(row->levelText, Localizations::LocalizationSystem::Format("Level {0}", std::to_string(m.moduleLevel)));
        Set(row->stateText, StateOf(m));
        // Both captures are copies, as the listener outlives this loop. A row keeps the openModule
        // of its making: one set later reaches only the rows of the next Refresh.
        if (row->button && openModule)
            row->button->onClick.AddListener(
                [open = openModule, type = static_cast<StationModuleTypes>(m.moduleType)] { open(type); });
    }
    Set(summaryText, Localizations::LocalizationSystem::Format("{0} of 7 modules built", std::to_string(built)));
}

void StationUIManager::Close() {
    if (AudioManager::instance) AudioManager::instance->Play("Close");
    gameObject()->SetActive(false);
    if (MainUIManager* hub = MainUIManager::instance) hub->ShowMainUI(true);
}

}  // namespace com::Kelmora::Farholm::Scripts::UIs
