#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "research/Perk.h"

namespace com::Kelmora::Farholm::Scripts::Perks {

class PerkButtonManager;
class PerkPurchaser;

// Offers the built-in perks on their schedule as buttons in the perk panel, runs the purchase view, and
// sums the strength of the perks present for the drones and the crafting queue.
class PerkManager : public platform::Component {
public:
    static inline PerkManager* instance = nullptr;

    platform::Ref<platform::GameObject> purchaserCanvas;
    platform::Ref<platform::GameObject> perkPanel;
    platform::Ref<PerkPurchaser> perkPurchaser;
    platform::Template<PerkButtonManager> buttonTemplate;
    std::vector<std::shared_ptr<Perk>> perks;
    std::shared_ptr<Perk> selectedPerk;

    // Sum of the strengths of the perks of that type in the panel, offered or running.
    float GetPerk(PerkType type) const;
    // Offers the perk unless one of its type is already in the panel.
    void AddPerk(const std::shared_ptr<Perk>& perk);
    void LoadPerkPurchase(const std::shared_ptr<Perk>& perk);
    void HidePurchaser();
    void Purchased(PerkType type);

    // The perk buttons present, in panel order.
    std::vector<PerkButtonManager*> Buttons() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Describe(Fields& out) const override;

private:
    static void ScheduleNext(Perk& perk);
};

}  // namespace com::Kelmora::Farholm::Scripts::Perks
