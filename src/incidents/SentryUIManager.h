#pragma once

#include "persistence/records/ShipData.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace com::Kelmora::Farholm::Scripts::Incidents {

class SentryCamera;

// The way into the sentry view for the rest of the game: the drone panel opens it and the fleet
// announces its sentries to it.
class SentryUIManager : public platform::Component {
public:
    static inline SentryUIManager* instance = nullptr;

    platform::Ref<platform::GameObject> sentryPanel;
    platform::Ref<SentryCamera> sentryCamera;

    void Open();
    void AddSentryItem(const Ships::ShipData& data);
    void SetMoving(bool moving);
    void UnsetSelected(int index);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace com::Kelmora::Farholm::Scripts::Incidents
