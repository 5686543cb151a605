#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace com::Kelmora::Farholm::Scripts {

namespace Ships {
class Ship;
}

// Opens the trade panel for the visitor whose trade list entry was tapped.
class TradeManager : public platform::Component {
public:
    static inline TradeManager* instance = nullptr;

    platform::Ref<platform::GameObject> mainUI;
    platform::Ref<platform::GameObject> tradeUI;
    platform::Ref<Ships::Ship> ship;

    void Open(Ships::Ship* visitor);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace com::Kelmora::Farholm::Scripts
