#pragma once

#include <vector>

#include "persistence/records/JumpGateData.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace com::Kelmora::Farholm::Scripts {

class JumpGate;

// The one to three jump gates on a wide ring round the station. A star system draws its gates once,
// keeps them in its record and restores them at every start, always facing the station.
class JumpGateManager : public platform::Component {
public:
    static inline JumpGateManager* instance = nullptr;

    // The gates in the scene, in creation order; visitors arrive through them.
    std::vector<platform::Ref<platform::GameObject>> jumpgates;
    platform::Template<JumpGate> jumpGateTemplate;
    platform::Ref<platform::GameObject> jumpGateCollection;
    std::vector<JumpGateData> jumpGateDataList;
    float radius = 4000;
    int minCount = 1;
    int maxCount = 4;  // exclusive
    float beltWidth = 300;
    float beltHeight = 900;

    // Restores the stored gates, or draws new ones when none are stored; once per scene.
    void FillJumpGates();
    // Draws a new set of gates and stores it in the selected star system's record.
    void InstantiateJumpGates();
    // Rebuilds the gates of jumpGateDataList. A record without a usable position is dropped; when none
    // is left, new gates are drawn.
    void LoadJumpGates();

    // Where the live gates stand, in creation order.
    std::vector<platform::Vector3> GatePositions() const;

    void Awake() override;
    void OnDestroy() override;
    void Describe(Fields& out) const override;

private:
    platform::GameObject* MakeGate();
    // Stores jumpGateDataList in the selected star system's record for the next save.
    void StoreGates();
};

}  // namespace com::Kelmora::Farholm::Scripts
