/*
 * Registers both scene builders by name, then the sprite looks and, unless a "Select" clip is
 * already there, the synthesised sounds.
 */
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "scenes/Scenes.h"
#include "scenes/audio/SynthesisedClips.h"
#include "scenes/looks/SpriteLookTable.h"

namespace scenes {

void RegisterScenes() {
    platform::Engine::RegisterScene(kWelcomeScene, BuildWelcomeScene);
    platform::Engine::RegisterScene(kMainView, BuildMainView);
    RegisterSpriteLooks();
    if (!platform::Audio::HasClip("Select")) RegisterSynthesisedClips();
}

}  // namespace scenes
