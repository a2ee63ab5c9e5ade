// SdlBackend: finding and loading assets. The assets folder checked and
// counted, the pictures decoded ahead and the files read ahead, and the
// pictures and sounds loaded from the assets folder, a broken one named.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <utility>

#include "platform/Density.h"
#include "platform/SmallFile.h"
#include "platform/sdl/MixerLibrary.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlBackendInternal.h"
#include "platform/sdl/WavFile.h"

namespace {

// The assets folder's check at start: this many files spread over the known
// resources, the rest on a thread of its own.
constexpr std::size_t kSentinelAssets = 8;
// Decoding ahead: at most this many worker threads.
constexpr int kMostDecodeWorkers = 4;
// The first screens wait at most this long a frame for the pictures the game
// screen's first frame draws (a frame waiting and then uploading one stays
// well within 16 ms).
constexpr std::chrono::milliseconds kFirstPicturesWait{6};
// The pictures decoded ahead and not drawn yet: three whole screens' worth
// (see AheadRoom), enough for the next page and the one after it (the title
// page's and the shop's backgrounds alone take two), so that memory holds
// what is drawn and little more, however many pictures the game has loaded.
constexpr std::size_t kAheadScreens = 3;

}  // namespace

void SdlBackend::StartDecodingAhead(const std::vector<std::string>& paths) {
    if (assetsMissing_) {
        return;
    }
    // The PNG reader is set up here, before any worker can use it.
    IMG_Init(IMG_INIT_PNG);
    pictures_.StartWorkers(PictureStore::WorkersForMachine(kMostDecodeWorkers));
    // Loaded as the game loads them, so that each background's wide parts
    // are decoded beside it.
    pictures_.DecodeAhead(paths, [this](std::string_view path) { return LoadTexture(path); });
}

void SdlBackend::UploadFirst(const std::vector<std::string>& paths) {
    if (!uploadedFirst_.empty()) {
        uploadedFirst_.insert(paths.begin(), paths.end());
    }
}

void SdlBackend::WaitForFirstPictures() {
    // For the next one not uploaded yet: the frame uploads it once decoded.
    const auto until = std::chrono::steady_clock::now() + kFirstPicturesWait;
    for (const std::shared_ptr<Texture>& texture : firstPictures_) {
        for (const Texture* picture :
             {static_cast<const Texture*>(texture.get()), texture->wideParts.get()}) {
            if (picture != nullptr && picture->rendererTexture == nullptr) {
                pictures_.WaitForDecode(*picture, until);
                return;
            }
        }
    }
}

void SdlBackend::GameScreenStarts() {
    if (gameScreen_ == GameScreen::Waiting) {
        gameScreen_ = GameScreen::Started;
    }
}

void SdlBackend::CheckAssetsFolder() {
    std::error_code error;
    if (!std::filesystem::is_directory(options_.assetsDir, error)) {
        assetsMissing_ = true;
        Log("The assets folder \"" + options_.assetsDir +
            "\" does not exist; no image or sound can be loaded.");
        return;
    }
    for (const KnownResource& resource : options_.knownResources) {
        if (resource.width > 0 || resource.height > 0) {
            expectedSizes_.insert_or_assign(resource.path, std::pair{resource.width, resource.height});
        }
    }
    // A few files spread over the list first: a folder holding them all is
    // taken as whole until the rest, checked a few a frame, say otherwise.
    const std::size_t known = options_.knownResources.size();
    const std::size_t stride = std::max<std::size_t>(1, known / kSentinelAssets);
    bool sentinelsPresent = true;
    for (std::size_t i = 0; i < known && sentinelsPresent; i += stride) {
        sentinelsPresent = KnownResourcePresent(options_.knownResources[i]);
    }
    assetsCounted_ = false;
    if (!sentinelsPresent) {
        std::size_t present = 0;
        for (const KnownResource& resource : options_.knownResources) {
            present += KnownResourcePresent(resource) ? 1 : 0;
        }
        CountedAssets(present);
        return;
    }
    assetsToCount_ = true;
}

