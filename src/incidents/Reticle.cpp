/*
 * Shows the state of one targeted station module on a panel. SetTarget and ClearTarget change the
 * target and the panel's visibility together; Update then reads that module's record each frame
 * and refreshes the texts, the colours and the repair button. With no target, station or record,
 * Update leaves the widgets as they were.
 */
#include "incidents/Reticle.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "persistence/Extensions.h"
#include "persistence/NumberDisplayer.h"
#include "persistence/records/StationModuleData.h"
#include "platform/io/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "station/ModuleTypeNames.h"
#include "station/SpaceStation.h"
#include "station/StationModule.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::Incidents {

namespace {
void Show(const platform::Ref<platform::GameObject>& o, bool shown) {
    // SetActive is called only on a real change of state.
    if (platform::GameObject* g = o.get(); g && g->activeSelf() != shown) g->SetActive(shown);
}
}  // namespace

void Reticle::SetTarget(StationModule* mod) {
    module = mod;
    target = mod ? mod->gameObject() : nullptr;
    Show(reticlePanel, mod != nullptr);
}

void Reticle::ClearTarget() {
    module = nullptr;
    target = nullptr;
    Show(reticlePanel, false);
}

void Reticle::RepairModule() { platform::Debug::Log("Repair module"); }

void Reticle::Start() {
    if (platform::ui::Button* b = repairButton.get()) b->gameObject()->SetActive(true);
    // A target set before Start keeps its panel.
    if (!module) ClearTarget();
}

void Reticle::Update() {
    const StationModule* mod = module.get();
    const SpaceStation* station = SpaceStation::instance;
    if (!mod || !station) return;
    const StationModuleData* data = station->GetModuleData(mod->moduleType);
    if (!data) return;
    // NaN or infinity counts as 0, so it reads as a fully damaged module and never reaches the
    // text or the opacity below.
    const float integrity = std::isfinite(data->structuralIntegrity) ? data->structuralIntegrity : 0.0f;
    if (platform::ui::Text* t = integrityText.get()) {
        NumberDisplayer number;
        number.number = integrity;
        t->text = number.Display() + "%";
        // 29.9 shows in red, 30 to just under 60 in yellow, 60 and up in white.
        t->color = integrity < 30   ? platform::ui::Color::FromBytes(255, 117, 117)
                   : integrity < 60 ? platform::ui::Color::FromBytes(255, 230, 118)
                                    : platform::ui::Color::white();
    }
    if (platform::ui::Text* t = moduleName.get()) t->text = Localizations::LocalizationSystem::GetLocalisedPadded(Extensions::Expand(ModuleTypeName(mod->moduleType)));
    if (platform::ui::Text* t = statusText.get()) t->text = data->upgradeCompleteTime ? Localizations::LocalizationSystem::GetLocalisedValue("Upgrading") : "";
    // The worse the damage, the stronger the red: integrity 40 gives an opacity of 0.6. The clamp
    // keeps an integrity above 100 or below 0 within the valid range.
    if (platform::ui::Image* image = statusImage.get())
        image->color = platform::ui::Color::red().WithAlpha(std::clamp((100 - integrity) / 100, 0.0f, 1.0f));
    if (platform::ui::Button* b = repairButton.get()) {
        const bool damaged = integrity < 100;
        if (b->gameObject()->activeSelf() != damaged) b->gameObject()->SetActive(damaged);
    }
}

}  // namespace com::Kelmora::Farholm::Scripts::Incidents
