#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/ui/Color.h"
#include "research/Perk.h"

namespace platform::ui {
class Button;
class Image;
class Text;
}  // namespace platform::ui

namespace com::Kelmora::Farholm::Scripts {
class Timer;
}

namespace com::Kelmora::Farholm::Scripts::Perks {

// One perk in the perk panel: an offer that lasts lifetimeInSeconds (paused while its purchase view is
// open), then, once bought, the running perk with its time left. Its strength counts while it is there.
// The perk service ticks it, so it keeps running while the overlay is hidden behind a panel.
class PerkButtonManager : public platform::Component {
public:
    platform::Ref<platform::ui::Button> perkButton;
    platform::Ref<platform::ui::Image> background;
    platform::Ref<platform::ui::Image> perkImage;
    platform::Ref<platform::ui::Text> timerText;
    std::shared_ptr<Perk> perk;
    int lifetimeInSeconds = 40;
    // Lives on the perk service's object, which is never hidden.
    platform::Ref<Timer> timer;
    bool toDestroy = false;

    void InitPerk(std::shared_ptr<Perk> offered);
    void PerkClick();
    void PurchasePerk();
    void Remove();
    void ResumeTimer();
    // Removes the button once flagged or run out; shows the time left of a running perk.
    void Tick();
    bool purchased() const { return purchased_; }

    static platform::ui::Color GetBackgroundColor(PerkQuality quality);
    void SetDefaultImageColor();
    void SetActivePerkImageColor(PerkType type);

    void OnDestroy() override;
    void Describe(Fields& out) const override;

private:
    bool purchased_ = false;
};

}  // namespace com::Kelmora::Farholm::Scripts::Perks
