#pragma once

namespace scenes {

// Until recorded sounds ship, the game's cues are synthesised: registers "Ambient" (a seamless loop),
// "Select", "Close", "Error", "Transaction", "Warning", "Crafting", "Success", "Tick2" and
// "DroneEngines" with platform::Audio.
void RegisterSynthesisedClips(int frequency = 44100);

}  // namespace scenes
