#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/PoseWatch.h"
#include "platform/core/Ref.h"

namespace platform::ui {

class RectTransform;

// The top of a UI tree, drawn over the 3D view and filling the screen. Its own rectangle is the
// screen measured in canvas units: Screen::width/height divided by scaleFactor(). Widgets are laid
// out in canvas units, so a layout made for the reference resolution keeps its proportions on other
// screens.
//
// A canvas below another canvas is drawn as part of the outer one, in place; only root canvases sort.
class Canvas : public Component {
public:
    enum class ScaleMode {
        ConstantPixelSize,   // scaleFactor() == constantScaleFactor
        ScaleWithScreenSize  // scale the reference resolution to the screen, see matchWidthOrHeight
    };

    // How ScaleWithScreenSize fits the reference resolution to the screen.
    enum class ScreenMatchMode {
        MatchWidthOrHeight,  // see matchWidthOrHeight
        Expand,              // the canvas is at least the reference in both directions: nothing is cut
        Shrink               // the canvas is at most the reference in both directions: nothing is empty
    };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    Vector2 referenceResolution{800, 600};
    // 0 matches the width, 1 the height, between blends the two (geometrically, so 0.5 on a screen
    // twice as wide and half as tall as the reference gives 1).
    float matchWidthOrHeight = 0;
    float constantScaleFactor = 1;
    // Root canvases draw in ascending order, later ones on top; equal orders keep hierarchy order.
    int sortingOrder = 0;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas rectangle in canvas units.
    Vector2 size() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The sorting order, so a state dump can tell which canvas draws over which.
    void Describe(Fields& out) const override;

    // Active, enabled root canvases in draw order (the last is on top).
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    // Brings every canvas up to date: the canvas rectangles follow the screen, content size
    // fitters and layout groups place their children, selectables push their tint to their target
    // graphics. ForEachDrawable runs it before drawing, and the event system before it hit-tests a
    // press, a release, a scroll or a mouse that hovers; call it after building a panel to read
    // final positions at once. A frame that nobody draws or taps lays nothing out.
    static void ForceUpdateCanvases();
    // ForceUpdateCanvases, unless the canvases are already up to date: updated in this frame, with
    // the hierarchy as it is now. Hit-testing asks it, and so does anything that reads the layout
    // between frames (a state dump).
    static void UpdateCanvasesIfDue();

    // Writes the canvas rectangle and transform for the current screen. Called by the update.
    void SyncToScreen();
    // SyncToScreen for every root canvas that draws, and nothing else of the update. A frame that
    // lays nothing out still runs it: panels place widgets by screen point through their Transform,
    // which needs the canvas above where the screen is, even under a module that moves or turns.
    static void SyncCanvasesToScreen();

private:
    struct ScaleInputs {
        Vector2 reference{0, 0};
        float match = 0;
        ScreenMatchMode mode = ScreenMatchMode::MatchWidthOrHeight;
        int screenWidth = 0, screenHeight = 0;
        bool operator==(const ScaleInputs&) const = default;
    };
    mutable ScaleInputs scaleInputs_;  // what scale_ was worked out from; all zero is never used
    mutable float scale_ = 1;
    // isRootCanvas() as of a hierarchy version: every rectangle's size asks it.
    mutable uint64_t rootVersion_ = 0;
    mutable bool root_ = true;
    mutable Ref<RectTransform> rect_;  // found once: every update asks for it

    // Where SyncToScreen last put a root canvas hung below other objects (a module's marker), and
    // what that came from: placing it works through every transform above, which most frames did
    // not move.
    struct Hung {
        Vector3 centre{0, 0, 0};
        float scale = 0;
        Vector3 wrotePosition{0, 0, 0}, wroteScale{0, 0, 0};
        PoseWatch above;  // the parent and everything over it
    };
    Hung hung_;
    // Whether the canvas still stands where the last SyncToScreen put it for this centre and scale.
    // Looks at the transforms above each time, so call it once for every placing.
    bool StillHung(const Transform& t, const Vector3& centre, float k);
    void NoteHung(const Transform& t, const Vector3& centre, float k);
};

}  // namespace platform::ui
