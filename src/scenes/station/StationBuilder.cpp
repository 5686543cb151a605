/*
 * Creates the station object with a child for its structure, then gives the station component one
 * module template per kind.
 */
#include "scenes/station/StationBuilder.h"

#include "platform/core/GameObject.h"
#include "station/SpaceStation.h"
#include "station/StationModule.h"

namespace scenes {

using com::Kelmora::Farholm::Scripts::SpaceStation;
using platform::GameObject;

void BuildStation(MainViewContext& ctx) {
    GameObject* root = GameObject::Create("Station", ctx.world);
    GameObject* structure = GameObject::Create("Structure", root);
    auto* station = root->AddComponent<SpaceStation>();
    station->structure = structure;
    // Drydock is included; a kind numbered after it gets no template until this bound moves.
    for (int kind = 0; kind <= static_cast<int>(StationModuleTypes::Drydock); ++kind)
        station->stationModules.push_back(ModuleTemplate(static_cast<StationModuleTypes>(kind)));
}

}  // namespace scenes
