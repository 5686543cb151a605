#pragma once

#include "persistence/records/ShipData.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform::ui {
class Button;
class Image;
class Text;
}  // namespace platform::ui

namespace com::Kelmora::Farholm::Scripts::Incidents {

// One row of the sentry list: the sentry's structure and weapon, and, while the row is selected, its
// move and weapon buttons.
class SentryItem : public platform::Component {
public:
    platform::Ref<platform::ui::Text> structureText;
    platform::Ref<platform::ui::Text> weaponTypeText;
    // The sentry's shipIndex.
    int index = 0;
    platform::Ref<platform::ui::Button> moveButton;
    platform::Ref<platform::ui::Button> weaponButton;
    platform::Ref<platform::GameObject> weaponSelectorPanel;
    platform::Ref<platform::ui::Image> selectedWeaponImage;
    bool isSelected = false;

    void InitSentryItem(const Ships::ShipData& data, int shipIndex);
    void ShowAsSelected(bool selected);
    void Click();
    // The move button: the sentry follows the next tap, or stops following it.
    void SetMovable();
    void ShowSelector();
    // i is a ShipWeaponType value; anything else is ignored.
    void SelectWeapon(int i);

    static const char* WeaponName(Ships::ShipWeaponType type);

    void Describe(Fields& out) const override;

private:
    void ShowWeapon(Ships::ShipWeaponType type);
};

}  // namespace com::Kelmora::Farholm::Scripts::Incidents
