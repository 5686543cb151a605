#pragma once

#include <functional>

#include "persistence/records/GlobalEnums.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/ui/Text.h"
#include "ui/StationModuleRow.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

// The station panel: what the station is made of, one line per module with its level and state,
// filled afresh each time it opens.
class StationUIManager : public platform::Component {
public:
    platform::Ref<platform::GameObject> moduleList;
    platform::Template<StationModuleRow> moduleRow;
    platform::Ref<platform::ui::Text> summaryText;
    // Opens the module upgrade panel on a module; the scene sets it once that panel exists.
    std::function<void(StationModuleTypes)> openModule;

    void OnEnable() override;
    // Hides the panel and shows the main overlay again.
    void Close();
    void Refresh();
};

}  // namespace com::Kelmora::Farholm::Scripts::UIs
