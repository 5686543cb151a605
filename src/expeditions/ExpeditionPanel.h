#pragma once

#include "platform/core/Component.h"

namespace com::Kelmora::Farholm::Scripts::Expeditions {

// On the expedition panel's root: every opening, from the hub or anywhere else, refreshes the panel.
class ExpeditionPanel : public platform::Component {
public:
    void OnEnable() override;
};

}  // namespace com::Kelmora::Farholm::Scripts::Expeditions
