/*
 * Takes expeditions from the offer, through their time away, to their rewards, and shows them in
 * three tabs. A started run goes into the station's current list and its ships leave the scene;
 * Update moves the runs that are due to the completed list, draws their rewards and frees their
 * ships. Claiming then pays out of that list. The station record is the shared state, and the tab
 * rows are rebuilt from it rather than edited. LoadExpeditionList has to run before runs are
 * processed, because a run whose definition can't be found ends as failed.
 */
#include "expeditions/ExpeditionManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>
#include <string>

#include "expeditions/AvailableExpeditions.h"
#include "expeditions/CompletedExpedition.h"
#include "expeditions/CurrentExpedition.h"
#include "fabrication/FabricationManager.h"
#include "persistence/Extensions.h"
#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "persistence/records/SpaceStationData.h"
#include "platform/clock/Clock.h"
#include "platform/io/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/util/Numbers.h"
#include "platform/util/Random.h"
#include "ships/Ship.h"
#include "ships/ShipManager.h"
#include "station/SpaceStation.h"
#include "ui/AudioManager.h"
#include "ui/MainUIManager.h"

namespace com::Kelmora::Farholm::Scripts::Expeditions {

namespace {

constexpr int kOfferAttempts = 15;

Saves::SaveData* Save() { return SaveSystem::data ? &*SaveSystem::data : nullptr; }

void Play(const char* sound) {
    if (AudioManager::instance) AudioManager::instance->Play(sound);
}

void MarkChanged() {
    if (SpaceStation::instance) SpaceStation::instance->dataChanged = true;
}

// A saved difficulty outside the three would stretch the reward ranges into nonsense.
int CleanDifficulty(int difficulty) { return std::clamp(difficulty, 0, 2); }

bool HasRun(const std::optional<std::vector<ExpeditionSaveData>>& runs, int expeditionId) {
    return runs && std::any_of(runs->begin(), runs->end(),
                               [&](const ExpeditionSaveData& r) { return r.expeditionId == expeditionId; });
}

void SetTabLook(platform::ui::Button* button, bool raised) {
    if (!button) return;
    // The shift is relative to where the button stands, so each lowering needs one matching raise.
    // Start puts Current 13 below its laid-out height; selecting it adds 13 and brings it back.
    platform::ui::RectTransform::Of(button->gameObject())->anchoredPosition.y +=
        raised ? ExpeditionManager::kTabDrop : -ExpeditionManager::kTabDrop;
    if (auto* image = button->gameObject()->GetComponent<platform::ui::Image>())
        image->color = raised ? platform::ui::Color::white() : platform::ui::Color::grey();
}

}  // namespace

float ExpeditionManager::DifficultyFactor(int difficulty) {
    // The clamp also keeps the index inside the table: a difficulty of 7 reads entry 2 and gives
    // 5.0.
    return kDifficultyFactors[CleanDifficulty(difficulty)];
}

void ExpeditionManager::Awake() {
    // The first manager to wake keeps the place; a later one does not replace it, and its
    // destruction leaves the first one registered.
    if (!instance) instance = this;
}

void ExpeditionManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ExpeditionManager::Start() {
    if (expeditionPanel) expeditionPanel->SetActive(false);
    if (timeText) timeText->text.clear();
    // The Available tab is the selected one at start; the other two sit lower and grey.
    SetTabLook(currentButton.get(), false);
    SetTabLook(completedButton.get(), false);
    selected = 0;
}

void ExpeditionManager::Update() {
    // Due runs move out first, so the countdown is taken from runs that are still going.
    ProcessCompletedExpeditions();
    DisplayCurrentExpeditionTime();
}

void ExpeditionManager::Describe(Fields& out) const {
    std::string offered;
    for (const ExpeditionData& e : filteredExpeditions) offered += (offered.empty() ? "" : " ") + std::to_string(e.Index);
    out.emplace_back("offered", offered);
    const SpaceStationData* station = SpaceStation::StationData();
    out.emplace_back("running", std::to_string(station && station->currentExpeditions
                                                   ? station->currentExpeditions->size()
                                                   : 0));
    out.emplace_back("completed", std::to_string(station && station->completedExpeditions
                                                     ? station->completedExpeditions->size()
                                                     : 0));
}

// --- Offer -------------------------------------------------------------------------------------------

void ExpeditionManager::LoadExpeditionList() {
    expeditionList = SaveSystem::LoadExpeditionData();
    if (expeditionList.empty()) return;
    const SpaceStation* station = SpaceStation::instance;
    const int communications = station ? platform::RoundToInt(station->GetStationAttributeLevel(
                                             StationAttribyteTypes::Communications))
                                       : 0;
    // One offer, plus one for every three full levels: level 7 gives 7 / 3 + 1 = 3. Negative
    // levels count as 0, and the table's size caps the result.
    const size_t offerSize =
        std::min(expeditionList.size(), static_cast<size_t>(std::max(communications, 0) / 3 + 1));

    // Until the tutorial run has been sent, it is all there is.
    const Saves::SaveData* data = Save();
    // The flag is optional: only a stored false holds the offer to the first entry, while an unset
    // one goes on to the ordinary draw.
    if (data && data->firstExpeditionStarted && !*data->firstExpeditionStarted) {
        if (CheckForExpeditionAdd(expeditionList.front())) filteredExpeditions.push_back(expeditionList.front());
        return;
    }
    // The draw below leaves out entry 0, so a table of one has nothing to draw and the range would
    // be empty.
    if (expeditionList.size() < 2) return;
    const int count = static_cast<int>(expeditionList.size());
    for (int attempt = 0; attempt < kOfferAttempts && filteredExpeditions.size() < offerSize; ++attempt) {
        // The upper bound is exclusive, so with 10 entries the index runs from 1 to 9 and the
        // first entry is never drawn. A rejected draw still uses up an attempt, so the offer can
        // stay short.
        const ExpeditionData& drawn = expeditionList[platform::Random::Range(1, count)];
        if (CheckForExpeditionAdd(drawn)) filteredExpeditions.push_back(drawn);
    }
}

bool ExpeditionManager::CheckForExpeditionAdd(const ExpeditionData& data) const {
    for (const ExpeditionData& offered : filteredExpeditions)
        if (offered.Index == data.Index) return false;
    const SpaceStationData* station = SpaceStation::StationData();
    if (!station) return false;
    // A ParentId of 0 is taken as having no parent. With a parent, the definition opens once the
    // parent is in the completed list.
    if (data.IsRepeatable && data.ParentId != 0) return HasRun(station->completedExpeditions, data.ParentId);
    // Without a parent, a repeatable one only has to be not running right now, so it can return
    // after it ends.
    if (data.IsRepeatable) return !HasRun(station->currentExpeditions, data.Index);
    // One that can't be repeated is ruled out by a finished run as well, and that includes a
    // failed one.
    return !HasRun(station->currentExpeditions, data.Index) && !HasRun(station->completedExpeditions, data.Index);
}

const ExpeditionData* ExpeditionManager::GetExpedition(int id) const {
    for (const ExpeditionData& e : expeditionList)
        if (e.Index == id) return &e;
    return nullptr;
}

void ExpeditionManager::RemoveCurrentExpedition(int index) {
    std::erase_if(filteredExpeditions, [index](const ExpeditionData& e) { return e.Index == index; });
}

// --- Runs --------------------------------------------------------------------------------------------

int ExpeditionManager::StartExpedition(const ExpeditionData& data, int difficulty,
                                       const std::vector<Ships::Ship*>& ships, int selectedPower) {
    Saves::SaveData* save = Save();
    SpaceStationData* station = SpaceStation::StationData();
    // Returns -1 before anything is changed when there is no save or station to record the run in.
    if (!save || !station) return -1;
    const float factor = DifficultyFactor(difficulty);
    ExpeditionSaveData run;
    // The id comes from a counter in the save, so two runs of the same definition stay distinct
    // and ships can be tied to one of them.
    run.id = save->nextExpeditionId;
    run.expeditionId = data.Index;
    // The factor stretches both time and coins: at medium, 60 minutes become 150 and 200 coins
    // become 500. The coins are settled now, the other rewards when the run comes due.
    run.completeTime = platform::Clock::Now().AddMinutes(static_cast<double>(factor) * data.CompletionTimeInMinutes);
    run.difficulty = CleanDifficulty(difficulty);
    run.coins = platform::RoundToInt(static_cast<double>(factor) * data.Coins);
    run.selectedPower = selectedPower;
    if (!station->currentExpeditions) station->currentExpeditions.emplace();
    station->currentExpeditions->push_back(run);
    ++save->nextExpeditionId;

    // Each ship is marked twice, in its saved record and on the live object. The record is what a
    // Current row reads for its ship icons; the live mark lets HideAssignedShips and
    // ClearAssignedShips find the object to hide or show.
    for (Ships::Ship* ship : ships) {
        if (!ship) continue;
        if (station->shipList) {
            for (Ships::ShipData& record : *station->shipList) {
                if (record.shipIndex != ship->shipIndex) continue;
                record.expeditionId = run.id;
                record.isAssigned = true;
                record.isActive = true;
            }
        }
        ship->expeditionId = run.id;
        ship->isAssigned = true;
        ship->isActive = true;
        // Away from the station: it neither works nor shows until the run ends.
        ship->gameObject()->SetActive(false);
    }

    RemoveCurrentExpedition(data.Index);
    MarkChanged();
    if (data.Index == 0) save->firstExpeditionStarted = true;
    return run.id;
}

void ExpeditionManager::ProcessCompletedExpeditions() {
    SpaceStationData* station = SpaceStation::StationData();
    if (!station || !station->currentExpeditions) return;
    auto& running = *station->currentExpeditions;
    const platform::DateTime now = platform::Clock::Now();
    bool changed = false;
    // The index moves on only past a run that stays; after an erase the next run has slid into the
    // same slot. With runs A, B, C and only A due, i stays 0 and then meets B.
    for (size_t i = 0; i < running.size();) {
        if (running[i].completeTime > now) {
            ++i;
            continue;
        }
        ExpeditionSaveData run = std::move(running[i]);
        running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        run.isCompleted = true;
        const ExpeditionData* data = GetExpedition(run.expeditionId);
        if (!data) {
            // Its definition left the table: nothing to test the power against, nothing to draw from.
            platform::Debug::LogWarning(fmt::format(
                "Expedition {} has no definition {} in the table; it ends as failed.", run.id, run.expeditionId));
            run.isFailed = true;
        } else if (run.selectedPower < data->MinimumPower) {
            // The power was fixed when the run was sent. Equal power is enough: 50 against a
            // minimum of 50 succeeds, 49 fails, and a failed run gets no items or resources.
            run.isFailed = true;
        } else if (data->RewardType == static_cast<int>(RewardTypes::Items)) {
            std::vector<int> counts;
            run.items = GetItemRewards(run.difficulty, counts);
            run.countList = std::move(counts);
        } else {
            run.resources = GetAttributeRewards(run.difficulty, data->RewardType == 0);
        }
        if (!station->completedExpeditions) station->completedExpeditions.emplace();
        // Read before the move below, after which run must not be relied on.
        const int id = run.id;
        station->completedExpeditions->push_back(std::move(run));
        ClearAssignedShips(id);
        changed = true;
    }
    // When nothing came due, the save is left unmarked and the rows are not rebuilt, which matters
    // as this runs on every update.
    if (!changed) return;
    MarkChanged();
    // The rows of an open tab follow the runs that moved.
    if (expeditionPanel && expeditionPanel->activeSelf()) {
        if (selected == 1) LoadCurrentExpeditionData();
        // The rebuild uses completedShown as it stands, so pages the player has already opened
        // stay open.
        if (selected == 2) LoadCompletedExpeditionData();
    }
}

void ExpeditionManager::DisplayCurrentExpeditionTime() {
    if (!timeText) return;
    const SpaceStationData* station = SpaceStation::StationData();
    if (!station || !station->currentExpeditions || station->currentExpeditions->empty()) {
        timeText->text.clear();
        return;
    }
    const auto& runs = *station->currentExpeditions;
    // Runs are stored in the order they were sent, not the order they end, so the earliest end has
    // to be searched for.
    const auto earliest = std::min_element(runs.begin(), runs.end(), [](const auto& a, const auto& b) {
        return a.completeTime < b.completeTime;
    });
    timeText->text = Extensions::FormatTimeRemaining(earliest->completeTime);
}

std::vector<Attributes::Attribute> ExpeditionManager::GetAttributeRewards(int difficulty, bool isBlueprints) const {
    const int d = CleanDifficulty(difficulty);
    std::vector<Attributes::Attribute> rewards;
    if (isBlueprints) {
        // Rolls 0 to 7 bring blueprints, 7 adds goldprints as well, and 8 and 9 bring nothing, so
        // the list can be empty.
        const int r = platform::Random::Range(0, 10);
        if (r <= 7) {
            // The range grows with difficulty: 1 to 4 at easy, 1 to 14 at hard.
            rewards.emplace_back(AttributeType::Blueprint,
                                 static_cast<float>(platform::Random::Range(1, 5 * d + 5)));
            if (r == 7)
                rewards.emplace_back(AttributeType::Goldprint, static_cast<float>(platform::Random::Range(1, 5)));
        }
        return rewards;
    }
    // Gives d or d + 1 rewards: none or one at easy, two or three at hard.
    const int n = platform::Random::Range(d, d + 2);
    for (int i = 0; i < n; ++i) {
        // Kinds 0 to 3 are Mineral, Gas, Organic and Radioactive. The same kind can be drawn twice
        // and then stands as two entries.
        const auto kind = static_cast<AttributeType>(platform::Random::Range(0, 4));
        rewards.emplace_back(kind, static_cast<float>(platform::Random::Range(100, 400 * d + 400)));
    }
    return rewards;
}

std::vector<int> ExpeditionManager::GetItemRewards(int difficulty, std::vector<int>& countList) const {
    const int d = CleanDifficulty(difficulty);
    countList.clear();
    std::vector<int> items;
    std::vector<int> candidates;
    if (const Plans::FabricationManager* fabrication = Plans::FabricationManager::instance)
        for (const Plans::ItemData& item : fabrication->catalog)
            if (item.Category >= 0 && item.Category <= 4) candidates.push_back(item.Id);
    if (candidates.empty()) return items;
    // Slots run from 0 to 2 at easy and 0 to 4 at hard, and a slot stays unfilled on rolls 7 to 9,
    // so fewer items can come than n.
    const int n = platform::Random::Range(0, d + 3);
    for (int i = 0; i < n; ++i) {
        if (platform::Random::Range(0, 10) > 6) continue;
        items.push_back(candidates[platform::Random::Range(0, static_cast<int>(candidates.size()))]);
        countList.push_back(platform::Random::Range(1, 5 * d + 5));
    }
    return items;
}

void ExpeditionManager::ClearAssignedShips(int expeditionId) {
    for (const auto& ref : Ships::ShipManager::shipList) {
        Ships::Ship* ship = ref.get();
        // The id is optional, and an empty one never equals a number, so ships at home are passed
        // over.
        if (!ship || ship->expeditionId != expeditionId) continue;
        ship->expeditionId.reset();
        ship->isAssigned = false;
        ship->isActive = false;
        ship->gameObject()->SetActive(true);
    }
    // The records follow at once, so a save written now already shows the drones at home.
    if (SpaceStationData* station = SpaceStation::StationData(); station && station->shipList) {
        for (Ships::ShipData& record : *station->shipList) {
            if (record.expeditionId != expeditionId) continue;
            record.expeditionId.reset();
            record.isAssigned = false;
            record.isActive = false;
        }
    }
}

int ExpeditionManager::CompleteNowPrice(platform::DateTime completeTime) {
    const double minutes = (completeTime - platform::Clock::Now()).TotalMinutes();
    // The rounded minutes are divided as integers: 47 minutes cost 9, anything that rounds to 4 or
    // less costs 0. A time already past is negative and is raised to 0.
    return std::max(0, platform::RoundToInt(minutes) / 5);
}

bool ExpeditionManager::CompleteNow(int index) {
    SpaceStationData* station = SpaceStation::StationData();
    SpaceStation* owner = SpaceStation::instance;
    if (!station || !station->currentExpeditions || !owner) return false;
    for (ExpeditionSaveData& run : *station->currentExpeditions) {
        if (run.expeditionId != index) continue;
        // The price is worked out again here, so the charge follows the time left now and not what
        // a label last showed.
        const int price = CompleteNowPrice(run.completeTime);
        if (owner->Crystal() < price) return false;
        owner->SetCrystal(owner->Crystal() - price);
        // The run isn't moved here. Ending it now makes the next ProcessCompletedExpeditions pick
        // it up, with the same power test and rewards as one that ran its full time.
        run.completeTime = platform::Clock::Now();
        owner->dataChanged = true;
        return true;
    }
    return false;
}

bool ExpeditionManager::ClaimExpedition(int saveId) {
    SpaceStationData* station = SpaceStation::StationData();
    SpaceStation* owner = SpaceStation::instance;
    if (!station || !station->completedExpeditions || !owner) return false;
    auto& done = *station->completedExpeditions;
    const auto run = std::find_if(done.begin(), done.end(), [saveId](const auto& r) { return r.id == saveId; });
    if (run == done.end() || !run->isCompleted || run->isFailed || run->isClaimed) return false;
    // Set before the payout, so a later claim of the same run is turned down by the test above.
    run->isClaimed = true;
    owner->SetMoney(owner->Money() + run->coins);
    if (run->items && run->countList) {
        // Lists of unequal length are paid only as far as both reach; three items with two counts
        // pay two.
        const size_t n = std::min(run->items->size(), run->countList->size());
        if (Plans::FabricationManager* fabrication = Plans::FabricationManager::instance)
            for (size_t i = 0; i < n; ++i) fabrication->AddToStorage((*run->items)[i], (*run->countList)[i]);
    }
    if (run->resources) {
        for (const Attributes::Attribute& reward : *run->resources) {
            const int amount = platform::RoundToInt(reward.value);
            switch (reward.attribute) {
                case AttributeType::Mineral:
                    owner->SetMineral(owner->Mineral() + amount);
                    break;
                case AttributeType::Gas:
                    owner->SetGas(owner->Gas() + amount);
                    break;
                case AttributeType::Organic:
                    owner->SetOrganic(owner->Organic() + amount);
                    break;
                case AttributeType::Radioactive:
                    owner->SetRadioactive(owner->Radioactive() + amount);
                    break;
                case AttributeType::Blueprint:
                    owner->SetBlueprints(owner->Blueprints() + amount);
                    break;
                case AttributeType::Goldprint:
                    owner->SetGoldprints(owner->Goldprints() + amount);
                    break;
                default:
                    break;
            }
        }
    }
    owner->dataChanged = true;
    return true;
}

// --- Panel -------------------------------------------------------------------------------------------

void ExpeditionManager::ShowExpeditionPanel(bool show) {
    if (!expeditionPanel) return;
    if (!show) {
        Play("Close");
        expeditionPanel->SetActive(false);
        return;
    }
    // The hub plays the sound, hides the overlay and shows the panel, whose opening refreshes it.
    if (UIs::MainUIManager* hub = UIs::MainUIManager::instance; hub && hub->expeditionUI.get() == expeditionPanel.get()) {
        hub->ShowExpeditionUI();
        return;
    }
    Play("Select");
    expeditionPanel->SetActive(true);
}

void ExpeditionManager::PanelShown() {
    const Saves::SaveData* data = Save();
    if (expeditionTutorial) expeditionTutorial->SetActive(data && data->expeditionTutorial);
    SelectAvailable();
}

void ExpeditionManager::SelectTab(int tab) {
    for (const auto* panel : {&availablePanel, &currentPanel, &completedPanel})
        if (*panel) (*panel)->SetActive(false);
    platform::ui::Button* buttons[3] = {availableButton.get(), currentButton.get(), completedButton.get()};
    // The old button goes down before the new one comes up, so choosing the selected tab again
    // shifts it by -13 and +13 and leaves it in place. The tab argument is not clamped and must be
    // 0 to 2.
    SetTabLook(buttons[std::clamp(selected, 0, 2)], false);
    SetTabLook(buttons[tab], true);
    selected = tab;
}

void ExpeditionManager::SelectAvailable() {
    SelectTab(0);
    if (availablePanel) availablePanel->SetActive(true);
    if (availableExpeditionsTab) availableExpeditionsTab->Open();
}

void ExpeditionManager::SelectCurrent() {
    SelectTab(1);
    LoadCurrentExpeditionData();
    if (currentPanel) currentPanel->SetActive(true);
}

void ExpeditionManager::SelectCompleted() {
    SelectTab(2);
    // Back to the first page each time the tab is chosen; a refresh through
    // LoadCompletedExpeditionData alone keeps the limit reached so far.
    completedShown = kCompletedPage;
    if (completedPanel) completedPanel->SetActive(true);
    LoadCompletedExpeditionData();
}

void ExpeditionManager::Close() {
    Play("Close");
    if (expeditionPanel) expeditionPanel->SetActive(false);
    if (UIs::MainUIManager* hub = UIs::MainUIManager::instance) hub->ShowMainUI(true);
}

void ExpeditionManager::LoadCurrentExpeditions() {
    if (expeditionPanel) expeditionPanel->SetActive(false);
    HideAssignedShips();
    LoadCurrentExpeditionData();
    DisplayCurrentExpeditionTime();
}

void ExpeditionManager::HideAssignedShips() const {
    const SpaceStationData* station = SpaceStation::StationData();
    if (!station || !station->currentExpeditions) return;
    for (const auto& ref : Ships::ShipManager::shipList) {
        Ships::Ship* ship = ref.get();
        if (!ship || !ship->isAssigned || !ship->expeditionId) continue;
        const int id = *ship->expeditionId;
        const auto& runs = *station->currentExpeditions;
        // A ship whose run is no longer in the current list stays visible.
        if (std::any_of(runs.begin(), runs.end(), [id](const auto& r) { return r.id == id; }))
            ship->gameObject()->SetActive(false);
    }
}

void ExpeditionManager::LoadCurrentExpeditionData() {
    // Old rows go before the checks, so a missing list or template leaves the tab empty rather
    // than stale.
    for (const auto& row : currentRows_)
        if (row) row->Remove();
    currentRows_.clear();
    const SpaceStationData* station = SpaceStation::StationData();
    if (!station || !station->currentExpeditions || !currentTemplate || !currentDetailPanel) return;
    for (const ExpeditionSaveData& run : *station->currentExpeditions) {
        CurrentExpedition* row = platform::Instantiate(currentTemplate, currentDetailPanel.get());
        if (!row) continue;
        row->InitCurrentExpedition(run, GetExpedition(run.expeditionId));
        currentRows_.emplace_back(row);
    }
}

void ExpeditionManager::ShowOlderCompleted() {
    completedShown += kCompletedPage;
    LoadCompletedExpeditionData();
}

void ExpeditionManager::LoadCompletedExpeditionData() {
    for (const auto& row : completedRows_)
        if (row) row->Remove();
    completedRows_.clear();
    const SpaceStationData* station = SpaceStation::StationData();
    if (!station || !station->completedExpeditions || !completedTemplate || !completedDetailPanel) return;
    const auto& done = *station->completedExpeditions;
    // Positions are sorted instead of runs, so the saved list keeps its order and no run is
    // copied. Equal end times keep their stored order.
    std::vector<size_t> order(done.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return done[a].completeTime > done[b].completeTime; });
    // With 250 runs and a limit of 200, 200 rows show and the button stays; at 300 all 250 show
    // and it hides.
    const size_t shown = std::min(order.size(), static_cast<size_t>(std::max(completedShown, 0)));
    if (completedMoreButton) completedMoreButton->gameObject()->SetActive(shown < order.size());
    order.resize(shown);
    completedRows_.reserve(shown);
    for (size_t i : order) {
        CompletedExpedition* row = platform::Instantiate(completedTemplate, completedDetailPanel.get());
        if (!row) continue;
        row->InitCompletedExpedition(done[i], GetExpedition(done[i].expeditionId));
        completedRows_.emplace_back(row);
    }
}

}  // namespace com::Kelmora::Farholm::Scripts::Expeditions
