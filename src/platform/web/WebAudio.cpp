/*
 * Keeps the audio context and a growing array of decoded buffers on the page's Module object, and
 * gives C++ plain clip numbers that index that array. Decoding ends later than the call that
 * starts it, so a clip's slot stays null until its buffer arrives. Open has to succeed first,
 * because the other script functions read the object it makes; open_ guards both of them.
 */
#include "platform/web/WebAudio.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(int, WebAudioOpen, (), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
        return 0;
    }
    const audio = { context: new Context(), buffers: [] };
    Module.zandrelAudio = audio;
    // Audio may start only on a gesture of the player.
    const resume = () => {
        if (audio.context.state !== "running") {
            audio.context.resume();
        }
    };
    for (const kind of ["pointerdown", "touchend", "keydown"]) {
        window.addEventListener(kind, resume, true);
    }
    return 1;
});

// The null slot reserves the number at once, so clips that finish out of order still land in their
// own places. The decoder takes over the buffer it is given, hence the copy out of the program's
// memory.
EM_JS(int, WebAudioDecode, (const char* name, const unsigned char* bytes, int length), {
    const sound = UTF8ToString(name);
    const audio = Module.zandrelAudio;
    const clip = audio.buffers.length;
    audio.buffers.push(null);
    const copy = HEAPU8.slice(bytes, bytes + length).buffer;
    audio.context.decodeAudioData(copy, (buffer) => { audio.buffers[clip] = buffer; },
                                  () => { console.error("error: The sound \"" + sound + "\" cannot be decoded."); });
    return clip;
});

// A source node can start just once, so each play makes a new one, and a clip may overlap itself.
EM_JS(void, WebAudioPlay, (int clip, float volume), {
    const audio = Module.zandrelAudio;
    const buffer = audio.buffers[clip];
    if (!buffer || audio.context.state !== "running") {
        return;
    }
    const source = audio.context.createBufferSource();
    source.buffer = buffer;
    const gain = audio.context.createGain();
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(audio.context.destination);
    source.start();
});
// clang-format on

}  // namespace

bool WebAudio::Open() {
    open_ = WebAudioOpen() != 0;
    return open_;
}

int WebAudio::Decode(const std::string& name, std::span<const unsigned char> wav) {
    // Play ignores the -1 answered here, so a caller can keep it like a real number.
    if (!open_ || wav.empty()) {
        return -1;
    }
    return WebAudioDecode(name.c_str(), wav.data(), static_cast<int>(wav.size()));
}

void WebAudio::Play(int clip, float volume) {
    if (open_ && clip >= 0) {
        WebAudioPlay(clip, volume);
    }
}
