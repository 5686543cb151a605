#pragma once

#include <functional>
#include <vector>

#include "persistence/records/ShipData.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace platform {
class Camera;
namespace ui {
class Button;
}
}  // namespace platform

namespace com::Kelmora::Farholm::Scripts {
class TouchController;
namespace UIs {
class RequirementsPanelManager;
}
namespace Ships {
class Sentry;
}
}  // namespace com::Kelmora::Farholm::Scripts

namespace com::Kelmora::Farholm::Scripts::Incidents {

class JumpgateIcon;
class SentryItem;

// The overhead sentry view: builds sentries, lists them, places them round the station by tapping, and
// points from the edge of the view towards the station and each jump gate.
class SentryCamera : public platform::Component {
public:
    // The view's price of a sentry.
    static constexpr int kMineralPrice = 800, kGasPrice = 2000, kRadioactivePrice = 1500;
    // World units per screen pixel at the overhead camera's height of zoom, for a view without its
    // camera; with one, the factor follows from the camera's opening and the screen's height.
    static constexpr float kPlacementFactor = 0.43f;
    // Half the side of the square the edge icons stand on, and how far inside it they sit.
    static constexpr float kIconBorder = 300, kIconInset = 24;

    platform::Ref<platform::GameObject> sentryPanel;
    platform::Ref<platform::Camera> mainCamera, overheadCamera;
    platform::Ref<TouchController> touchcontroller;
    std::vector<platform::Ref<JumpgateIcon>> jumpgateIcons;
    platform::Ref<platform::GameObject> jumpgateCollection;
    platform::Template<JumpgateIcon> jumpgateIconTemplate;
    platform::Ref<platform::GameObject> spacestationIcon;
    platform::Ref<platform::GameObject> sentryList;
    platform::Template<SentryItem> sentryItemTemplate;
    platform::Ref<UIs::RequirementsPanelManager> requirements;
    platform::Ref<platform::ui::Button> buildButton;
    // The jump gates' world positions, in gate order; empty while the station has no gates.
    std::function<std::vector<platform::Vector3>()> gatePositions;
    bool jumpgatesLoaded = false;
    bool isMoving = false;
    bool touched = false;
    float screenWidth = 0, screenHeight = 0;
    float zoom = 400;
    float minZoom = 50, maxZoom = 1000;
    // 0: the camera is above the station; k + 1: above jump gate k.
    int focusObject = 0;

    void Open();
    void Close();
    void ShowDroneUI();
    // The back key and Escape: a placing under way stops first; otherwise the view goes back to the
    // drone panel it was opened from.
    void Back();
    void BuildSentry();
    void StationClick();
    void JumpgateClick(int index);

    void AddSentryItem(const Ships::ShipData& data);
    void UnsetSelected(int index);
    void MoveSentry(platform::Vector3 position);
    void UnsetMoving();

    // Where the edge icon of `target` stands, seen from a camera at `camera`: on the border of the
    // icon square in the target's direction, moved inside by the inset on both axes.
    static platform::Vector2 EdgeIconPosition(platform::Vector3 camera, platform::Vector3 target);
    // The live sentry and the record of a shipIndex.
    static Ships::Sentry* FindSentry(int index);
    static Ships::ShipData* FindRecord(int index);
    static void MarkChanged();

    void Start() override;
    void Update() override;
    void Describe(Fields& out) const override;

private:
    void PlaceIcons();
    float PlacementFactor() const;
    void Place();
    void UseOverhead(bool overhead);
    platform::Vector3 StationPosition() const;
};

}  // namespace com::Kelmora::Farholm::Scripts::Incidents
