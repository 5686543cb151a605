#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "persistence/records/GlobalEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "station/ComponentSets.h"
#include "ui/ShownFigure.h"

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace com::Kelmora::Farholm::Scripts {
struct StationModuleData;
}

namespace com::Kelmora::Farholm::Scripts::StationComponents {

struct ModuleComponentData;

// One component's button in a module panel: its title, level and worker figures, and the cost of its
// next level.
class ModuleComponent : public platform::Component {
public:
    StationAttribyteTypes attributeType = StationAttribyteTypes::Communications;
    StationModuleTypes moduleType = StationModuleTypes::CommandCenter;
    std::string title;
    std::string description;
    platform::Ref<platform::ui::Text> titleText;
    platform::Ref<platform::ui::Text> levelText;
    int moduleIndex = 0;
    int level = 0;
    int assignedWorkers = 0;
    std::vector<float> boxLocation;
    bool canBuild = false;
    bool isSelected = false;
    bool isLocked = true;
    int mineralCount = 0;
    int gasCount = 0;
    int organicCount = 0;
    int radioactiveCount = 0;
    int blueprintCount = 0;
    platform::Ref<platform::ui::Image> background;
    std::vector<platform::Ref<platform::ui::Image>> workerImages;
    int baseMineral = 400;
    int baseGas = 50;
    int baseOrganic = 10;
    int baseRadioactive = 10;

    // The record of the module this component belongs to, looked up afresh: module records move
    // whenever the station's module list grows.
    StationModuleData* module() const;

    void InitComponent(const ModuleComponentData& record);
    // The button's click: hands this component to the panel around it.
    void SetSelected();
    void SetSelected(bool selected);
    ModuleComponentData* GetComponentData() const;
    int GetMaxWorkers() const;
    void AssignWorkers(int delta);
    void DisplayWorkers();
    void SetRequirements(int forLevel);
    void SetMineralCount(int forLevel);
    void SetGasCount(int forLevel);
    void SetOrganicCount(int forLevel);
    void SetRadioactiveCount(int forLevel);
    void Remove();

    void Start() override;
    void Update() override;
    void Describe(Fields& out) const override;

private:
    // What the level text and the worker figures were last drawn from (the level and the language;
    // the maximum and the workers), so a frame redraws them only when one of those changes.
    Localizations::ShownFigure<int> levelShown_;
    std::optional<std::pair<int, int>> workersShown_;
};

}  // namespace com::Kelmora::Farholm::Scripts::StationComponents
