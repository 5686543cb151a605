/*
 * Keeps one manager as the shared instance and hands a tapped visitor to the trade panel.
 */
#include "traffic/TradeManager.h"

#include "ships/Ship.h"
#include "traffic/TradeUIManager.h"
#include "ui/MainUIManager.h"

namespace com::Kelmora::Farholm::Scripts {

void TradeManager::Awake() {
    if (!instance) instance = this;
}

void TradeManager::Start() {
    // Registers again in case the pointer was empty or has been cleared since Awake.
    if (!instance) instance = this;
}

void TradeManager::OnDestroy() {
    // A second manager that goes away leaves the registered one in place.
    if (instance == this) instance = nullptr;
}

void TradeManager::Open(Ships::Ship* visitor) {
    platform::GameObject* panel = tradeUI.get();
    if (!panel || !visitor) return;
    ship = visitor;
    // The panel covers the screen; the overlay comes back when it closes.
    if (UIs::MainUIManager* hub = UIs::MainUIManager::instance) hub->ShowMainUI(false);
    panel->SetActive(true);
    if (auto* trade = panel->GetComponent<UIs::TradeUIManager>()) {
        // DisplayShipTrades reads the panel's own ship, so this comes first.
        trade->ship = visitor;
        trade->DisplayShipTrades();
    }
}

}  // namespace com::Kelmora::Farholm::Scripts
