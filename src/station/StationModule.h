#pragma once

#include <optional>

#include "persistence/records/GlobalEnums.h"
#include "platform/core/CachedComponent.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/PoseWatch.h"
#include "platform/core/Ref.h"
#include "platform/ui/Color.h"

namespace platform {
class Camera;
class ParticleSystem;
}
namespace platform::ui {
class Image;
class Text;
}

namespace com::Kelmora::Farholm::Scripts {

struct StationModuleData;
namespace Ships {
class WorkerDrone;
}

// The scene object of one module: its name, the floating integrity panel with the repair request, and
// the damage smoke. The kinds with behaviour of their own derive from it; the record is the truth for
// level and integrity, looked up by moduleType.
class StationModule : public platform::Component {
public:
    // 100 when the object is placed; the record's value is the one in force.
    float structuralIntegrity = 100;
    platform::Ref<platform::GameObject> bottomConnection;
    platform::Ref<platform::GameObject> damagePanel;
    platform::Ref<platform::GameObject> damageConfirmPanel;
    int level = 0;
    platform::Ref<platform::GameObject> lookAt;
    StationModuleTypes moduleType = StationModuleTypes::CommandCenter;
    platform::Ref<platform::ParticleSystem> damageSmokeParticles;
    platform::Ref<platform::ui::Text> damageText;
    platform::Ref<platform::ui::Text> moduleName;

    // Redraws the models for a new module level; the base has none.
    virtual void LevelUp() {}
    virtual void ClickDamage();
    virtual void ConfirmRepair();
    virtual void CancelRepair();

    void InitModule();
    void DisplayDamagePanel();
    void CheckDamage();
    void StartDamageSmokeParticles();
    void StopDamageSmokeParticles();
    void Remove();

    // This module's record, or null while the station has none of its kind.
    StationModuleData* ModuleData() const;
    // The name text, set to the kind's name in words.
    void SetNameText();

    // The first idle worker drone of the fleet; null when every one is busy or the scene has no fleet.
    static Ships::WorkerDrone* FreeWorkerDrone();

    void Describe(Fields& out) const override;

protected:
    // Shows one model and hides the other, tolerating models the scene did not supply.
    static void SetShown(const platform::Ref<platform::GameObject>& model, bool shown);

private:
    // The panel's own colour, so a repaired module loses the red tint again.
    std::optional<platform::ui::Color> panelColor_;
    platform::CachedComponent<platform::ui::Image> panelImage_;
    float loggedIntegrity_ = -1;
    float shownIntegrity_ = -1;  // the figure on the damage panel, formatted again only when it moves
    // Where the damage panel was last put, and where its holder stood then: it is put there again only
    // when the module or the camera moves, or the holder moves or turns under it (the habitation ring
    // turns all the time), so the marker's own fit between the bars is not undone every frame.
    struct PanelPlace {
        platform::Vector3 at;
        platform::Vector3 holderPosition;
        platform::Quaternion holderRotation;
        bool operator==(const PanelPlace&) const = default;
    };
    std::optional<PanelPlace> panelAt_;
    // What that place was worked out from: the camera and its settings, and the poses of the point
    // looked at, the camera and the holder. While none of them moves the place stays the same, and
    // looking at them is much cheaper than projecting again.
    struct View {
        const platform::Camera* camera;
        const platform::Transform* holder;
        float fieldOfView, nearClipPlane, farClipPlane;
        bool orthographic;
        float orthographicSize;
        int pixelWidth, pixelHeight;
        bool operator==(const View&) const = default;
    };
    std::optional<View> view_;
    platform::PoseWatch targetWatch_, cameraWatch_, holderWatch_;
    bool MayHaveMoved(const platform::Camera& camera, const platform::Transform& target,
                      const platform::Transform* holder);
};

}  // namespace com::Kelmora::Farholm::Scripts
