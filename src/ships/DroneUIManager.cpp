/*
 * Drives the drone panel, which lays the flat list of owned drones out over arms of four docks and
 * shows one arm at a time. The arm buttons change armIndex at once and hide the slots, then Update
 * turns the arm models frame by frame until RotationStopped fills the slots for the new arm.
 * Purchases pass through the price panels, which judge whether a price can be met and take the
 * payment. The panel itself adds the rule that a drone needs a free dock.
 */
#include "ships/DroneUIManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "fabrication/RequirementsPanelManager.h"
#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ships/DroneControl.h"
#include "ships/DroneControlArmDisplay.h"
#include "ships/Ship.h"
#include "ships/ShipManager.h"
#include "station/SpaceStation.h"
#include "ui/AudioManager.h"
#include "ui/MainUIManager.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

using Ships::ShipManager;
using Ships::ShipType;

namespace {

// Without an audio manager the panel carries on silently.
void Play(const char* sound) {
    if (AudioManager* audio = AudioManager::instance) audio->Play(sound);
}

// Skips an unset reference, so callers can pass optional objects such as selectorPanel untested,
// and calls SetActive only when the state really changes.
void Show(const platform::Ref<platform::GameObject>& object, bool shown) {
    if (platform::GameObject* o = object.get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

void Show(platform::Component* c, bool shown) {
    if (c && c->gameObject()->activeSelf() != shown) c->gameObject()->SetActive(shown);
}

// A kind without a record counts as level 0, which makes Price return the plain base price.
int KindLevel(ShipType kind) {
    const Ships::ShipData* record = ShipManager::GetShipData(kind);
    return record ? record->level : 0;
}

// The level-0 prices of a kind. Minerals, gas and radioactive are paid together as one way to buy;
// crystal alone and money alone are the other two.
struct KindPrices {
    int mineral, gas, radioactive, crystal, money;
};
constexpr KindPrices kMining{1000, 500, 0, 100, 2000};
constexpr KindPrices kWorker{15000, 13000, 7000, 500, 10000};
constexpr KindPrices kCombat{2000, 750, 500, 200, 4000};

// The default branch speaks for combat drones, so a new purchasable kind needs its own case here
// or it is logged as one.
const char* PurchaseLog(ShipType kind) {
    switch (kind) {
        case ShipType::MiningDrone:
            return "Mining Drone Purchased.";
        case ShipType::WorkerDrone:
            return "Worker Drone Purchased.";
        default:
            return "Combat Drone Purchased.";
    }
}

}  // namespace

// Works in whole hundredths: level 2 and base 1000 give 1000 * 130 = 130000, a price of 1300.
int DroneUIManager::Price(int level, int base) {
    // In hundredths, so that a half (862.5 for a level-1 combat drone's gas) is a half and goes to the
    // even neighbour, not to whichever side the binary fraction of 0.15 falls. A level below 0 only comes
    // from a damaged save and must not make drones free.
    const int64_t hundredths = static_cast<int64_t>(base) * (100 + 15 * static_cast<int64_t>(std::max(level, 0)));
    int64_t whole = hundredths / 100;
    const int64_t rest = hundredths % 100;
    // Half to even: base 750 at level 1 is 86250 hundredths, and 862 is even, so it stays 862. At
    // level 3 it is 108750, and 1087 is odd, so it becomes 1088.
    if (rest > 50 || (rest == 50 && whole % 2 != 0)) ++whole;
    // The sum is done in 64 bits and capped here, so a huge level gives the largest int instead of
    // wrapping to a negative price.
    return static_cast<int>(std::min<int64_t>(whole, std::numeric_limits<int>::max()));
}

int DroneUIManager::DockCount() {
    // GetDroneArmCount gives the highest arm index, not the number of arms, hence the 1 added. A
    // count of 2 means arms 0 to 2 and 12 docks, cut to 10 if the module's layout has only 10 dock
    // points.
    const int64_t arms = static_cast<int64_t>(ShipManager::GetDroneArmCount()) + 1;
    int64_t docks = arms * offset;
    if (const ShipManager* fleet = ShipManager::instance; fleet && fleet->droneControlModule)
        docks = std::min<int64_t>(docks, static_cast<int64_t>(fleet->droneControlModule->shipDockPoints.size()));
    return static_cast<int>(docks);
}

// --- Life ----------------------------------------------------------------------------------------------

void DroneUIManager::Awake() {
    // The first manager to wake keeps the place; a later one does not displace it.
    if (!instance) instance = this;
}

void DroneUIManager::OnDestroy() {
    // Only the registered manager clears the pointer, so destroying another copy leaves the live
    // one reachable.
    if (instance == this) instance = nullptr;
}

// The hub shows the panel object; what it shows is brought up to date as it opens.
void DroneUIManager::OnEnable() { OpenPanel(); }

// --- Opening and closing -------------------------------------------------------------------------------

void DroneUIManager::OpenPanel() {
    const int arms = ShipManager::GetDroneArmCount();
    // The module can lose levels only through a damaged save, but then the arm shown must still exist.
    if (armIndex > arms || armIndex < 0) armIndex = 0;
    // Needs the corrected armIndex from above, since the first drone shown is computed from it.
    InitDisplay(true);
    Show(dronePanel, true);
    // At a count of 0 there is one arm and nothing to turn to, so both arrows go.
    Show(nextButton.get(), arms > 0);
    Show(previousButton.get(), arms > 0);
    FillPrices();
    Show(selectorPanel, SpaceStation::IsResearched(Research::ResearchTypes::Sentry));
}

// Runs only from OpenPanel, so a level that a kind gains while the panel is open reaches its
// prices at the next opening.
void DroneUIManager::FillPrices() {
    const struct {
        ShipType kind;
        KindPrices base;
    } kinds[] = {{ShipType::MiningDrone, kMining}, {ShipType::WorkerDrone, kWorker}, {ShipType::CombatDrone, kCombat}};
    for (const auto& k : kinds) {
        const int level = KindLevel(k.kind);
        // The kind's level scales all three ways to pay alike. A level-2 mining drone costs 1300
        // minerals and 650 gas, or 130 crystals, or 2600 money.
        auto f = [level](int v) { return v > 0 ? Price(level, v) : 0; };
        if (RequirementsPanelManager* p = PricePanel(k.kind, 0))
            p->InitPanel(f(k.base.mineral), f(k.base.gas), 0, f(k.base.radioactive), 0, 0, 0, 0);
        if (RequirementsPanelManager* p = PricePanel(k.kind, 1)) p->InitPanel(0, 0, 0, 0, f(k.base.crystal), 0, 0, 0);
        if (RequirementsPanelManager* p = PricePanel(k.kind, 2)) p->InitPanel(0, 0, 0, 0, 0, f(k.base.money), 0, 0);
    }
}

// armIndex is left alone, so the next opening returns to the same arm if it still exists.
void DroneUIManager::Close() {
    Play("Close");
    Show(dronePanel, false);
    if (MainUIManager* hub = MainUIManager::instance) hub->ShowMainUI(true);
}

// Showing the sheet also starts the per-frame price checks in Update, which are skipped while it
// is hidden.
void DroneUIManager::AddDrone() { Show(newDronePanel, true); }

void DroneUIManager::CloseNewDronePanel() { Show(newDronePanel, false); }

void DroneUIManager::ShowSentryUI() {
    // Calling an empty std::function throws, so without a sentry view the click must end here,
    // with the drone panel still open.
    if (!openSentryView) return;
    Play("Select");
    openSentryView();
    Show(dronePanel, false);
}

void DroneUIManager::ShowHideTutorial(bool show) { Show(tutorialPanel, show); }

// Unlike ShowHideTutorial, which only changes what is on screen, this also clears the tutorial
// flag in the save data and marks the station's data as changed.
void DroneUIManager::CloseTutorial() {
    Show(tutorialPanel, false);
    if (SaveSystem::data) SaveSystem::data->droneTutorial = false;
    if (SpaceStation* station = SpaceStation::instance) station->dataChanged = true;
}

// --- The arm on show -----------------------------------------------------------------------------------

void DroneUIManager::WriteArmNumber() {
    // Arms count from 0 inside and from 1 on screen: armIndex 0 reads "01".
    if (platform::ui::Text* text = droneArmNumber.get()) text->text = fmt::format("0{0}", armIndex + 1);
}

// Clears purchase buttons and drone slots together, so InitDisplay need only turn on what the
// current arm has.
void DroneUIManager::HideSlots() {
    for (const auto& button : droneButtons) Show(button.get(), false);
    for (const auto& anchor : droneAnchors) Show(anchor.get(), false);
}

// With showDrones false, only the arm number is written and the slots stay empty.
void DroneUIManager::InitDisplay(bool showDrones) {
    WriteArmNumber();
    HideSlots();
    if (!showDrones) return;
    const std::vector<Ships::Ship*> drones = ShipManager::OwnedDrones();
    const int n = static_cast<int>(drones.size());
    // List position of this arm's first dock. With 6 drones and armIndex 1 it is 4: drones 4 and 5
    // fill slots 0 and 1, and the purchase button appears at slot 6 % 4 = 2 if the module has more
    // than 6 docks.
    const int first = armIndex * offset;
    // The next purchase docks at slot n; it is offered on the arm that slot belongs to, if the module
    // has that dock at all.
    if (n >= first && n < first + offset && n < DockCount()) Show(droneButtons[n % offset].get(), true);
    // Both bounds matter: the list may end partway along the arm, or run on to later arms.
    for (int k = first; k < n && k < first + offset; ++k) {
        Ships::DroneControlArmDisplay* slot = droneAnchors[k - first].get();
        if (!slot) continue;
        Show(slot, true);
        // The slot is given its place on the arm, 0 to 3, not the drone's position in the list.
        slot->DisplayDrone(drones[k], k - first);
    }
}

void DroneUIManager::NextArm() {
    armIndex += 1;
    // The count itself is a valid index, so the wrap comes only beyond it: with a count of 2 the
    // arms go 0, 1, 2, 0.
    if (armIndex > ShipManager::GetDroneArmCount()) armIndex = 0;
    // Degrees added per frame, negative for this direction. A fixed step of 0.02 s gives -1.8, so
    // a quarter turn takes about fifty frames.
    angle = -90 * platform::Time::fixedDeltaTime;
    HideSlots();
    isRotating = true;
    WriteArmNumber();
}

void DroneUIManager::PreviousArm() {
    const int arms = ShipManager::GetDroneArmCount();
    // With a single arm there is nothing to go back to, and the panel stays as it is.
    if (arms <= 0) return;
    armIndex -= 1;
    if (armIndex < 0) armIndex = arms;
    angle = 90 * platform::Time::fixedDeltaTime;
    HideSlots();
    isRotating = true;
    WriteArmNumber();
}

// Sets only the direction and hides the slots. It starts no turn, because Update applies angle
// only while isRotating is set.
void DroneUIManager::SetRotationLeft() {
    angle = 90 * platform::Time::fixedDeltaTime;
    HideSlots();
}

void DroneUIManager::SetRotationRight() {
    angle = -90 * platform::Time::fixedDeltaTime;
    HideSlots();
}

void DroneUIManager::RotationStopped() {
    isRotating = false;
    // Must return to 0, or the next turn would begin beyond 90 degrees and end without moving.
    rot = 0;
    InitDisplay(true);
}

// --- Buying --------------------------------------------------------------------------------------------

RequirementsPanelManager* DroneUIManager::PricePanel(ShipType kind, int index) const {
    // Rows are drone kinds and columns the ways to pay. BuyButton uses the same layout, and the
    // two must stay aligned, since Update pairs a button with its price by the same kind and
    // index.
    const platform::Ref<RequirementsPanelManager>* panels[3][3] = {
        {&miningResourceRequirements, &miningCrystalRequirements, &miningMoneyRequirements},
        {&workerResourceRequirements, &workerCrystalRequirements, &workerMoneyRequirements},
        {&combatResourceRequirements, &combatCrystalRequirements, &combatMoneyRequirements}};
    // The index arrives through the public Buy methods, so it is checked before it reaches the
    // table.
    if (index < 0 || index > 2) return nullptr;
    const int row = kind == ShipType::MiningDrone ? 0 : kind == ShipType::WorkerDrone ? 1 : 2;
    return panels[row][index]->get();
}

platform::ui::Button* DroneUIManager::BuyButton(ShipType kind, int index) const {
    const platform::Ref<platform::ui::Button>* buttons[3][3] = {
        {&miningResourceBuyButton, &miningCrystalBuyButton, &miningMoneyBuyButton},
        {&workerResourceBuyButton, &workerCrystalBuyButton, &workerMoneyBuyButton},
        {&combatResourceBuyButton, &combatCrystalBuyButton, &combatMoneyBuyButton}};
    if (index < 0 || index > 2) return nullptr;
    const int row = kind == ShipType::MiningDrone ? 0 : kind == ShipType::WorkerDrone ? 1 : 2;
    return buttons[row][index]->get();
}

void DroneUIManager::BuyMiningDrone(int index) { Buy(ShipType::MiningDrone, index); }
void DroneUIManager::BuyWorkerDrone(int index) { Buy(ShipType::WorkerDrone, index); }
void DroneUIManager::BuyCombatDrone(int index) { Buy(ShipType::CombatDrone, index); }

// Refreshes the price check, tests it and the docks, creates the drone, and only then charges for
// it.
void DroneUIManager::Buy(ShipType kind, int index) {
    ShipManager* fleet = ShipManager::instance;
    RequirementsPanelManager* price = PricePanel(kind, index);
    if (!fleet || !price) return;
    price->UpdateRequirements();
    // The sheet stays open after a purchase, so the last free dock can be bought twice over; a drone
    // without a dock would hang at the hub.
    if (!price->isUpgradable || static_cast<int>(ShipManager::OwnedDrones().size()) >= DockCount()) {
        Play("Error");
        return;
    }
    Ships::Ship* drone = kind == ShipType::MiningDrone   ? fleet->CreateMiningDrone()
                         : kind == ShipType::WorkerDrone ? fleet->CreateWorkerDrone()
                                                         : fleet->CreateCombatDrone();
    // Nothing has been paid yet, so a drone that could not be created costs the player nothing.
    if (!drone) return;
    if (SpaceStation* station = SpaceStation::instance) station->dataChanged = true;
    InitDisplay(true);
    price->DecrementResources();
    SaveSystem::AddActivity(PurchaseLog(kind));
}

// --- Frame ---------------------------------------------------------------------------------------------

void DroneUIManager::Update() {
    if (isRotating) {
        // rot sums the degrees turned in either direction; the frame that finds it beyond 90 turns
        // nothing and closes the turn instead.
        if (std::abs(rot) <= 90) {
            rot += angle;
            // All four arm models turn together, whichever arm is on show; unset ones are skipped.
            for (const auto* arm : {&arm0, &arm1, &arm2, &arm3})
                if (platform::GameObject* o = arm->get()) o->transform.Rotate({0, 0, angle});
        } else {
            RotationStopped();
        }
    }
    const platform::GameObject* sheet = newDronePanel.get();
    // Covers a hidden parent as well as a hidden sheet, and spares nine price checks per frame
    // when no buy button can be seen.
    if (!sheet || !sheet->activeInHierarchy()) return;
    const bool dockFree = static_cast<int>(ShipManager::OwnedDrones().size()) < DockCount();
    for (ShipType kind : {ShipType::MiningDrone, ShipType::WorkerDrone, ShipType::CombatDrone}) {
        for (int index = 0; index < 3; ++index) {
            platform::ui::Button* button = BuyButton(kind, index);
            RequirementsPanelManager* price = PricePanel(kind, index);
            // Tested here rather than left to the price list's own frame, which runs after this one
            // and would leave the buttons a frame behind the stocks.
            if (price) price->UpdateRequirements();
            // A button without a price panel stays disabled, matching Buy, which does nothing
            // without one.
            if (button) button->interactable = price && price->isUpgradable && dockFree;
        }
    }
}

void DroneUIManager::Describe(Fields& out) const {
    out.emplace_back("armIndex", std::to_string(armIndex));
    out.emplace_back("isRotating", isRotating ? "true" : "false");
}

}  // namespace com::Kelmora::Farholm::Scripts::UIs
