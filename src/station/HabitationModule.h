#pragma once

#include <vector>

#include "platform/clock/DateTime.h"
#include "station/StationModule.h"

namespace com::Kelmora::Farholm::Scripts {

// The habitation module: rings by level, and once a period it settles what the guests pay and what
// the station's upkeep costs.
class HabitationModule : public StationModule {
public:
    std::vector<platform::Ref<platform::GameObject>> modules;  // 4 rings
    platform::Ref<platform::GameObject> habitationRing;
    // Seconds between two settlements.
    float guestTimer = 60;
    platform::DateTime nextGuestProcessTime;

    // What a settlement pays and charges, as the personnel service works them out.
    struct Settlement {
        int moneyPaid = 0;
        int gasAmount = 0;
        int organicAmount = 0;
        int mineralAmount = 0;
    };

    // The share of the full payment a guest of that mood pays: nothing below 1.5, everything from 5.
    static double PaymentShare(float mood);
    // How many rings a level shows.
    static int RingCount(int level);

    void ShowRings();
    // Guests pay, then gas, organic matter and minerals are charged, each only when the stock covers it;
    // then the next settlement is scheduled.
    void ProcessGuests(const Settlement& amounts);

    void LevelUp() override;
    void ClickDamage() override;
    void ConfirmRepair() override;
    void CancelRepair() override;
    void Start() override;
    void Update() override;

private:
    void CopyLevelFromRecord();
    Settlement CurrentSettlement() const;
};

}  // namespace com::Kelmora::Farholm::Scripts
