/*
 * Adds a signed step to a remembered opacity each frame and flips the step's sign whenever the
 * result lies outside 0 to 0.5.
 */
#include "incidents/PulseIntensity.h"

namespace com::Kelmora::Farholm::Scripts::Incidents {

namespace {
constexpr float kMaxAlpha = 0.5f;
}

void PulseIntensity::Start() {
    if (!image) return;
    color = image->color;
    alpha = color.a;
}

void PulseIntensity::Update() {
    if (!image) return;
    alpha += step;
    image->color = platform::ui::Color(color.r, color.g, color.b, alpha);
    if (alpha < 0 || alpha > kMaxAlpha) step = -step;
}

}  // namespace com::Kelmora::Farholm::Scripts::Incidents
