#pragma once

#include <vector>

#include "persistence/ExpeditionData.h"
#include "persistence/records/Attribute.h"
#include "persistence/records/ExpeditionSaveData.h"
#include "platform/clock/DateTime.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace platform::ui {
class Button;
class Text;
}  // namespace platform::ui

namespace com::Kelmora::Farholm::Scripts::Ships {
class Ship;
}

namespace com::Kelmora::Farholm::Scripts::Expeditions {

class AvailableExpeditions;
class CompletedExpedition;
class CurrentExpedition;

// Expeditions: the table, the offer drawn at every start, the runs that come due, their rewards and
// the three tabs of the expedition panel. Runs live in the station record; a run that came due while
// the game was closed completes in the first frame.
class ExpeditionManager : public platform::Component {
public:
    static inline ExpeditionManager* instance = nullptr;

    // How much longer and richer each difficulty is: easy, medium, hard.
    static constexpr float kDifficultyFactors[3] = {1.0f, 2.5f, 5.0f};
    // How far an unselected tab button sits below a selected one.
    static constexpr float kTabDrop = 13;

    std::vector<ExpeditionData> expeditionList;
    std::vector<ExpeditionData> filteredExpeditions;
    int selected = 0;  // 0 Available, 1 Current, 2 Completed

    platform::Ref<platform::GameObject> expeditionPanel;
    platform::Ref<platform::ui::Button> availableButton, currentButton, completedButton;
    platform::Ref<platform::GameObject> availablePanel, currentPanel, completedPanel;
    platform::Ref<platform::GameObject> currentDetailPanel, completedDetailPanel;
    platform::Ref<platform::GameObject> expeditionTutorial;
    platform::Ref<AvailableExpeditions> availableExpeditionsTab;
    platform::Template<CurrentExpedition> currentTemplate;
    platform::Template<CompletedExpedition> completedTemplate;
    // Under the Completed rows: brings the next page of older runs; shown while there are more.
    platform::Ref<platform::ui::Button> completedMoreButton;
    // A long career's worth of finished runs opens a page at a time, newest first.
    static constexpr int kCompletedPage = 100;
    int completedShown = kCompletedPage;
    // Beside the expedition button: the time to the next run's end.
    platform::Ref<platform::ui::Text> timeText;

    static float DifficultyFactor(int difficulty);

    // --- Offer -------------------------------------------------------------------------------------
    void LoadExpeditionList();
    bool CheckForExpeditionAdd(const ExpeditionData& data) const;
    // The definition with that Index, or null. Good until the table is loaded again.
    const ExpeditionData* GetExpedition(int id) const;
    void RemoveCurrentExpedition(int index);

    // --- Runs --------------------------------------------------------------------------------------
    // Sends the ships on a run of the definition; `selectedPower` is their summed power of its kind.
    // Returns the new run's id.
    int StartExpedition(const ExpeditionData& data, int difficulty, const std::vector<Ships::Ship*>& ships,
                        int selectedPower);
    void ProcessCompletedExpeditions();
    void DisplayCurrentExpeditionTime();
    std::vector<Attributes::Attribute> GetAttributeRewards(int difficulty, bool isBlueprints) const;
    std::vector<int> GetItemRewards(int difficulty, std::vector<int>& countList) const;
    void ClearAssignedShips(int expeditionId);
    // Crystals that finish a run ending at `completeTime` now.
    static int CompleteNowPrice(platform::DateTime completeTime);
    // Finishes the first running run of that definition, if the crystals suffice.
    bool CompleteNow(int index);
    // Pays out a successful, unclaimed run; false when there is nothing to claim.
    bool ClaimExpedition(int saveId);

    // --- Panel -------------------------------------------------------------------------------------
    void ShowExpeditionPanel(bool show);
    // What every opening of the panel does, however it was opened.
    void PanelShown();
    void SelectAvailable();
    void SelectCurrent();
    void SelectCompleted();
    void Close();
    void LoadCurrentExpeditions();
    void LoadCurrentExpeditionData();
    void LoadCompletedExpeditionData();
    // The next page of older runs on the Completed tab.
    void ShowOlderCompleted();

    const std::vector<platform::Ref<CurrentExpedition>>& currentRows() const { return currentRows_; }
    const std::vector<platform::Ref<CompletedExpedition>>& completedRows() const { return completedRows_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Describe(Fields& out) const override;

private:
    void SelectTab(int tab);
    // Ships away on a running run are out of the scene until it ends.
    void HideAssignedShips() const;

    std::vector<platform::Ref<CurrentExpedition>> currentRows_;
    std::vector<platform::Ref<CompletedExpedition>> completedRows_;
};

}  // namespace com::Kelmora::Farholm::Scripts::Expeditions
