#pragma once

// Internal to the UI: the one traversal that drawing and hit-testing share, so what is drawn and
// what can be tapped never disagree.

#include <cstdint>
#include <vector>

#include "platform/ui/RectTransform.h"

namespace platform::ui {

class Canvas;
class Graphic;

struct WalkState {
    const Canvas* canvas = nullptr;
    RectTransform::Frame frame;
    float alpha = 1;             // CanvasGroup alphas multiplied
    bool blocksRaycasts = true;  // every CanvasGroup above lets taps through to its children
    bool clipped = false;
    Rect clip;
};

// Calls visit(graphic, state) for every enabled graphic on an active object under an active, enabled
// root canvas, in draw order (back to front).
template <class F>
void WalkGraphics(F&& visit);

// What Canvas::ForceUpdateCanvases met on its way: every graphic WalkGraphics would visit straight
// after it, in the same order and with the same state, and the transform syncs that walk would
// write. The update walks every widget anyway, so drawing and the event system read this instead
// of walking them all again; when they do, they write the syncs, as the walk they stand in for
// would have. Only good until anything changes; the pointers dangle once objects are destroyed.
struct DrawnGraphic {
    Graphic* graphic;
    WalkState state;
};
struct DeferredSync {
    const RectTransform* rect;
    RectTransform::Sync sync;
};
struct CanvasUpdate {
    std::vector<DrawnGraphic> drawn;
    std::vector<DeferredSync> syncs;
    // The frame and hierarchy version of the picture drawn from it, if one was: frame -1 when it
    // was made for anything else.
    long long drawnFrame = -1;
    uint64_t drawnVersion = 0;
    // Writes the syncs, once.
    void Sync();
};
CanvasUpdate& LastCanvasUpdate();

// Whether a graphic at `s` takes a tap at `p`.
bool TakesTap(const Graphic& g, const WalkState& s, Vector2 p);

}  // namespace platform::ui

#include "platform/ui/UiWalk.inl"
