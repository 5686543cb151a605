/*
 * Keeps the scene object of one module in step with its save record and passes the player's repair
 * request on to a worker drone. ModuleData looks the record up at each call, and without a record
 * the damage display and the smoke stay as they were. DisplayDamagePanel projects the module's
 * point to the screen only when MayHaveMoved reports a change. A repair runs from ClickDamage,
 * which opens the confirmation, to ConfirmRepair, which hands this object to the drone.
 */
#include "station/StationModule.h"

#include <fmt/format.h>

#include "persistence/records/StationModuleData.h"
#include "platform/core/Math.h"
#include "platform/io/Debug.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/util/Numbers.h"
#include "ships/ShipManager.h"
#include "ships/worker/WorkerDrone.h"
#include "station/ModuleTypeNames.h"
#include "station/SpaceStation.h"
#include "ui/AudioManager.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts {

namespace {

void Play(const char* sound) {
    if (AudioManager* audio = AudioManager::instance) audio->Play(sound);
}

constexpr platform::ui::Color kBadlyDamaged{1, 0, 0, 0.4f};

}  // namespace

void StationModule::SetShown(const platform::Ref<platform::GameObject>& model, bool shown) {
    if (platform::GameObject* o = model.get()) o->SetActive(shown);
}

StationModuleData* StationModule::ModuleData() const {
    SpaceStation* station = SpaceStation::instance;
    return station ? station->GetModuleData(moduleType) : nullptr;
}

void StationModule::SetNameText() {
    if (platform::ui::Text* text = moduleName.get()) text->text = Localizations::LocalizationSystem::GetLocalisedPadded(ModuleDisplayName(moduleType));
}

// Starts the object off looking undamaged; smoke and panel come back with the next CheckDamage and
// DisplayDamagePanel if the record calls for them.
void StationModule::InitModule() {
    SetNameText();
    StopDamageSmokeParticles();
    SetShown(damagePanel, false);
}

// The record's integrity picks the look: 100 hides the panel, 80 shows "80%" in the panel's own
// colour, and 59 shows it in red.
void StationModule::DisplayDamagePanel() {
    const StationModuleData* data = ModuleData();
    if (!data) return;
    const float integrity = data->structuralIntegrity;
    // Logged when it changes rather than every frame, so a damaged station does not flood the log.
    if (integrity < 100 && integrity != loggedIntegrity_) {
        platform::Debug::Log("Structure: " + platform::FormatGeneral(integrity));
        loggedIntegrity_ = integrity;
    }
    const bool shown = integrity < 100;
    // Set before the return below, so a module repaired to 100 loses its panel while the placing
    // and text work is skipped.
    SetShown(damagePanel, shown);
    if (!shown) return;

    platform::GameObject* panel = damagePanel.get();
    if (!panel) return;
    const platform::Camera* camera = platform::Camera::main();
    if (camera && lookAt && MayHaveMoved(*camera, lookAt->transform, panel->transform.parent())) {
        const platform::Vector3 screen = camera->WorldToScreenPoint(lookAt->transform.position());
        // The panel sits 200 pixels to the right of the projected point, and the depth is dropped
        // to 0.
        PanelPlace place{{screen.x + 200, screen.y, 0}, platform::vec3::zero, platform::kIdentity};
        if (const platform::Transform* holder = panel->transform.parent()) {
            place.holderPosition = holder->position();
            place.holderRotation = holder->rotation();
        }
        // The holder's pose is part of the comparison, because a holder that moves or turns
        // carries the panel with it even when the screen point is unchanged.
        if (panelAt_ != place) {
            panel->transform.SetPosition(place.at);
            panel->transform.SetRotation(platform::kIdentity);
            panelAt_ = place;
        }
    }
    if (platform::ui::Text* text = damageText.get(); text && integrity != shownIntegrity_) {
        text->text = platform::FormatN(integrity, 0) + "%";
        shownIntegrity_ = integrity;
    }
    if (auto* image = panelImage_.Of(panel)) {
        // The own colour is stored before the first tint; read any later, it could be the red
        // itself.
        if (!panelColor_) panelColor_ = image->color;
        image->color = integrity < 60 ? kBadlyDamaged : *panelColor_;
    }
}

