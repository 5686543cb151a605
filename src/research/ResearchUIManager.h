#pragma once

#include <functional>
#include <vector>

#include "persistence/records/ResearchEnums.h"
#include "persistence/records/ShipEnums.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform::ui {
class Button;
}

namespace com::Kelmora::Farholm::Scripts::UIs {
class ModuleUpgrade;
}

namespace com::Kelmora::Farholm::Scripts::Research {

class TechResearch;

// The construction panel and the research behind it. Three selectors: the station's modules (each opens
// the module upgrade view), the drone kinds (each opens the drone upgrade view) and the technologies
// (three tabs of research cards). It also tells the rest of the game which technologies are researched,
// and completes a running research when its time has come, whether or not the panel is open.
class ResearchUIManager : public platform::Component {
public:
    static inline ResearchUIManager* instance = nullptr;

    platform::Ref<platform::GameObject> constructionPanel;
    platform::Ref<TechResearch> techResearch;
    // The selectors' rows and the buttons that switch between them.
    platform::Ref<platform::GameObject> stationSelector, droneSelector, techSelector;
    platform::Ref<platform::ui::Button> stationSelectorButton, droneSelectorButton, techSelectorButton;
    // One button per module kind (indexed by kind), per drone kind (worker, mining, combat, sentry) and
    // per research tab.
    std::vector<platform::Ref<platform::ui::Button>> stationButtons, droneButtons, techButtons;
    // What the panel shows below the selectors: the module upgrade view, the drone upgrade page and the
    // research tabs.
    platform::Ref<UIs::ModuleUpgrade> moduleUpgrade;
    platform::Ref<platform::GameObject> droneContent;
    platform::Ref<platform::GameObject> techContent;
    // Shows the drone upgrade page under droneContent for one drone kind; set by whoever builds that page.
    std::function<void(Ships::ShipType)> showDroneUpgrades;

    // True when the save's topic with that Index is researched; false while there is no list.
    static bool IsTechnologyResearched(ResearchTypes type);

    // Lays the built-in technologies over the save's topics and builds the cards.
    void LoadResearchItems();
    void ResearchComplete(ResearchTypes type);
    // The module kinds opened by research get their selector buttons once researched, and so does the
    // sentry among the drone kinds.
    void SetSelectorButtonsActive();

    void OpenDisplay();
    void Close();
    void ShowStationModules();
    void ShowDroneSelector();
    void ShowTechSelector();
    // Negative: the research tabs; 0 to 6: the module upgrade view of that kind; 7 and above: the drone
    // upgrade page (8 mining, 9 combat, 10 sentry, anything else the worker drone).
    void ShowContent(int view);
    void ShowResearch(int view);
    // Highlights button `index` of selector `collection` (0 station, 1 drone, 2 technology).
    void ToggleButton(int collection, int index);

    // What ShowContent last showed.
    int contentView() const { return contentView_; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Describe(Fields& out) const override;

private:
    void ShowSelector(int selector);
    // Completes every research whose time has passed; true when any did.
    bool CompleteDueResearch();

    int contentView_ = 0;
    int researchTab_ = 0;
};

}  // namespace com::Kelmora::Farholm::Scripts::Research
