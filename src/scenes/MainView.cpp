#include "platform/core/GameObject.h"
#include "scenes/MainViewContext.h"
#include "scenes/Scenes.h"
#include "scenes/audio/AudioBuilder.h"
#include "scenes/fabrication/FabricationBuilder.h"
#include "scenes/ships/ShipsBuilder.h"
#include "scenes/station/StationBuilder.h"

namespace scenes {

void BuildMainView(platform::Scene&) {
    MainViewContext ctx;
    ctx.world = platform::GameObject::Create("World");
    ctx.canvas = platform::GameObject::Create("Canvas");
    // Each subsystem adds its part of the scene here, services before the panels that use them.
    BuildAudio(ctx);
    BuildFabrication(ctx);
    BuildStation(ctx);
    BuildShips(ctx);
    BuildModuleUpgradePanel(ctx);
}

}  // namespace scenes
