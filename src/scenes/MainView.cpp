/*
 * Assembles the main scene: it makes the world and canvas roots, then passes one context through a
 * fixed sequence of builders. Only those two roots are filled in here; the hub and the bar of
 * buttons start null, so a builder that reads them has to run after the one that sets them.
 */
#include "platform/core/GameObject.h"
#include "scenes/EnvironmentBuilder.h"
#include "scenes/MainViewContext.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"
#include "scenes/audio/AudioBuilder.h"
#include "scenes/defence/SentryViewBuilder.h"
#include "scenes/drones/DronesBuilder.h"
#include "scenes/expeditions/ExpeditionsBuilder.h"
#include "scenes/fabrication/FabricationBuilder.h"
#include "scenes/incidents/IncidentsBuilder.h"
#include "scenes/map/MapBuilder.h"
#include "scenes/research/PerkBuilder.h"
#include "scenes/research/ResearchBuilder.h"
#include "scenes/ships/DronePanelBuilder.h"
#include "scenes/ships/ShipsBuilder.h"
#include "scenes/station/ModulePanelsBuilder.h"
#include "scenes/station/StationBuilder.h"
#include "scenes/traffic/TrafficBuilder.h"
#include "scenes/tutorials/TutorialsBuilder.h"
#include "scenes/ui/HubPanelsBuilder.h"
#include "scenes/ui/OverlayBuilder.h"

namespace scenes {

void BuildMainView(platform::Scene&) {
    // The context ends with this call, so a callback kept by the scene must not hold a reference
    // to it. BuildEnvironment's click-through test looks the hub up when it is asked instead.
    MainViewContext ctx;
    ctx.world = platform::GameObject::Create("World");
    ctx.canvas = kit::MakeCanvas("Canvas");
    // Each subsystem adds its part of the scene here, services before the panels that use them.
    BuildEnvironment(ctx);
    BuildMainOverlay(ctx);
    BuildStationPanel(ctx);
    BuildErrorDialog(ctx);
    BuildAudio(ctx);
    BuildFabrication(ctx);
    BuildStation(ctx);
    BuildShips(ctx);
    BuildTraffic(ctx);
    BuildAsteroidBelt(ctx);
    BuildModuleUpgradePanel(ctx);
    BuildDronePanel(ctx);
    BuildSentryView(ctx);
    BuildModulePanels(ctx);
    BuildIncidents(ctx);
    BuildExpeditions(ctx);
    BuildResearch(ctx);
    BuildPerks(ctx);
    BuildMap(ctx);
    BuildPauseMenu(ctx);
    // Last: the first-time overlays lie over the panels built above.
    BuildTutorials(ctx);
}

}  // namespace scenes
