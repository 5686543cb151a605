#pragma once

#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "ui/ShownFigure.h"

namespace platform::ui {
class Button;
class Text;
}  // namespace platform::ui

namespace com::Kelmora::Farholm::Scripts::Personnel {

class GuestPanel;
struct Guest;

// The guests' services. The player divides the habitation module's capacity between hotels,
// restaurants, commerce and entertainment in steps of 5 %; from the shares, the station's bonuses and
// the module's level come the beds, the guests' change of mood, what satisfied guests pay and what
// they consume. The habitation module settles those amounts.
class PersonnelManager : public platform::Component {
public:
    static inline PersonnelManager* instance = nullptr;
    // Seconds between two refreshes of the results and between two guest transfers.
    static inline float guestTransferPeriod = 2.5f;

    platform::Ref<platform::GameObject> personnelPanel;
    platform::Ref<platform::GameObject> stationGuestPanel;
    platform::Ref<platform::ui::Text> hotelText, restaurantText, commerceText, entertainmentText;
    platform::Ref<platform::ui::Text> hotelBonusText, restaurantBonusText, commerceBonusText,
        entertainmentBonusText;
    platform::Ref<platform::ui::Text> guestCountText, beddingFinalText, happinessFinalText, moneyFinalText;
    int hotelPct = 25, restaurantPct = 25, commercePct = 25, entertainmentPct = 25;
    int hotelBonus = 0, restaurantBonus = 0, commerceBonus = 0, entertainmentBonus = 0;
    platform::Template<GuestPanel> guestPanelTemplate;
    platform::Ref<platform::ui::Button> addHotel, subtractHotel, addRestaurant, subtractRestaurant, addCommerce,
        subtractCommerce, addEntertainment, subtractEntertainment;
    int mineralAmount = 0, gasAmount = 0, organicAmount = 0;
    int bedsAvailability = 0;
    int moneyPaid = 0;
    float happinessMod = 0;
    float timer = 0;

    void DisplayGuests();
    void DisplayHabitationPercentages();
    void DisplayPercentages();
    void SetMods();
    void SetHotelMods();
    void SetRestaurantMods();
    void SetCommerceMods();
    void SetEntertainmentMods();
    void SetGuestMood();
    void RemoveGuests();
    int GetBeddingCount() const { return bedsAvailability; }

    void AddHotelPct();
    void AddRestaurantPct();
    void AddCommercePct();
    void AddEntertainmentPct();
    void SubtractHotelPct();
    void SubtractRestaurantPct();
    void SubtractCommercePct();
    void SubtractEntertainmentPct();

    void Close();

    // The cards shown for the station's guests.
    const std::vector<platform::Ref<GuestPanel>>& cards() const { return cards_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Describe(Fields& out) const override;

private:
    // The habitation module's level for the current refresh; 0 without one.
    int level_ = 0;
    int StationGuests() const;
    void ShowGuestCards();
    std::vector<platform::Ref<GuestPanel>> cards_;
    bool cardsShown_ = false;
    // Each share or bonus text is written again only when its figure (or the language) changes, not
    // every frame: the four shares, then the four bonuses, in the order hotel, restaurant, commerce,
    // entertainment.
    std::array<Localizations::ShownFigure<int>, 8> shown_;
    void ShowFigure(size_t slot, const platform::Ref<platform::ui::Text>& text, int figure, const char* pattern);
};

}  // namespace com::Kelmora::Farholm::Scripts::Personnel
