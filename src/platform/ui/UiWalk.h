#pragma once

// Internal to the UI: the one traversal that drawing and hit-testing share, so what is drawn and
// what can be tapped never disagree.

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

}  // namespace platform::ui

#include "platform/ui/UiWalk.inl"
