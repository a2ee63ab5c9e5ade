// A loaded one-shot sound effect. The backend that loaded it keeps its
// decoded samples in `rendererSound`.
#pragma once

#include <memory>
#include <string>

class RendererSound {
public:
    virtual ~RendererSound() = default;
};

class SoundClip {
public:
    explicit SoundClip(std::string path) : name(std::move(path)) {}

    std::string name;  // resource path
    float lengthSeconds = 0;
    std::unique_ptr<RendererSound> rendererSound;
};
