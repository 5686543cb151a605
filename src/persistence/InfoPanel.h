#pragma once

#include <string>
#include <vector>

#include "persistence/InfoItem.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform::ui {
class Text;
}  // namespace platform::ui

namespace com::Kelmora::Farholm::Scripts::UIs {

// The help pop-up. Every panel's help button asks for the text of that panel's fixed number.
class InfoPanel : public platform::Component {
public:
    static inline InfoPanel* instance = nullptr;

    platform::Ref<platform::ui::Text> title;
    platform::Ref<platform::ui::Text> content;
    platform::Ref<platform::GameObject> panel;
    std::vector<InfoItem> items;
    std::string path = "Data/infotext";

    void Awake() override;
    void OnDestroy() override;

    // Reads the help texts afresh. A record that cannot be read ends the reading; those before it stay.
    void LoadItems();
    // Shows the first text with that number; an unknown number changes nothing.
    void ShowInfo(int index);
    void Close();
};

}  // namespace com::Kelmora::Farholm::Scripts::UIs
