// One-shot sounds through the page's Web Audio: each clip is decoded by the
// browser from its MP3 bytes in the page's packs and played through a gain node at the volume
// asked. Browsers start audio only after the player's first touch, click or
// key, so sounds played before it are silent: the audio context itself is
// made then. Owned by the browser backend.
#pragma once

#include <string>

class WebAudio {
public:
    // Readies the audio context for the player's first gesture; answers false
    // when the browser has no Web Audio.
    bool Open();
    bool open() const { return open_; }
    // Hands the bytes of the sound `name` from the page's asset packs to the
    // browser's decoder, now or when its group arrives (silent until then);
    // answers the clip's number, -1 when there is no audio, or kMissing when
    // the packs hold no such sound. A clip the browser cannot decode is
    // named in one error line.
    int DecodeStreamed(const std::string& name);
    static constexpr int kMissing = -2;
    // Plays clip `clip` once at `volume` (0..1); nothing while it is still
    // being decoded or failed to decode.
    void Play(int clip, float volume);

private:
    bool open_ = false;
};
