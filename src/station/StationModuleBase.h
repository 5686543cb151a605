#pragma once

#include <optional>
#include <vector>

#include "persistence/records/GlobalEnums.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "station/TileSpread.h"

namespace platform::ui {
class Button;
class Image;
class Text;
}  // namespace platform::ui

namespace com::Kelmora::Farholm::Scripts {
struct StationModuleData;
class Timer;
namespace StationComponents {
class ComponentManager;
class ModuleComponent;
}  // namespace StationComponents
}  // namespace com::Kelmora::Farholm::Scripts

namespace com::Kelmora::Farholm::Scripts::UIs {

class SelectedModuleComponentDisplay;

// A module kind's own panel: the module entry, its component buttons and the detail display. Each kind
// has a subclass that binds the kind and does what that kind needs when the panel starts.
class StationModuleBase : public platform::Component {
public:
    StationModuleTypes moduleType = StationModuleTypes::CommandCenter;
    platform::Ref<platform::ui::Text> moduleLevel;
    platform::Ref<platform::ui::Button> moduleButton;
    platform::Ref<platform::ui::Image> moduleImage;
    // The kind's record in the station's module list; -1 while the station has none.
    int moduleIndex = -1;
    int level = 0;
    platform::Ref<platform::GameObject> componentContainer;
    platform::Template<StationComponents::ModuleComponent> componentTemplate;
    // Where the component buttons may go; with none, each stays at its saved place.
    std::optional<TileRoom> componentRoom;
    platform::Ref<StationComponents::ModuleComponent> selectedModuleComponent;
    platform::Ref<Timer> upgradeTimer;
    int baseMineral = 2000, baseGas = 500, baseOrganic = 350, baseRadioactive = 100;
    int mineralCount = 0, gasCount = 0, organicCount = 0, radioactiveCount = 0, crystalCount = 0, creditCount = 0,
        goldprintCount = 0;
    platform::Ref<StationComponents::ComponentManager> componentManager;
    platform::Ref<SelectedModuleComponentDisplay> componentDisplay;

    // The kind's record, looked up afresh (records move when the list grows); null while there is none.
    StationModuleData* moduleData() const;

    void InitModule();
    void SetRequirements(int forLevel);
    void AddModuleCompnents();
    void DisplayComponents(bool show);
    void SetTimer(double seconds);
    void SelectModule();
    void SelectComponent(StationComponents::ModuleComponent* component);
    void SetModuleButtonSelected(bool selected);
    bool UpgradeModuleLevel();
    void SetMineralCount(int forLevel);
    void SetGasCount(int forLevel);
    void SetOrganicCount(int forLevel);
    void SetRadioactiveCount(int forLevel);
    void SetCrystalCount();
    void SetCreditCount();

    const std::vector<platform::Ref<StationComponents::ModuleComponent>>& componentButtons() const {
        return buttons_;
    }

    void Start() override;
    void Update() override;

protected:
    // What the kind does at the start, after the shared part has found its record.
    virtual void StartKind() = 0;
    void ShowLevelText();

private:
    void SpreadButtons(const TileRoom& room);

    std::vector<platform::Ref<StationComponents::ModuleComponent>> buttons_;
};

}  // namespace com::Kelmora::Farholm::Scripts::UIs
