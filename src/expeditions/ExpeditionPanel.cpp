/*
 * Passes each enabling of the panel on to the manager's PanelShown; without a manager nothing
 * happens.
 */
#include "expeditions/ExpeditionPanel.h"

#include "expeditions/ExpeditionManager.h"

namespace com::Kelmora::Farholm::Scripts::Expeditions {

void ExpeditionPanel::OnEnable() {
    if (ExpeditionManager* manager = ExpeditionManager::instance) manager->PanelShown();
}

}  // namespace com::Kelmora::Farholm::Scripts::Expeditions