void SdlBackend::CountAssets() {
    if (!assetsToCount_) {
        return;
    }
    assetsToCount_ = false;
    std::vector<std::string> files;
    files.reserve(options_.knownResources.size());
    for (const KnownResource& resource : options_.knownResources) {
        files.push_back(AssetFile(resource.path, resource.sound ? ".wav" : ".png"));
    }
    assetsCount_.Start(std::move(files));
}

bool SdlBackend::KnownResourcePresent(const KnownResource& resource) const {
    std::error_code error;
    return std::filesystem::exists(AssetFile(resource.path, resource.sound ? ".wav" : ".png"), error);
}

void SdlBackend::CountedAssets(std::size_t present) {
    assetsCounted_ = true;
    const std::size_t known = options_.knownResources.size();
    if (present * 2 < known) {
        assetsLacking_ = true;
        Log("The assets folder \"" + options_.assetsDir + "\" lacks " + std::to_string(known - present) +
            " of the " + std::to_string(known) + " pictures and sounds the game loads; they are left out.");
    }
}

void SdlBackend::ReportBrokenAsset(std::string_view kind, const std::string& file,
                                   const std::string& reason) {
    std::error_code error;
    if (assetsLacking_ && !std::filesystem::exists(file, error)) {
        return;  // named with the folder at start
    }
    LogError("Cannot use the " + std::string(kind) + " \"" + file + "\": " + reason + "; it is left out.");
}

void SdlBackend::ReadFilesAhead() {
    filesAheadDensity_ = density_;
    if (assetsMissing_) {
        return;
    }
    const auto densityFile = [this](std::string_view path) {
        return options_.assetsDir + "/" + DensityFileName(path, density_, ".png");
    };
    // In the order the game loads them: the sounds, then the glyphs.
    std::vector<std::string> files;
    for (const std::string& path : options_.soundsReadAhead) {
        files.push_back(AssetFile(path, ".wav"));
    }
    const std::set<std::string, std::less<>> held(options_.picturesReadAhead.begin(),
                                                  options_.picturesReadAhead.end());
    for (const std::string& path : options_.picturesReadAhead) {
        files.push_back(densityFile(path));
    }
    // The large pictures on demand: their files and their wide parts' (which
    // are looked for at density 1 first).
    std::vector<std::string> touched;
    for (const std::string& path : options_.picturesOnDemand) {
        if (!held.contains(path) && !IsWidePartsPath(path)) {
            touched.push_back(densityFile(path));
            touched.push_back(AssetFile(WidePartsPath(path), ".png"));
            touched.push_back(densityFile(WidePartsPath(path)));
        }
    }
    // A file beyond either limit is left to the loader, which names it.
    if (!files.empty() || !touched.empty()) {
        filesAhead_.Start(std::move(files), std::move(touched),
                          std::min(PngLimits::kLargestFile, WavLimits::kLargestFile));
    }
}

std::size_t SdlBackend::AheadRoom() const {
    // A screen's worth of pictures: the field's, and where scenery shows
    // beside it, a background's wide parts, which are larger than the
    // background itself.
    std::size_t designPixels = std::size_t{kDesignWidth} * kDesignHeight;
    if (Shape(options_) == ScreenShape::Wide && !layout_.FieldFillsOutput()) {
        const WidePartsLayout parts = LayOutWideParts(kDesignWidth, kDesignHeight);
        designPixels += static_cast<std::size_t>(parts.width) * static_cast<std::size_t>(parts.height);
    }
    return kAheadScreens * designPixels * static_cast<std::size_t>(density_ * density_);
}

std::shared_ptr<const Texture> SdlBackend::LoadWideParts(std::string_view path, const Texture& texture) {
    // Only where they show: the scenery beside a whole-width background, on
    // an output wider or taller than the field. (A picture loaded and never
    // drawn would hold its room among the pictures decoded ahead for ever.)
    if (assetsMissing_ || Shape(options_) != ScreenShape::Wide || layout_.FieldFillsOutput() ||
        texture.designWidth() != kDesignWidth) {
        return nullptr;
    }
    const std::string partsPath = WidePartsPath(path);
    // Most pictures have none; only a file that is there is read.
    if (!std::filesystem::exists(AssetFile(partsPath, ".png"))) {
        return nullptr;
    }
    // Decoded when first drawn, as the background it goes with may be.
    return pictures_.Load(partsPath, [this](std::string_view wanted) { return FindPicture(wanted); });
}

