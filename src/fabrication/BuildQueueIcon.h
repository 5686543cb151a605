#pragma once

#include <cstdint>

#include "persistence/ItemData.h"
#include "platform/clock/DateTime.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "ui/ShownFigure.h"

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace com::Kelmora::Farholm::Scripts::Plans {

// One unit in the crafting queue: its item, when it is done, and what finishing it now costs in
// crystals. Tapping it asks whether to pay. The fabrication service ticks it every frame, so it keeps
// running while the overlay that shows it is hidden.
class BuildQueueIcon : public platform::Component {
public:
    int itemId = 0;
    platform::DateTime timeToComplete;
    int crystalCost = 1;
    // The queue's own copy of the catalog item.
    ItemData item;

    platform::Ref<platform::ui::Image> image;
    platform::Ref<platform::ui::Text> timeText;
    platform::Ref<platform::GameObject> confirmPanel;
    platform::Ref<platform::ui::Text> confirmText;

    void InitBuildQueueItem(const ItemData& copy);
    void ShowConfirmPanel();
    void Confirm();
    void Remove();

    // One frame of the entry: books the unit once it is due (and removes the entry), otherwise prices
    // and shows the time left. True when it booked.
    bool Tick();
    // Minutes left, rounded half to even, at least 1.
    static int CrystalCostFor(platform::DateTime due, platform::DateTime now);

    void Describe(Fields& out) const override;
    // The question may stand on a layer of its own, over the whole queue: it goes with its entry.
    void OnDestroy() override;

private:
    // Each frame formats only the text whose figure has changed: the time left moves once a second,
    // the price once a minute.
    Localizations::ShownFigure<int64_t> costShown_, timeShown_;
    void ShowCost();
    void ShowTimeLeft(platform::DateTime now);
};

}  // namespace com::Kelmora::Farholm::Scripts::Plans
