#pragma once

#include <cstdint>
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
// never seen over a full-screen panel. The markers keep their panels whole between the overlay's bars
// and stacked so that none covers another, and while any module's repair question is open they step
// aside, so the question is alone on the screen.
class ModuleDamagePanel : public platform::Component {
public:
    // The integrity panel the module places and shows, and its repair question.
    platform::Ref<platform::GameObject> damagePanel;
    platform::Ref<platform::GameObject> confirmPanel;

    void OnEnable() override;
    void OnDisable() override;
    // Runs after the module's own update (it sits below the module), which has placed the panel. The
    // last marker to run in a frame arranges them all, once every module has placed its own.
    void Update() override;

    void Show(bool show);

private:
    static bool AnyQuestionOpen();
    // Reads where the module put the panel this frame.
    void ReadPlace();
    static void ArrangeAll();
    // Puts the panel at `at`, `shape.x` units wide and scaled by `shape.y`.
    void PutAt(const platform::Vector3& at, platform::Vector2 shape);

    bool shown_ = false;
    // Where the module had put the panel, and where the arrangement left it, in screen pixels. While
    // the panel stands where it was left, the module has not moved it.
    platform::Vector3 raw_{0, 0, 0};
    platform::Vector3 placed_{0, 0, 0};
    bool arranged_ = false;
    float fullWidth_ = -1;  // the panel's width as built, in its own units
    // Its place in the stack as last arranged: kept while the modules' spots stay in that order.
    int rank_ = -1;
    platform::CachedComponent<platform::ui::RectTransform> rect_;
    // The panel's world position as last read, and the poses it was read under.
    platform::PoseWatch placeWatch_;
    platform::Vector3 at_{0, 0, 0};

    // What an arrangement was made from; while it stays, every panel belongs where it was put.
    struct Entry {
        const ModuleDamagePanel* marker;
        platform::Vector3 raw;
        RectInputs panel;
        platform::Vector3 canvasScale;  // the marker's canvas scales with the screen through it
        bool operator==(const Entry&) const = default;
    };
    struct Arranged {
        int screenWidth = 0, screenHeight = 0;
        uint64_t hierarchy = 0;
        MainUIManager::AreaInputs area;
        std::vector<Entry> entries;
        bool operator==(const Arranged&) const = default;
    };
    static Arranged& LastArranged();
};

}  // namespace com::Kelmora::Farholm::Scripts::UIs
