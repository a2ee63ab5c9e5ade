/*
 * Stands in for a real platform by recording output and replaying prepared input. Constructing a
 * backend installs it, and destroying it puts the previous one back. A caller registers textures
 * and sounds or an assets directory, queues random values, presses input and steps with NextFrame.
 * Draws and played sounds are appended to lists in call order, and preferences are kept in a map.
 */
#include "platform/fake/FakeBackend.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

#include "platform/Density.h"

namespace {

// Least significant byte first: hex 44 AC 00 00 gives 44100. The top byte is cast first because
// shifting it as an int could reach the sign bit.
std::uint32_t ReadLittle32(const unsigned char* bytes) {
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

// The length in seconds of a PCM WAV file, or a negative value when the file
// is missing or not a WAV file.
float WavLengthSeconds(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened leaves bytes empty and fails this size check.
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
        std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE") {
        return -1;
    }
    std::uint32_t byteRate = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.begin() + at, bytes.begin() + at + 4);
        const std::uint32_t size = ReadLittle32(&bytes[at + 4]);
        if (id == "fmt " && at + 20 <= bytes.size()) {
            // The byte rate sits 8 bytes into the chunk's content, 16 from its start.
            byteRate = ReadLittle32(&bytes[at + 16]);
        } else if (id == "data") {
            // 88200 data bytes at 176400 bytes per second give 0.5. A data chunk met before a
            // usable fmt chunk gives -1.
            return byteRate == 0 ? -1 : static_cast<float>(size) / static_cast<float>(byteRate);
        }
        // Chunks are padded to even length: one of size 5 at offset 12 leads to 12 + 8 + 5 + 1 =
        // 26.
        at += 8 + size + (size & 1);
    }
    return -1;
}

}  // namespace

FakeBackend::FakeBackend(int width, int height) : screenWidth(width), screenHeight(height) {
    previous_ = InstallBackend(this);
    ClearScheduledCalls();
}

// Nested backends must be destroyed in reverse order of construction, because each restores the
// one it found.
FakeBackend::~FakeBackend() {
    ClearScheduledCalls();
    InstallBackend(previous_);
}

std::shared_ptr<Texture> FakeBackend::AddTexture(std::string path, int width, int height, Color32 fill) {
    auto texture = std::make_shared<Texture>(width, height);
    texture->Fill(fill);
    texture->name = path;
    textures_[std::move(path)] = texture;
    return texture;
}

void FakeBackend::AddSound(std::string path, float lengthSeconds) {
    soundLengths_[std::move(path)] = lengthSeconds;
}

void FakeBackend::UseAssetsDir(std::string dir, ImageLoader loadImage) {
    assetsDir_ = std::move(dir);
    loadImage_ = std::move(loadImage);
}

void FakeBackend::PressPointerAtPixel(float x, float yFromBottom) {
    PressPointer({x, yFromBottom});
}

void FakeBackend::PressPointerAtDesign(float designX, float designY) {
    // On a 1280 x 960 screen, design point (160, 120) becomes x 320 and 240 from the top, so 720
    // from the bottom.
    const float x = designX * static_cast<float>(screenWidth) / kDesignWidth;
    const float yTop = designY * static_cast<float>(screenHeight) / kDesignHeight;
    PressPointerAtPixel(x, static_cast<float>(screenHeight) - yTop);
}

void FakeBackend::PressBack() {
    pressed_.back = true;
}

void FakeBackend::PressKey(KeyboardKey key) {
    pressed_.PressKey(key);
}

void FakeBackend::PressPadButton(PadButton button) {
    pressed_.PressPadButton(button);
}

void FakeBackend::NextFrame() {
    // Presses are dropped before the scheduled calls run, so those calls do not see the last
    // frame's input.
    ClearPresses();
    RunScheduledCalls(deltaTime);
}

void FakeBackend::QueueInts(std::initializer_list<int> values) {
    queuedInts.insert(queuedInts.end(), values.begin(), values.end());
}

void FakeBackend::QueueFloats(std::initializer_list<float> values) {
    queuedFloats.insert(queuedFloats.end(), values.begin(), values.end());
}

int FakeBackend::SoundCount(std::string_view clip) const {
    return static_cast<int>(std::count_if(sounds.begin(), sounds.end(),
                                          [&](const SoundCall& call) { return call.clip == clip; }));
}

void FakeBackend::DrawTexture(const Rect& pixelRect, const Texture& texture, const DrawMatrix& matrix) {
    // Records the texture's address without owning it, so the texture must outlive any use of that
    // pointer.
    draws.push_back({&texture, texture.name, pixelRect, matrix});
}

std::shared_ptr<Texture> FakeBackend::LoadTexture(std::string_view path) {
    if (auto found = textures_.find(path); found != textures_.end()) {
        return found->second;
    }
    if (assetsDir_.empty() || !loadImage_) {
        return nullptr;
    }
    std::shared_ptr<Texture> texture = LoadAtDensity(loadImage_, assetsDir_, path, density);
    // Only a successful load is cached, so a failed path is tried again on the next call.
    if (texture) {
        texture->name = std::string(path);
        textures_.emplace(std::string(path), texture);
    }
    return texture;
}

std::shared_ptr<SoundClip> FakeBackend::LoadSound(std::string_view path) {
    float length = -1;
    // A registered length wins over a file, and a negative one makes the load answer null without
    // trying the file.
    if (auto found = soundLengths_.find(path); found != soundLengths_.end()) {
        length = found->second;
    } else if (!assetsDir_.empty()) {
        length = WavLengthSeconds(assetsDir_ + "/" + std::string(path) + ".wav");
    }
    if (length < 0) {
        return nullptr;
    }
    auto clip = std::make_shared<SoundClip>(std::string(path));
    clip->lengthSeconds = length;
    return clip;
}

void FakeBackend::PlaySound(const SoundClip& clip, float volume) {
    sounds.push_back({clip.name, volume});
}

std::optional<std::string> FakeBackend::PrefGet(std::string_view key) {
    if (auto found = prefs.find(key); found != prefs.end()) {
        return found->second;
    }
    return std::nullopt;
}

void FakeBackend::PrefSet(std::string_view key, std::string_view value) {
    prefs.insert_or_assign(std::string(key), std::string(value));
}

int FakeBackend::RandomInt(int min, int max) {
    if (!queuedInts.empty()) {
        // A queued value is returned as it stands, even outside min to max; the base class answers
        // once the queue is empty.
        const int value = queuedInts.front();
        queuedInts.pop_front();
        return value;
    }
    return PlatformBackend::RandomInt(min, max);
}

float FakeBackend::RandomFloat(float min, float max) {
    if (!queuedFloats.empty()) {
        const float value = queuedFloats.front();
        queuedFloats.pop_front();
        return value;
    }
    return PlatformBackend::RandomFloat(min, max);
}
