// One-shot sounds through the page's Web Audio: each clip is decoded by the
// browser from its WAV bytes and played through a gain node at the volume
// asked. Browsers start audio only after the player's first touch, click or
// key, so sounds played before it are silent. Owned by the browser backend.
#pragma once

#include <span>
#include <string>

class WebAudio {
public:
    // Makes the audio context; answers false when the browser has no Web Audio.
    bool Open();
    bool open() const { return open_; }
    // Hands the WAV bytes of the sound `name` to the browser's decoder;
    // answers the clip's number, or -1 when there is no audio. A clip the
    // browser cannot decode is named in one error line.
    int Decode(const std::string& name, std::span<const unsigned char> wav);
    // Plays clip `clip` once at `volume` (0..1); nothing while it is still
    // being decoded or failed to decode.
    void Play(int clip, float volume);

private:
    bool open_ = false;
};
