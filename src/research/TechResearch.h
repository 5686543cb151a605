#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace com::Kelmora::Farholm::Scripts::Research {

class ResearchItemDisplay;

// The technology view: three tabs of research cards.
class TechResearch : public platform::Component {
public:
    platform::Ref<platform::GameObject> generalPanel, modulePanel, dronePanel;
    platform::Template<ResearchItemDisplay> researchItemTemplate;

    // One card per topic in the save, in the tab of its category; a category the game does not know
    // goes to the general tab, so the topic still shows.
    void InitResearch();
    // The tab for a category: 0 general, 1 module, 2 drone.
    platform::GameObject* PanelFor(int category) const;

    const std::vector<platform::Ref<ResearchItemDisplay>>& cards() const { return cards_; }

private:
    std::vector<platform::Ref<ResearchItemDisplay>> cards_;
};

}  // namespace com::Kelmora::Farholm::Scripts::Research
