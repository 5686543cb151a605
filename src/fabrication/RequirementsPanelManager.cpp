/*
 * Shows a price as one entry per resource kind and tells whether the station can pay it. InitPanel
 * turns the amounts into a requirement list and builds the entries from it; Update then tests the
 * list against the station's stocks each frame, and DecrementResources takes the same list from
 * them. A kind is a number from 0 to 7 that must mean the same in the icon table, in Take, in
 * StationAmount and in InitPanel's array.
 */
#include "fabrication/RequirementsPanelManager.h"

#include <fmt/format.h>

#include <array>

#include "persistence/Extensions.h"
#include "platform/io/Resources.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "station/SpaceStation.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

namespace {

// Indexed by kind, in the order of InitPanel's parameters: 0 is mineral, 5 is money and 7 is
// goldprints.
constexpr std::array<const char*, RequirementItemPanelManager::KindCount> kIcons{
    "Icons/MineralIcon", "Icons/GasIcon",  "Icons/OrganicIcon",   "Icons/RadioactiveIcon",
    "Icons/CrystalIcon", "Icons/coinIcon", "Icons/BluePrintIcon", "Icons/GoldPrintIcon"};

constexpr platform::ui::Color kUnaffordable{1, 0.4f, 0.4f, 1};

bool ValidKind(int index) { return index >= 0 && index < RequirementItemPanelManager::KindCount; }

// Takes `amount` of one kind from the station; the station's setters keep every stock at 0 or above.
void Take(SpaceStation& station, int index, int amount) {
    // Has to mirror the cases of StationAmount; if the two differed, one stock would be tested and
    // another one charged.
    switch (index) {
        case 0:
            station.SetMineral(station.Mineral() - amount);
            break;
        case 1:
            station.SetGas(station.Gas() - amount);
            break;
        case 2:
            station.SetOrganic(station.Organic() - amount);
            break;
        case 3:
            station.SetRadioactive(station.Radioactive() - amount);
            break;
        case 4:
            station.SetCrystal(station.Crystal() - amount);
            break;
        case 5:
            station.SetMoney(station.Money() - amount);
            break;
        case 6:
            station.SetBlueprints(station.Blueprints() - amount);
            break;
        case 7:
            station.SetGoldprints(station.Goldprints() - amount);
            break;
        default:
            break;
    }
}

}  // namespace

double RequirementItemPanelManager::StationAmount(int resourceIndex) {
    const SpaceStation* station = SpaceStation::instance;
    // Without a station every stock reads as 0, so any positive price is unaffordable.
    if (!station) return 0;
    switch (resourceIndex) {
        case 0:
            return station->Mineral();
        case 1:
            return station->Gas();
        case 2:
            return station->Organic();
        case 3:
            return station->Radioactive();
        case 4:
            return station->Crystal();
        case 5:
            return station->Money();
        case 6:
            return station->Blueprints();
        case 7:
            return station->Goldprints();
        default:
            return 0;
    }
}

bool RequirementItemPanelManager::IsAffordable(int resourceIndex, int count) {
    // The exact amount is enough: a price of 50 is met by a stock of 50. An unknown kind reads as
    // 0 and can meet only a count of 0 or less.
    return StationAmount(resourceIndex) >= count;
}

const char* RequirementItemPanelManager::IconPath(int resourceIndex) {
    // Checked first because the kind indexes the table directly; an unknown one gives an empty
    // path.
    return ValidKind(resourceIndex) ? kIcons[resourceIndex] : "";
}

void RequirementItemPanelManager::InitItem(int resourceIndex, int amount) {
    index = resourceIndex;
    count = amount;
    if (auto* image = icon.get()) image->sprite = platform::Resources::LoadSprite(IconPath(index));
    if (auto* text = countText.get()) text->text = Extensions::FormatNumber(static_cast<double>(count));
    // Sets the flag and the text colour at once, so the entry is right before its first Update.
    CheckAvailability();
}

