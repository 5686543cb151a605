#pragma once

#include <optional>
#include <string>
#include <vector>

#include "persistence/records/ShipEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Color.h"

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace com::Kelmora::Farholm::Scripts::Ships {

struct ShipComponentData;

// One component's tile on the drone upgrade page, placed on the kind's diagram.
class ShipComponent : public platform::Component {
public:
    ShipType shipType = ShipType::WorkerDrone;
    ShipComponentType componentType = ShipComponentType::Propulsion;
    std::string title;
    std::string description;
    int level = 0;
    std::vector<float> boxLocation;
    bool isLocked = true;
    platform::Ref<platform::ui::Text> titleText;
    platform::Ref<platform::ui::Text> levelText;
    platform::Ref<platform::ui::Image> background;
    bool isSelected = false;

    void InitComponent(const ShipComponentData& record);
    // The tile's button: hands this tile to the page around it.
    void SetSelected();
    // Draws the tile white while selected, grey otherwise.
    void SetSelected(bool selected);

    void Update() override;

private:
    std::optional<platform::ui::Color> backgroundColor_;
};

}  // namespace com::Kelmora::Farholm::Scripts::Ships