std::string SdlBackend::AssetFile(std::string_view path, std::string_view extension) const {
    std::string file = options_.assetsDir;
    file += '/';
    file += path;
    file += extension;
    return file;
}

std::shared_ptr<Texture> SdlBackend::LoadTexture(std::string_view path) {
    if (assetsMissing_) {
        return nullptr;
    }
    std::shared_ptr<Texture> texture =
        pictures_.Load(path, [this](std::string_view wanted) { return FindPicture(wanted); });
    if (texture != nullptr && texture->wideParts == nullptr) {
        texture->wideParts = LoadWideParts(path, *texture);
    }
    return texture;
}

std::shared_ptr<PictureSource> SdlBackend::FindPicture(std::string_view path) {
    // Each density's file has its header read; the reason the last one
    // tried (the density-1 file) failed is what gets named.
    // A file read ahead is read from memory.
    std::string error;
    std::string file;
    std::shared_ptr<const std::string> bytes;
    int width = 0;
    int height = 0;
    const int density = FirstDensityFound(density_, [&](int d) {
        file = options_.assetsDir + "/" + DensityFileName(path, d, ".png");
        bytes = filesAhead_.Take(file);
        std::string why;
        const bool read = bytes != nullptr ? CheckPngHeader(*bytes, width, height, why)
                                           : ReadPngFileHeader(file, width, height, why);
        if (!read) {
            error = why;
            return false;
        }
        return width % d == 0 && height % d == 0;
    });
    if (density > 0) {
        if (const auto expected = expectedSizes_.find(path); expected != expectedSizes_.end()) {
            const auto [needWidth, needHeight] = expected->second;
            if ((needWidth > 0 && width / density != needWidth) ||
                (needHeight > 0 && height / density != needHeight)) {
                error = "it is " + std::to_string(width / density) + " x " +
                        std::to_string(height / density) + " design pixels (density " +
                        std::to_string(density) + "), the game needs " +
                        (needWidth > 0 ? std::to_string(needWidth) : std::string("any")) + " x " +
                        std::to_string(needHeight);
                ReportBrokenAsset("picture", AssetFile(path, ".png"), error);
                return nullptr;
            }
        }
        return std::make_shared<PictureSource>(std::make_shared<PngFileDecoder>(file, std::move(bytes)),
                                               width, height, density, file);
    }
    ReportBrokenAsset("picture", AssetFile(path, ".png"), error);
    return nullptr;
}

std::shared_ptr<SoundClip> SdlBackend::LoadSound(std::string_view path) {
    if (assetsMissing_ || brokenSounds_.contains(path)) {
        return nullptr;
    }
    OpenAudioOnce();
    const std::string file = AssetFile(path, ".wav");
    // A file read ahead is read from memory.
    const std::shared_ptr<const std::string> ahead = filesAhead_.Take(file);
    std::string read;
    std::string error;
    WavInfo info;
    Mix_Chunk* chunk = nullptr;
    bool usable = ahead != nullptr || ReadSmallFile(file, WavLimits::kLargestFile, read, error);
    const std::string_view bytes = ahead != nullptr ? std::string_view(*ahead) : std::string_view(read);
    if (usable && audioOpen_) {
        chunk = DecodeWav(*mixer_, bytes, info, error);
        usable = chunk != nullptr;
    } else if (usable) {
        usable = CheckWav(bytes, info, error);  // headless: the header gives the length, nothing is decoded
    }
    if (!usable) {
        brokenSounds_.emplace(path);
        ReportBrokenAsset("sound", file, error);
        return nullptr;
    }
    auto clip = std::make_shared<SoundClip>(std::string(path));
    clip->lengthSeconds = static_cast<float>(info.Seconds());
    if (chunk != nullptr) {
        clip->rendererSound = std::make_unique<SdlSound>(*mixer_, chunk);
    }
    return clip;
}
