#pragma once

#include <optional>
#include <vector>

#include "persistence/ExpeditionData.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace platform::ui {
class Button;
class Text;
}  // namespace platform::ui

namespace com::Kelmora::Farholm::Scripts::Expeditions {

class AvailableExpeditionDisplay;
class AvailableShipDisplay;
class ExpeditionShipIcon;

// The Available tab: the offer list, the details of the chosen definition with its difficulty and
// possible rewards, the idle ships to send with the sums of their powers, and the warning before a
// run that lacks the power to succeed.
class AvailableExpeditions : public platform::Component {
public:
    platform::Ref<platform::ui::Text> selectedTitle, selectedDescription, timeToComplete, minimumPowerText,
        powerLabel;
    platform::Ref<platform::ui::Text> selectedCargoPowerText, selectedCombatPowerText, selectedMiningPowerText,
        selectedRepairPowerText, shipCountText;
    platform::Ref<platform::ui::Text> confirmMinPower, confirmSelectPower;
    platform::Ref<platform::GameObject> possibleRewards, availableShips, expeditions, detailsPanel, confirmPanel;
    // What is hidden and shown as "the ship list": the frame around the tiles.
    platform::Ref<platform::GameObject> shipListPanel;
    // Said in place of the offer when nothing is on offer, so the tab is not a blank.
    platform::Ref<platform::GameObject> noOffersText;
    platform::Ref<platform::ui::Button> easyButton, mediumButton, hardButton;
    platform::Ref<platform::GameObject> easyBorder, mediumBorder, hardBorder;
    platform::Ref<platform::ui::Button> goButton;
    platform::Ref<platform::ui::Button> filterAllButton, filterCargoButton, filterCombatButton, filterMiningButton;

    bool isLoaded = false;
    int selectedDifficulty = 0;
    float difficultyMod = 1;
    int minutes = 0;
    int minimumPower = 0;
    int selectedExpeditionId = 0;
    std::optional<ExpeditionData> data;
    int selectedCargoPower = 0;
    int selectedCombatPower = 0;
    int selectedMiningPower = 0;
    int selectedRepairPower = 0;
    int selectedExpeditionPower = 0;
    int selectedShipCount = 0;

    platform::Template<AvailableExpeditionDisplay> expeditionTemplate;
    platform::Template<AvailableShipDisplay> availableShipTemplate;
    platform::Template<ExpeditionShipIcon> itemTempplate;

    void Open();
    void LoadExpedition(int index);
    void ClickEasy();
    void ClickMedium();
    void ClickHard();
    // 0 all, 1 cargo, 2 combat, 3 mining.
    void FilterShips(int filterIndex);
    void GoClick();
    void ConfirmYes();
    void ConfirmNo();
    void AddRemoveships(bool selected, int cargoPower, int combatPower, int miningPower, int repairPower);
    void ResetForm();
    void DetermineRewards();
    void RemoveExpedition(int index);

    const std::vector<platform::Ref<AvailableExpeditionDisplay>>& offerEntries() const { return entries_; }
    const std::vector<platform::Ref<AvailableShipDisplay>>& shipTiles() const { return tiles_; }

private:
    void BuildOfferList();
    void BuildShipList();
    void SetDifficulty(int difficulty);
    void AddReward(const char* name, const std::string& text = "");
    void StartRun();

    std::vector<platform::Ref<AvailableExpeditionDisplay>> entries_;
    std::vector<platform::Ref<AvailableShipDisplay>> tiles_;
    std::vector<platform::Ref<ExpeditionShipIcon>> rewards_;
};

}  // namespace com::Kelmora::Farholm::Scripts::Expeditions
