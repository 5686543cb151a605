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

// The number each panel's help button passes to ShowInfo; the help table holds one text per number.
namespace InfoIndex {
inline constexpr int MainView = 0;
inline constexpr int Fabrication = 1;
inline constexpr int Storage = 2;
inline constexpr int StationModules = 3;
inline constexpr int Drones = 4;
inline constexpr int DroneUpgrades = 5;
inline constexpr int Research = 6;
inline constexpr int Perks = 7;
inline constexpr int Map = 8;
inline constexpr int Personnel = 9;
inline constexpr int Expeditions = 10;
inline constexpr int Trade = 11;
inline constexpr int SentryDefence = 12;
inline constexpr int Alerts = 13;
inline constexpr int DailyRewards = 14;
inline constexpr int Mail = 15;
inline constexpr int RecentActivity = 16;
inline constexpr int Settings = 17;
inline constexpr int Count = 18;
}  // namespace InfoIndex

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
