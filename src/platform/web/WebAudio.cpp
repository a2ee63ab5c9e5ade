#include "platform/web/WebAudio.h"

#include <emscripten.h>

namespace {

// clang-format off
// Making an audio context opens the sound device, which takes tens of
// milliseconds on a phone; and audio starts only on a gesture of the player
// anyway: the context is made at the first touch, click or key, and the
// sounds' decodes wait for it.
EM_JS(int, WebAudioOpen, (), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
        return 0;
    }
    const audio = { context: null, buffers: [], decodes: [] };
    Module.zandrelAudio = audio;
    audio.whenContext = (decode) => {
        if (audio.context) {
            decode();
        } else {
            audio.decodes.push(decode);
        }
    };
    const resume = () => {
        if (!audio.context) {
            audio.context = new Context();
            audio.decodes.splice(0).forEach((decode) => decode());
        }
        if (audio.context.state !== "running") {
            audio.context.resume();
        }
    };
    for (const kind of ["pointerdown", "touchend", "keydown"]) {
        window.addEventListener(kind, resume, true);
    }
    return 1;
});

// The sound `name` of the page's packs to the decoder, once its group has
// arrived and the audio context is made; -2 when the packs hold none, -1
// without audio.
EM_JS(int, WebAudioDecodeStreamed, (const char* name), {
    const sound = UTF8ToString(name);
    const assets = Module.zandrelAssets;
    if (!(sound in assets.catalogue)) {
        return -2;
    }
    const audio = Module.zandrelAudio;
    if (!audio) {
        return -1;
    }
    const clip = audio.buffers.length;
    audio.buffers.push(null);
    assets.whenSound(sound, (bytes) => audio.whenContext(() => {
        audio.context.decodeAudioData(bytes.slice().buffer, (buffer) => { audio.buffers[clip] = buffer; },
                                      () => { console.error("error: The sound \"" + sound + "\" cannot be decoded."); });
    }));
    return clip;
});

EM_JS(void, WebAudioPlay, (int clip, float volume), {
    const audio = Module.zandrelAudio;
    const buffer = audio.buffers[clip];
    if (!buffer || !audio.context || audio.context.state !== "running") {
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

int WebAudio::DecodeStreamed(const std::string& name) {
    return WebAudioDecodeStreamed(name.c_str());
}

void WebAudio::Play(int clip, float volume) {
    if (open_ && clip >= 0) {
        WebAudioPlay(clip, volume);
    }
}
