/*
 * Runs the overhead view in which sentries are bought, listed and placed. Open switches to the
 * overhead camera and shows the panel; Close and ShowDroneUI switch back and end a placing under
 * way. Update refreshes the screen size, the edge icons and the build button, then lets Place turn
 * taps into positions. Placing needs two marks set beforehand: isMoving here, which a sentry row
 * sets through SentryUIManager, and isMovable on the sentry itself. MoveSentry changes the live
 * sentry and its saved record together, and Place flags the station's data once the tap ends.
 */
#include "incidents/SentryCamera.h"

#include <algorithm>
#include <cmath>

#include "fabrication/RequirementsPanelManager.h"
#include "incidents/JumpgateIcon.h"
#include "incidents/SentryItem.h"
#include "persistence/SaveSystem.h"
#include "persistence/records/SpaceStationData.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "ships/DroneUIManager.h"
#include "ships/Sentry.h"
#include "ships/ShipManager.h"
#include "station/SpaceStation.h"
#include "ui/AudioManager.h"
#include "ui/MainUIManager.h"
#include "ui/TouchController.h"

namespace com::Kelmora::Farholm::Scripts::Incidents {

using platform::Vector2;
using platform::Vector3;

namespace {
// Calls SetActive only on a real change, so PlaceIcons can ask for the same state every frame at
// no cost.
void Show(const platform::Ref<platform::GameObject>& o, bool shown) {
    if (platform::GameObject* g = o.get(); g && g->activeSelf() != shown) g->SetActive(shown);
}
void Enable(const platform::Ref<platform::Camera>& c, bool on) {
    if (platform::Camera* cam = c.get()) cam->SetEnabled(on);
}
// The icon must not be null. Without a RectTransform only its depth is written.
void PlaceIcon(platform::GameObject* icon, Vector2 p) {
    if (auto* rect = icon->GetComponent<platform::ui::RectTransform>()) rect->anchoredPosition = p;
    icon->transform.localPosition.z = -1;
}
}  // namespace

// --- Opening and closing -------------------------------------------------------------------------------

void SentryCamera::Open() {
    // Icons are made once: jumpgatesLoaded stays false until a call finds at least one gate, and
    // from then on reopening the view adds no second set.
    if (!jumpgatesLoaded && gatePositions && jumpgateIconTemplate) {
        const std::vector<Vector3> gates = gatePositions();
        for (int k = 0; k < static_cast<int>(gates.size()); ++k) {
            JumpgateIcon* icon = platform::Instantiate(jumpgateIconTemplate, jumpgateCollection.get());
            if (!icon) continue;
            icon->index = k;
            if (auto* button = icon->gameObject()->GetComponent<platform::ui::Button>()) {
                // The listener can outlive this call, so it holds a Ref that it tests on each
                // click, and its own copy of k rather than the loop variable.
                const platform::Ref<SentryCamera> self = this;
                button->onClick.AddListener([self, k] {
                    if (self) self->JumpgateClick(k);
                });
            }
            jumpgateIcons.emplace_back(icon);
        }
        // Gates that are not there yet get their icons at a later opening.
        jumpgatesLoaded = !gates.empty();
    }
    UseOverhead(true);
    if (UIs::MainUIManager* hub = UIs::MainUIManager::instance) hub->ShowMainUI(false);
    Show(sentryPanel, true);
}

// The two cameras are switched as a pair, so one call leaves exactly one of them enabled when both
// are set.
void SentryCamera::UseOverhead(bool overhead) {
    Enable(mainCamera, !overhead);
    Enable(overheadCamera, overhead);
}

void SentryCamera::Close() {
    UseOverhead(false);
    if (UIs::MainUIManager* hub = UIs::MainUIManager::instance) hub->ShowMainUI(true);
    Show(sentryPanel, false);
    UnsetMoving();
}

// Unlike Close, this does not bring the main UI back; the drone panel takes the view's place.
void SentryCamera::ShowDroneUI() {
    UseOverhead(false);
    if (AudioManager* audio = AudioManager::instance) audio->Play("Select");
    Show(sentryPanel, false);
    UnsetMoving();
    if (UIs::DroneUIManager* drones = UIs::DroneUIManager::instance) Show(drones->dronePanel, true);
}

void SentryCamera::Back() {
    if (isMoving) {
        UnsetMoving();
        return;
    }
    ShowDroneUI();
}

// --- Building and rows ---------------------------------------------------------------------------------

void SentryCamera::BuildSentry() {
    UIs::RequirementsPanelManager* price = requirements.get();
    Ships::ShipManager* fleet = Ships::ShipManager::instance;
    // The button is disabled while the price cannot be paid; a press that races it still pays nothing.
    if (!price || !fleet) return;
    // The panel is asked afresh, since its last answer may be older than the latest change in
    // resources. Payment comes before CreateSentry, and the fleet was checked above, so nothing is
    // paid when there is no fleet to build in.
    price->UpdateRequirements();
    if (!price->isUpgradable) return;
    price->DecrementResources();
    const Ships::ShipData record = fleet->CreateSentry();
    AddSentryItem(record);
    MarkChanged();
}

void SentryCamera::AddSentryItem(const Ships::ShipData& data) {
    if (!sentryItemTemplate) return;
    if (SentryItem* row = platform::Instantiate(sentryItemTemplate, sentryList.get()))
        row->InitSentryItem(data, data.shipIndex);
}

// Selects the row whose index matches and deselects the others, which keeps at most one sentry's
// row selected. An index that no row carries clears the whole selection.
void SentryCamera::UnsetSelected(int index) {
    platform::GameObject* list = sentryList.get();
    if (!list) return;
    for (const auto& child : list->children())
        if (auto* row = child->GetComponent<SentryItem>()) row->ShowAsSelected(row->index == index);
}

// --- Camera targets and edge icons ---------------------------------------------------------------------

Vector3 SentryCamera::StationPosition() const {
    return SpaceStation::instance ? SpaceStation::instance->transform()->position() : platform::vec3::zero;
}

void SentryCamera::StationClick() {
    // Zero also hides the station's edge icon, because PlaceIcons shows it only for a focus above
    // zero.
    focusObject = 0;
    if (platform::Camera* cam = overheadCamera.get())
        cam->transform()->SetPosition(StationPosition() + Vector3{0, zoom, 0});
}

void SentryCamera::JumpgateClick(int index) {
    const std::vector<Vector3> gates = gatePositions ? gatePositions() : std::vector<Vector3>{};
    // The list is read anew on each click and may be shorter than when the icon was made. An index
    // outside it leaves both camera and focus as they were.
    if (index < 0 || index >= static_cast<int>(gates.size())) return;
    if (platform::Camera* cam = overheadCamera.get())
        cam->transform()->SetPosition(gates[static_cast<size_t>(index)] + Vector3{0, zoom, 0});
    // Shifted by one because 0 means the station: gate 0 gives 1, gate 2 gives 3. PlaceIcons
    // compares with the same shift.
    focusObject = index + 1;
}

// Works on the ground plane, with world x and z becoming icon x and y. The offset is scaled until
// its larger side reaches the border, then each axis moves 24 towards the centre. For an offset of
// (600, 300), m is 600, p is (300, 150) and the icon stands at (276, 126). A target straight below
// the camera skips the division by zero and gives (24, 24).
Vector2 SentryCamera::EdgeIconPosition(Vector3 camera, Vector3 target) {
    Vector2 d{target.x - camera.x, target.z - camera.z};
    // A NaN or infinite offset would otherwise pass through the scaling into the icon's position.
    if (!std::isfinite(d.x) || !std::isfinite(d.y)) d = {0, 0};
    const float m = std::max(std::abs(d.x), std::abs(d.y));
    const Vector2 p = m > 0 ? d * (kIconBorder / m) : Vector2{0, 0};
    return {p.x > 0 ? p.x - kIconInset : p.x + kIconInset, p.y > 0 ? p.y - kIconInset : p.y + kIconInset};
}

void SentryCamera::PlaceIcons() {
    const platform::Camera* cam = overheadCamera.get();
    if (!cam) return;
    const Vector3 c = cam->transform()->position();
    if (platform::GameObject* icon = spacestationIcon.get()) {
        Show(spacestationIcon, focusObject > 0);
        PlaceIcon(icon, EdgeIconPosition(c, StationPosition()));
    }
    // With no icons to place, the gate positions need not be fetched this frame.
    if (jumpgateIcons.empty()) return;
    const std::vector<Vector3> gates = gatePositions ? gatePositions() : std::vector<Vector3>{};
    for (const auto& ref : jumpgateIcons) {
        JumpgateIcon* icon = ref.get();
        if (!icon) continue;
        // An icon whose gate is no longer in the list is hidden and not moved, which also keeps
        // the lookup below inside the vector.
        const bool known = icon->index >= 0 && icon->index < static_cast<int>(gates.size());
        Show(platform::Ref<platform::GameObject>(icon->gameObject()), known && focusObject != icon->index + 1);
        if (known) PlaceIcon(icon->gameObject(), EdgeIconPosition(c, gates[static_cast<size_t>(icon->index)]));
    }
}

// --- Placing -------------------------------------------------------------------------------------------

void SentryCamera::Place() {
    const TouchController* touch = touchcontroller.get();
    const platform::Camera* cam = overheadCamera.get();
    if (!isMoving || !touch || !cam) return;
    // Used as a screen point in pixels: the raycast takes it as it is, and the placing below
    // measures it from the middle of the screen.
    const Vector2 pointer = touch->swipeDelta2;
    // A tap on the view's own buttons and lists is theirs, not a place in space.
    const bool overWidget = platform::ui::EventSystem::RaycastTop(pointer) != nullptr;
    // The sentry is moved again on each frame the tap lasts, and the first frame without the tap
    // ends the placing. A tap that only ever touched a widget leaves touched false, so its release
    // does not end anything.
    if (touch->tap && !touch->isDragging && !overWidget) {
        touched = true;
        const Vector3 c = cam->transform()->position();
        const float f = PlacementFactor();
        // With a 1920 by 1080 screen, a factor of 0.43 and the pointer at (1160, 540), the point
        // lies 200 * 0.43 = 86 units along x from the camera and level with it in z. The height is
        // zoom below the camera, matching the height StationClick and JumpgateClick give it.
        MoveSentry(Vector3{c.x + f * (pointer.x - screenWidth / 2), c.y - zoom, c.z + f * (pointer.y - screenHeight / 2)});
    } else if (!touch->tap && touched) {
        touched = false;
        UnsetMoving();
        MarkChanged();
    }
}

float SentryCamera::PlacementFactor() const {
    const platform::Camera* cam = overheadCamera.get();
    // The height is zero until Update has read it from a camera, and dividing by it would give no
    // usable factor.
    if (!cam || screenHeight <= 0) return kPlacementFactor;
    // What one pixel spans on the ground zoom below the camera, so the sentry lands under the finger
    // on every screen.
    const float halfHeight = cam->orthographic ? cam->orthographicSize
                                               : zoom * std::tan(glm::radians(cam->fieldOfView) / 2);
    // A perspective camera with a 60 degree opening and zoom 400 has a half height of about 231,
    // so on 1080 pixels the factor is about 0.43. An orthographic size of 200 on 1000 pixels gives
    // 0.4.
    return 2 * halfHeight / screenHeight;
}

// Moves every sentry marked movable to the one point. WithinPlayArea is given the position
// relative to the station, and its result is added back to the station's position.
void SentryCamera::MoveSentry(Vector3 position) {
    const Vector3 station = StationPosition();
    const Vector3 home = Ships::Sentry::WithinPlayArea(position - station);
    for (const auto& ref : Ships::ShipManager::shipList) {
        auto* sentry = dynamic_cast<Ships::Sentry*>(ref.get());
        if (!sentry || !sentry->isMovable) continue;
        const platform::GameObject* parent = sentry->gameObject()->parent();
        // homePos is relative to the sentry's parent, or to the station when it has none. With the
        // station at x 100, the parent at 90 and home at 50, the sentry stands at 150 and its
        // homePos is 60.
        const Vector3 origin = parent ? parent->transform.position() : station;
        sentry->transform()->SetPosition(station + home);
        sentry->homePos = station + home - origin;
        if (Ships::ShipData* record = FindRecord(sentry->shipIndex))
            record->homePos = std::vector<float>{sentry->homePos.x, sentry->homePos.y, sentry->homePos.z};
    }
}

// Clears the mark on all sentries, not just the one last moved, so a later placing cannot carry
// along a sentry left movable.
void SentryCamera::UnsetMoving() {
    isMoving = false;
    touched = false;
    for (const auto& ref : Ships::ShipManager::shipList)
        if (auto* sentry = dynamic_cast<Ships::Sentry*>(ref.get())) sentry->SetMovable(false);
}

// --- Lookups -------------------------------------------------------------------------------------------

Ships::Sentry* SentryCamera::FindSentry(int index) {
    // The fleet list holds other ships too; the cast yields null for those and for empty
    // references, and both are passed over.
    for (const auto& ref : Ships::ShipManager::shipList)
        if (auto* sentry = dynamic_cast<Ships::Sentry*>(ref.get()); sentry && sentry->shipIndex == index)
            return sentry;
    return nullptr;
}

// The pointer leads into the station's own list, so a write through it changes the saved record in
// place. Null means no save data, no station, no ship list or no match, and callers must test for
// it.
Ships::ShipData* SentryCamera::FindRecord(int index) {
    SpaceStationData* station = SaveSystem::data ? SaveSystem::GetSelectedSpaceStationData() : nullptr;
    if (!station || !station->shipList) return nullptr;
    for (Ships::ShipData& record : *station->shipList)
        if (record.shipIndex == index) return &record;
    return nullptr;
}

void SentryCamera::MarkChanged() {
    if (SpaceStation* station = SpaceStation::instance) station->dataChanged = true;
}

// --- Frames --------------------------------------------------------------------------------------------

void SentryCamera::Start() {
    // BuildSentry names no amounts itself: it checks and pays whatever price was handed to the
    // panel here.
    if (UIs::RequirementsPanelManager* price = requirements.get())
        price->InitPanel(kMineralPrice, kGasPrice, 0, kRadioactivePrice, 0, 0, 0, 0);
}

void SentryCamera::Update() {
    // The window can turn or be resized while the view is open, so its size is read every frame.
    if (const platform::Camera* cam = overheadCamera.get()) {
        // Read before Place runs, since both the middle of the screen and the placement factor
        // depend on these.
        screenWidth = static_cast<float>(cam->pixelWidth());
        screenHeight = static_cast<float>(cam->pixelHeight());
    }
    PlaceIcons();
    if (platform::ui::Button* build = buildButton.get()) {
        // The cost list updates after this view in the frame; asking it now keeps the button in step.
        UIs::RequirementsPanelManager* price = requirements.get();
        if (price) price->UpdateRequirements();
        // Without a panel there is no price to check, so the button stays disabled.
        build->interactable = price && price->isUpgradable;
    }
    Place();
}

void SentryCamera::Describe(Fields& out) const {
    out.emplace_back("focusObject", std::to_string(focusObject));
    out.emplace_back("isMoving", isMoving ? "true" : "false");
}

}  // namespace com::Kelmora::Farholm::Scripts::Incidents
