#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/CachedComponent.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/PoseWatch.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"
#include "ui/MainUIManager.h"
#include "ui/RectInputs.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

// A station module's damage marker: the canvas that floats its integrity panel beside the module and
// asks whether to send a worker drone. The main overlay shows and hides it with itself, so it is
// never seen over a full-screen panel. It keeps the panel between the overlay's bars, and while any
// module's repair question is open the markers step aside, so the question is alone on the screen.
class ModuleDamagePanel : public platform::Component {
public:
    // The integrity panel the module places and shows, and its repair question.
    platform::Ref<platform::GameObject> damagePanel;
    platform::Ref<platform::GameObject> confirmPanel;

    void OnEnable() override;
    void OnDisable() override;
    // Runs after the module's own update (it sits below the module), which has placed the panel.
    void Update() override;

    void Show(bool show);

private:
    static bool AnyQuestionOpen();
    void KeepBetweenTheBars();

    // What the last fit was made from. While the module leaves the panel where the fit put it and
    // the room and the panel's size stay, the panel already stands where it belongs; when only the
    // room changes, the fit starts again from where the module put it.
    struct Fitted {
        platform::Vector3 placed;  // where the fit left the panel, in screen pixels
        platform::Vector3 raw;     // where the module had put it, in screen pixels
        int screenWidth = 0, screenHeight = 0;
        uint64_t hierarchy = 0;
        RectInputs panel;
        MainUIManager::AreaInputs area;
        bool operator==(const Fitted&) const = default;
    };
    std::optional<Fitted> fitted_;
    platform::CachedComponent<platform::ui::RectTransform> rect_;
    // The panel's world position as last read, and the poses it was read under.
    platform::PoseWatch placeWatch_;
    platform::Vector3 at_{0, 0, 0};
};

}  // namespace com::Kelmora::Farholm::Scripts::UIs
