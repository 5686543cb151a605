#pragma once

#include "platform/core/GameObject.h"
#include "scenes/MainViewContext.h"

namespace com::Kelmora::Farholm::Scripts::Incidents {
class SentryCamera;
}

namespace scenes {

// The overhead sentry view with its camera, edge icons, sentry list and build button, hidden; the drone
// panel's switch button opens it. Call after the environment and the drone panel exist.
void BuildSentryView(MainViewContext& ctx);

// The view's panel alone under `canvas`, hidden, for the main view and for tests; `world` takes its
// overhead camera.
com::Kelmora::Farholm::Scripts::Incidents::SentryCamera* MakeSentryView(platform::GameObject* canvas,
                                                                      platform::GameObject* world);

}  // namespace scenes
