/*
 * Plays the game's sound through a Web Audio script node that pulls blocks from a C++ mixer. Open
 * creates the page's context, then a stereo mixer at its sample rate. The node's callback calls
 * farholm_mix and splits the interleaved result into two channels, while Sync updates the mixer's
 * voices between blocks.
 */
#include "platform/backend/web/WebAudio.h"

#include <emscripten.h>

#include <memory>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/VoiceMixer.h"

namespace {

std::unique_ptr<platform::VoiceMixer> gMixer;
std::vector<float> gBuffer;

}  // namespace

// Called by the script node for every block: mixes `frames` stereo frames and hands back where they are.
extern "C" EMSCRIPTEN_KEEPALIVE float* farholm_mix(int frames) {
    // Null until Open has made the mixer; the node answers it with silence.
    if (!gMixer) return nullptr;
    // The returned pointer is valid only until the next call, when resize may move the storage.
    gBuffer.resize(static_cast<size_t>(frames) * 2);
    gMixer->Mix(gBuffer.data(), frames);
    return gBuffer.data();
}

// The node runs on the page's thread between frames, so it never overlaps Sync.
EM_JS(int, farholm_open_audio, (), {
    var Ctx = window.AudioContext || window.webkitAudioContext;
    if (!Ctx) return 0;
    var ctx = new Ctx();
    var node = ctx.createScriptProcessor(2048, 0, 2);
    node.onaudioprocess = function(e) {
        var left = e.outputBuffer.getChannelData(0), right = e.outputBuffer.getChannelData(1);
        var frames = left.length;
        var ptr = Module._farholm_mix(frames);
        if (!ptr) { left.fill(0); right.fill(0); return; }
        // Turns a byte address into a float index: 4096 becomes 1024, with frame 0 at 1024 and
        // 1025.
        var at = ptr >> 2;
        for (var i = 0; i < frames; i++) {
            left[i] = HEAPF32[at + 2 * i];
            right[i] = HEAPF32[at + 2 * i + 1];
        }
    };
    node.connect(ctx.destination);
    Module.farholmAudio = ctx;
    return ctx.sampleRate | 0;
});

EM_JS(void, farholm_resume_audio, (), {
    if (Module.farholmAudio && Module.farholmAudio.state !== "running") Module.farholmAudio.resume();
});

namespace platform::web {

bool WebAudio::Open() {
    int rate = farholm_open_audio();
    if (rate <= 0) return false;
    gMixer = std::make_unique<VoiceMixer>(rate, 2);
    open_ = true;
    return true;
}

void WebAudio::Resume() {
    if (open_) farholm_resume_audio();
}

void WebAudio::Sync() {
    // Without a mixer the one-shots are taken and dropped.
    if (gMixer)
        gMixer->Sync();
    else
        Audio::TakeOneShots();
}

}  // namespace platform::web
