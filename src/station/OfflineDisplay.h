#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform::ui {
class Text;
}

namespace com::Kelmora::Farholm::Scripts {

// The report of what the station gathered while the game was closed.
class OfflineDisplay : public platform::Component {
public:
    static inline OfflineDisplay* instance = nullptr;

    platform::Ref<platform::ui::Text> mineralText, gasText, organicText;
    platform::Ref<platform::ui::Text> timeText;
    bool toDisplay = false;
    platform::Ref<platform::GameObject> displayPanel;

    // Fills and shows the report; with nothing gained it stays hidden.
    void InitOfflineDisplay(int mineral, int gas, int organic, double time);
    // "Minutes: 45m 0s (Max. 60m)"
    static std::string FormatOfflineMinutes(double minutes);
    // The report's close button.
    void Close();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace com::Kelmora::Farholm::Scripts