bool StationModule::MayHaveMoved(const platform::Camera& camera, const platform::Transform& target,
                                 const platform::Transform* holder) {
    const View view{&camera,
                    holder,
                    camera.fieldOfView,
                    camera.nearClipPlane,
                    camera.farClipPlane,
                    camera.orthographic,
                    camera.orthographicSize,
                    camera.pixelWidth(),
                    camera.pixelHeight()};
    // Every watch looks each time, so each remembers the pose of this frame.
    bool moved = !panelAt_ || view != view_;
    // Unlike ||, |= calls the watch even when moved is already true. A skipped watch would keep an
    // old pose and report a movement again in a later frame.
    moved |= cameraWatch_.Moved(*camera.transform());
    moved |= holder && holderWatch_.Moved(*holder);
    // The point looked at and the holder hang from the same module, whose pose the holder's watch
    // has just looked at.
    moved |= targetWatch_.Moved(target, holder ? holder->parent() : nullptr);
    // Replaced only after the comparison above, which needs the view of the previous call.
    view_ = view;
    return moved;
}

// Shares the limit of 60 with the panel's red tint: 59.9 smokes, 60 does not. Repeated calls are
// fine, as both branches check whether the smoke is already playing.
void StationModule::CheckDamage() {
    if (!SpaceStation::instance) return;
    const StationModuleData* data = ModuleData();
    if (!data) return;
    if (data->structuralIntegrity < 60)
        StartDamageSmokeParticles();
    else
        StopDamageSmokeParticles();
}

void StationModule::StartDamageSmokeParticles() {
    platform::ParticleSystem* smoke = damageSmokeParticles.get();
    if (!smoke) return;
    smoke->gameObject()->SetActive(true);
    if (!smoke->isPlaying()) smoke->Play();
}

void StationModule::StopDamageSmokeParticles() {
    platform::ParticleSystem* smoke = damageSmokeParticles.get();
    if (!smoke) return;
    if (smoke->isPlaying()) smoke->Stop(true);
    smoke->gameObject()->SetActive(false);
}

// Only asks whether a drone is idle; none is reserved while the confirmation is open.
void StationModule::ClickDamage() {
    if (FreeWorkerDrone()) {
        SetShown(damageConfirmPanel, true);
        Play("Select");
    } else {
        Play("Error");
    }
}

void StationModule::ConfirmRepair() {
    // Looked up again, since the drone found by ClickDamage may have taken other work. With none
    // idle the confirmation stays open and nothing is started.
    Ships::WorkerDrone* drone = FreeWorkerDrone();
    if (!drone) return;
    Play("Select");
    SetShown(damageConfirmPanel, false);
    SetShown(damagePanel, false);
    drone->StartRepair(this);
}

Ships::WorkerDrone* StationModule::FreeWorkerDrone() {
    Ships::ShipManager* fleet = Ships::ShipManager::instance;
    return fleet ? fleet->GetNextWorkerDrone() : nullptr;
}

// Hides the panel only for the moment: the next DisplayDamagePanel shows it again while integrity
// is below 100.
void StationModule::CancelRepair() {
    Play("Close");
    SetShown(damageConfirmPanel, false);
    SetShown(damagePanel, false);
}

void StationModule::Remove() { platform::Destroy(gameObject()); }

// Level and integrity come from the record, not from the object's own fields, and are left out
// while there is no record.
void StationModule::Describe(Fields& out) const {
    out.emplace_back("moduleType", ModuleTypeName(moduleType));
    if (const StationModuleData* data = ModuleData()) {
        out.emplace_back("moduleLevel", std::to_string(data->moduleLevel));
        out.emplace_back("structuralIntegrity", platform::FormatGeneral(data->structuralIntegrity));
    }
}

}  // namespace com::Kelmora::Farholm::Scripts
