/*
 * Shows one sentry as a list row and passes the player's choices on to it. SentryCamera makes the
 * row and calls InitSentryItem, which ties it to a sentry by index; later actions look up the live
 * sentry and its record by that index instead of keeping pointers. Selection and moving go through
 * SentryUIManager to the camera view, which tells the rows which of them is selected and does the
 * placing.
 */
#include "incidents/SentryItem.h"

#include <fmt/format.h>

#include <cmath>

#include "incidents/SentryCamera.h"
#include "incidents/SentryUIManager.h"
#include "platform/io/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ships/Sentry.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::Incidents {

using Ships::ShipWeaponType;

namespace {
void Show(const platform::Ref<platform::GameObject>& o, bool shown) {
    if (platform::GameObject* g = o.get()) g->SetActive(shown);
}
// Takes component references and switches the game object they sit on. For a Ref to a GameObject
// both overloads fit, and the language prefers the plain function above.
template <typename T>
void Show(const platform::Ref<T>& c, bool shown) {
    if (T* t = c.get()) t->gameObject()->SetActive(shown);
}
// Treats MissilePods as the highest value, so a weapon type numbered above it is turned away until
// this bound is moved.
bool IsWeapon(int v) { return v >= 0 && v <= static_cast<int>(ShipWeaponType::MissilePods); }
}  // namespace

// The result serves both as part of the icon's path, such as Icons/BeamsIcon, and as the
// localisation key, so changing a string affects both. Unlisted values fall through to Autocannon.
const char* SentryItem::WeaponName(ShipWeaponType type) {
    switch (type) {
        case ShipWeaponType::Beams:
            return "Beams";
        case ShipWeaponType::MissilePods:
            return "MissilePods";
        case ShipWeaponType::Autocannon:
            break;
    }
    return "Autocannon";
}

void SentryItem::InitSentryItem(const Ships::ShipData& data, int shipIndex) {
    index = shipIndex;
    ShowAsSelected(false);
    Show(weaponSelectorPanel, false);
    if (platform::ui::Text* t = structureText.get()) {
        // Durability is a fraction here: 0.873 is shown as 87%. A NaN or infinite value is shown
        // as 100%.
        const float d = std::isfinite(data.durability) ? data.durability : 1.0f;
        t->text = Localizations::LocalizationSystem::Format("Sentry {0}", std::to_string(shipIndex)) + fmt::format("  {:.0f}%", d * 100);
    }
    ShowWeapon(Ships::Sentry::KnownWeapon(data.weapon0Type));
}

void SentryItem::ShowWeapon(ShipWeaponType type) {
    if (platform::ui::Image* image = selectedWeaponImage.get())
        image->sprite = platform::Resources::LoadSprite(fmt::format("Icons/{0}Icon", WeaponName(type)));
    if (platform::ui::Text* t = weaponTypeText.get()) t->text = Localizations::LocalizationSystem::GetLocalisedValue(WeaponName(type));
}

void SentryItem::ShowAsSelected(bool selected) {
    isSelected = selected;
    Show(moveButton, selected);
    Show(weaponButton, selected);
    // Selecting a row does not open the selector, but deselecting must close it, or it would stay
    // open without its weapon button.
    if (!selected) Show(weaponSelectorPanel, false);
}

void SentryItem::Click() {
    // The manager's route comes back to this row's ShowAsSelected and deselects the others on the
    // way. Without a manager only this row changes.
    if (SentryUIManager* ui = SentryUIManager::instance) ui->UnsetSelected(index);
    else ShowAsSelected(true);
}

void SentryItem::SetMovable() {
    Ships::Sentry* sentry = SentryCamera::FindSentry(index);
    if (!sentry) return;
    sentry->SetMovable(!sentry->isMovable);
    // Runs after the toggle and passes on the sentry's resulting state, because the view places
    // nothing while its own isMoving is false.
    if (SentryUIManager* ui = SentryUIManager::instance) ui->SetMoving(sentry->isMovable);
}

void SentryItem::ShowSelector() { Show(weaponSelectorPanel, true); }

void SentryItem::SelectWeapon(int i) {
    // Must come before the cast, as the value is also written to the record as a plain int.
    if (!IsWeapon(i)) return;
    const auto type = static_cast<ShipWeaponType>(i);
    if (Ships::Sentry* sentry = SentryCamera::FindSentry(index)) sentry->weapon0Type = type;
    // The choice is kept in the sentry's record too, so it survives the next start of the station.
    if (Ships::ShipData* record = SentryCamera::FindRecord(index)) {
        record->weapon0Type = i;
        SentryCamera::MarkChanged();
    }
    Show(weaponSelectorPanel, false);
    ShowWeapon(type);
}

void SentryItem::Describe(Fields& out) const {
    out.emplace_back("index", std::to_string(index));
    out.emplace_back("isSelected", isSelected ? "true" : "false");
}

}  // namespace com::Kelmora::Farholm::Scripts::Incidents
