#pragma once

#include <string>

#include "fabrication/RequirementsPanelManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"

namespace scenes {

// The look of one cost entry: an icon with its amount beside it.
platform::Template<com::Kelmora::Farholm::Scripts::UIs::RequirementItemPanelManager>
RequirementItemTemplate();

// A cost list under `parent`: a row that lines its entries up from the left. Panels that charge the
// player build theirs with this and place the returned object's rectangle where they want it.
com::Kelmora::Farholm::Scripts::UIs::RequirementsPanelManager* BuildRequirementsPanel(
    platform::GameObject* parent, const std::string& name = "RequirementsPanel");
// The same as a column, one entry under the other, for narrow cards.
com::Kelmora::Farholm::Scripts::UIs::RequirementsPanelManager* BuildRequirementsColumn(
    platform::GameObject* parent, const std::string& name);

}  // namespace scenes
