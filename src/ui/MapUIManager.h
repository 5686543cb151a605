#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/ui/Button.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

// The map: the station's surroundings seen from above, world x across and world z up, every icon at
// its object's position divided by the zoom. Six buttons show and hide each kind of icon.
//
// Every icon collection fills the map and has its pivot at the map's centre, and every icon is placed
// by its local position in map units (canvas units), so the station, its drones, the belt, the comets,
// the gates and the visitors line up on every screen, whatever the canvas's scale. The scene builds
// the map to fill the screen, so its centre is the screen's.
class MapUIManager : public platform::Component {
public:
    static inline MapUIManager* instance = nullptr;

    // The zoom's range in world units per map unit: from the belt filling a phone's width to the
    // comets' far turns.
    static constexpr float kMinZoom = 1;
    static constexpr float kMaxZoom = 40;

    platform::Ref<platform::ui::Button> stationButton, jumpgateButton, droneButton, asteroidButton, cometButton,
        shipButton;
    // Disabled at the zoom's limits.
    platform::Ref<platform::ui::Button> zoomInButton, zoomOutButton;
    bool showStation = true, showJumpGates = true, showDrones = true, showAsteroids = true, showComets = true,
         showShips = true;
    // World units per map unit: the belt round the station, and the visitors on their way in.
    float zoom = 4;

    platform::Ref<platform::GameObject> spaceStation;
    // One template per drone kind that docks at the station; all three go in the drone collection.
    platform::Template<> miningDroneTemplate, workerDroneTemplate, combatDroneTemplate;
    platform::Ref<platform::GameObject> droneCollection;
    platform::Template<> asteroidTemplate;
    platform::Ref<platform::GameObject> asteroidCollection;
    platform::Template<> jumpgateIconTemplate;
    platform::Ref<platform::GameObject> jumpgateCollection;
    platform::Template<> cometIconTemplate;
    platform::Ref<platform::GameObject> cometCollection;
    // The fleet makes the visitors' icons here.
    platform::Ref<platform::GameObject> shipIconCollection;
    // Where the station's drones live.
    platform::Ref<platform::GameObject> stationDroneCollection;
    // The icons made, in the order of their objects.
    std::vector<platform::Ref<platform::GameObject>> miningDroneIcons, workerDroneIcons, combatDroneIcons,
        asteroidIcons, jumpGateIcons, cometIcons;

    void Awake() override;
    void OnDestroy() override;
    // The show flags start true each time the map object starts.
    void Start() override;
    // Icons for what is there now: a drone bought since the last look gets one, a lost one's goes.
    void OnEnable() override;
    void Update() override;

    void Close();
    // Any finite z is held to the limits; anything else leaves the zoom as it is.
    void ChangeZoom(float z);
    void ZoomIn();
    void ZoomOut();

    void StationButtonClick();
    void JumpGateButtonClick();
    void DroneButtonClick();
    void AsteroidButtonClick();
    void CometButtonClick();
    void ShipButtonClick();

    // Where an object standing at `world` is drawn, in map units from the map's centre.
    platform::Vector2 MapPosition(const platform::Vector3& world) const;

private:
    // The objects the icons stand for, side by side with the icon lists.
    std::vector<platform::Ref<platform::GameObject>> miningDrones_, workerDrones_, combatDrones_, asteroids_,
        jumpGates_, comets_;

    void MakeIcons();
    void ApplyShown();
    void PlaceStation();
    void PlaceDrones();
    void PlaceJumpGates();
    void PlaceAsteroids();
    void PlaceComets();
    void PlaceShips();
    void RefreshZoomButtons();
};

}  // namespace com::Kelmora::Farholm::Scripts::UIs