bool RequirementItemPanelManager::CheckAvailability() {
    isAvailable = IsAffordable(index, count);
    if (auto* text = countText.get())
        text->color = isAvailable ? platform::ui::Color::white() : kUnaffordable;
    return isAvailable;
}

void RequirementItemPanelManager::Update() { CheckAvailability(); }

void RequirementItemPanelManager::Describe(Fields& out) const {
    out.emplace_back("index", std::to_string(index));
    out.emplace_back("count", std::to_string(count));
    out.emplace_back("isAvailable", isAvailable ? "true" : "false");
}

void RequirementsPanelManager::InitPanel(int mineral, int gas, int organic, int radioactive, int crystal,
                                         int credit, int blueprint, int goldprint) {
    // The panel can be set up repeatedly; without this the new price would be added to the old
    // one.
    ClearRequirements();
    isUpgradable = true;
    const std::array<int, RequirementItemPanelManager::KindCount> amounts{
        mineral, gas, organic, radioactive, crystal, credit, blueprint, goldprint};
    for (int kind = 0; kind < RequirementItemPanelManager::KindCount; ++kind) {
        // Kinds that cost nothing get neither a requirement nor an entry, so a price of 100
        // mineral and 2 blueprints lists just kinds 0 and 6.
        if (amounts[kind] <= 0) continue;
        // Recorded before the template check: the price is tested and charged even when there is
        // no template to show it with.
        requirements_.push_back({kind, amounts[kind]});
        // Settled during set-up, so a caller can read isUpgradable right after InitPanel without
        // waiting for an Update.
        if (!RequirementItemPanelManager::IsAffordable(kind, amounts[kind])) isUpgradable = false;
        if (!requirementItemTemplate) continue;
        platform::GameObject* parent = requirementsPanel ? requirementsPanel.get() : gameObject();
        if (RequirementItemPanelManager* entry = platform::Instantiate(requirementItemTemplate, parent)) {
            entry->InitItem(kind, amounts[kind]);
            entries_.emplace_back(entry);
        }
    }
}

void RequirementsPanelManager::UpdateRequirements() {
    // Gathered in a local and stored once at the end, so isUpgradable never passes through a
    // half-tested value. An empty list counts as met.
    bool all = true;
    for (const Requirement& r : requirements_)
        if (!RequirementItemPanelManager::IsAffordable(r.index, r.count)) all = false;
    for (const auto& entry : entries_)
        if (entry) entry->CheckAvailability();
    isUpgradable = all;
}

// Charges the full list without testing it, so the caller must have found isUpgradable true first.
// A price of 50 against a stock of 30 would otherwise leave 0 and still count as paid.
void RequirementsPanelManager::DecrementResources() {
    SpaceStation* station = SpaceStation::instance;
    if (!station) return;
    for (const Requirement& r : requirements_) Take(*station, r.index, r.count);
}

void RequirementsPanelManager::ClearRequirements() {
    // Hidden at once so the old entries never show beside the new ones, destroyed at the frame's end.
    for (const auto& entry : entries_) {
        // A reference that no longer holds an entry is skipped; there is nothing left to hide or
        // destroy.
        if (!entry) continue;
        entry->gameObject()->SetActive(false);
        platform::Destroy(entry->gameObject());
    }
    // Both lists are emptied together, so no requirement outlives the entry that showed it.
    entries_.clear();
    requirements_.clear();
}

void RequirementsPanelManager::Update() { UpdateRequirements(); }

void RequirementsPanelManager::Describe(Fields& out) const {
    std::string listed;
    // Pairs of kind and count separated by spaces: 100 mineral and 2 blueprints read "0:100 6:2".
    for (const Requirement& r : requirements_)
        listed += fmt::format("{}{}:{}", listed.empty() ? "" : " ", r.index, r.count);
    out.emplace_back("requirements", listed);
    out.emplace_back("isUpgradable", isUpgradable ? "true" : "false");
}

}  // namespace com::Kelmora::Farholm::Scripts::UIs
