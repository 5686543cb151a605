#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace platform::ui {
// Named without a definition, which is enough for the Ref members below; code that reads or sets a
// widget's own members needs the full class.
class Button;
class Image;
class Text;
}  // namespace platform::ui

namespace com::Kelmora::Farholm::Scripts {
namespace Ships {
class Ship;
}
namespace Plans {
class InventoryItemDisplay;
}
namespace Personnel {
class GuestPanel;
}
}  // namespace com::Kelmora::Farholm::Scripts

namespace com::Kelmora::Farholm::Scripts::UIs {

class ResourceItem;

// The trade panel for one docked visitor: a goods trader's hold and request, a resource seller's lots,
// or the passengers of a liner beside the station's guests.
class TradeUIManager : public platform::Component {
public:
    // The hold's and the request's panel width, and their heights open and collapsed.
    static constexpr float kSectionWidth = 1241.9f;
    static constexpr float kOpenHeight = 337.4f;
    static constexpr float kClosedHeight = 50;
    // The heights the sections take, in the scene's units: a scene whose title bar holds touch-sized
    // buttons makes both taller by the same amount.
    float sectionOpenHeight = kOpenHeight;
    float sectionClosedHeight = kClosedHeight;

    platform::Ref<Ships::Ship> ship;
    platform::Ref<platform::ui::Button> sellButton, buyButton, declineBuyButton, declineRequestButton,
        holdOpenButton, requestOpenButton, resourceBuyButton;
    platform::Ref<platform::GameObject> holdList, holdPanel, holdContent, requestPanel, requestContent,
        tradeContainer, resourceContainer, personnelContainer, resourcePanel, personnelPanel, shipGuestPanel,
        stationGuestPanel;
    platform::Ref<platform::ui::Image> requestImage;
    platform::Ref<platform::ui::Text> holdCount, totalText, requestNameText, requestCountText,
        availableCountText, profitText, totalResourceCostText, beddingText;
    platform::Template<Plans::InventoryItemDisplay> itemDisplay;
    platform::Template<ResourceItem> resourceItemTemplate;
    platform::Template<Personnel::GuestPanel> guestPanelTemplate;
    platform::Ref<platform::GameObject> tradeTutorial;
    float timer = 0;

    void DisplayShipTrades();
    void DisplayHold();
    void DisplayRequest();
    void DisplayPersonnel();
    void UpdateTotal();

    void BuyClick();
    void SellClick();
    void BuyResourcesClick();
    void DismissShip();
    void Close();
    void HideShowHold(bool show);
    void HideShowRequest(bool show);

    // Returns the live list, not a copy: rows added or cleared later show through the reference,
    // and iterators held across such a change may no longer be valid.
    const std::vector<platform::Ref<Plans::InventoryItemDisplay>>& goodsRows() const { return goodsRows_; }
    const std::vector<platform::Ref<ResourceItem>>& resourceRows() const { return resourceRows_; }
    const std::vector<platform::Ref<Personnel::GuestPanel>>& shipCards() const { return shipCards_; }
    const std::vector<platform::Ref<Personnel::GuestPanel>>& stationCards() const { return stationCards_; }

    void Update() override;

private:
    void ClearRows();
    void ShowRequestSection(bool shown);
    std::vector<platform::Ref<Plans::InventoryItemDisplay>> goodsRows_;
    std::vector<platform::Ref<ResourceItem>> resourceRows_;
    // Both lists hold the same card type, so the compiler will not notice if one is used in place
    // of the other.
    std::vector<platform::Ref<Personnel::GuestPanel>> shipCards_, stationCards_;
};

}  // namespace com::Kelmora::Farholm::Scripts::UIs
