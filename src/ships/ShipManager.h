#pragma once

#include <utility>
#include <vector>

#include "persistence/records/ShipData.h"
#include "persistence/records/ShipEnums.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace com::Kelmora::Farholm::Scripts {
class DroneControl;
class ShipIcon;
class TradeTransaction;
}

namespace com::Kelmora::Farholm::Scripts::Ships {

class Ship;
class WorkerDrone;

// The fleet: builds the station's drones and sentries from their templates when they are bought and
// when a station starts out, rebuilds them from the save, keeps the kind-wide records (levels and the
// component catalogues) and answers the fleet queries of every other part of the game.
class ShipManager : public platform::Component {
public:
    static inline ShipManager* instance = nullptr;

    // Every live drone and sentry, in the order of the station's ship list.
    static inline std::vector<platform::Ref<Ship>> shipList;
    // Every visitor in flight.
    static inline std::vector<platform::Ref<Ship>> freighters;
    // Running number of visitors.
    static inline int shipId = 0;
    // Every visitor's map icon.
    static inline std::vector<platform::Ref<ShipIcon>> shipIcons;

    platform::Ref<platform::GameObject> shipCollection;
    platform::Ref<platform::GameObject> shipIconCollection;
    platform::Ref<platform::GameObject> transactionCollection;
    platform::Ref<platform::GameObject> tradePanel;
    // Parent of the drones; it stands at the station, so a drone's homePos is relative to the station.
    platform::Ref<platform::GameObject> droneCollection;
    // The visitor kinds that can come through the gates; the passenger ship is the last.
    std::vector<platform::Template<Ship>> shipTemplateList;
    platform::Template<TradeTransaction> transactionTemplate;
    platform::Template<ShipIcon> shipIconTemplate;
    platform::Template<Ship> miningDroneTemplate;
    platform::Template<Ship> workerDroneTemplate;
    platform::Template<Ship> combatDroneTemplate;
    platform::Template<Ship> sentryTemplate;
    // The drone control module's layout: its dock and look-at points.
    platform::Ref<DroneControl> droneControlModule;
    float shipSpawnTimer = 45;
    // The next free dock.
    int nextDronePos = 0;

    // Where a new sentry is placed, from the station.
    static constexpr platform::Vector3 kSentryOffset{0, 0, 40};
    // The fleet lowers every dock and look-at point of the layout by this much.
    static constexpr float kDockDrop = 15.5f;

    // Rebuilds the drones of a saved ship list, or, with none or an empty one, gives the station its
    // starting fleet (a worker, a mining and a combat drone). Then loads the component catalogues.
    // A damaged list is repaired in place: records of kinds that are not drones are dropped, every
    // record's shipIndex becomes its position (and nextShipId the count), durability is held to 0..1
    // (not a number: 1), a position that is missing or not a number becomes the drone's dock, and an
    // expedition no running expedition has is cleared with the drone's assignment.
    void LoadShips(std::vector<ShipData>* list);

    // A bought drone at the next free dock; also recorded in the station's ship list.
    Ship* CreateWorkerDrone();
    Ship* CreateMiningDrone();
    Ship* CreateCombatDrone();
    // A new sentry ahead of the station; returns its record.
    ShipData CreateSentry();

    // The kind-wide record of a drone kind (worker, mining, combat, sentry), or null for other kinds
    // and while no save is loaded.
    static ShipData* GetShipData(ShipType kind);
    static bool GetShipData(ShipType kind, ShipData*& data);
    // The same, made as a new game has it (level 0, locked) when the save lacks it; null for kinds
    // without a record and while no save is loaded.
    static ShipData* AddShipData(ShipType kind);
    // The level of the kind's last component of that type; 0 without one.
    static int GetShipComponentLevel(ShipType kind, ShipComponentType componentType);
    // A locked component is unlocked (its level stays); an unlocked one takes `level`.
    static void UpdateComponentLevel(ShipType kind, ShipComponentType componentType, int level);
    static void UpdateShipLevel(ShipType kind);

    // Merges the worker, mining and combat catalogues into the kind records.
    static void LoadShipComponents();
    static void LoadWorkerDroneComponents();
    static void LoadMiningDroneComponents();
    static void LoadCombatDroneComponents();

    // The first idle worker drone (no targetPos, not away on an expedition) under the drone collection,
    // or null.
    WorkerDrone* GetNextWorkerDrone() const;
    // The drone control module's level divided by 5, rounded down; 0 without the module.
    static int GetDroneArmCount();
    // The look-at point and the dock of dock number `index`, lowered by kDockDrop. A dock the layout
    // does not have yields the drone collection's own position for both.
    std::pair<platform::Vector3, platform::Vector3> GetShipOrigin(int index) const;

    // --- Visitors ---------------------------------------------------------------------------------
    // Brings a visitor through a random gate; none without a gate. Passenger ships come only to a
    // station with a habitation module.
    void SpawnShip();
    // The visitor's icon on the map, at its x and z.
    ShipIcon* AddShipIcon(Ship* ship, int id);
    // A new entry in the trade list, showing the list if it was empty. Null without a trade list.
    TradeTransaction* CreateTradeTransaction();
    static ShipIcon* GetShipIconById(int id);

    // Live drones that use a dock (worker, mining and combat drones), in ship list order.
    static std::vector<Ship*> OwnedDrones();

    void Awake() override;
    void OnDestroy() override;
    // The visitor spawn timer.
    void Update() override;
    void Describe(Fields& out) const override;

    // Forgets the shared lists and counters, as at the start of a run.
    static void ResetShared();

private:
    Ship* CreateDrone(const platform::Template<Ship>& tpl, ShipType kind);
    platform::GameObject* Collection() const;
};

}  // namespace com::Kelmora::Farholm::Scripts::Ships
