/*
 * Decodes a picture either ahead of need, through DecodeAhead, or when Claim asks for it. The
 * flags under `mutex_` decide which: a claim takes what is ready, waits for a decode that is
 * running, or falls to DecodeNow. Decoding itself runs with the mutex released, so other calls get
 * through meanwhile. A failure is remembered, logged only once pixels are asked for, and answered
 * with zeroed pixels of the full size. CountAhead and Used pair up to run a callback at most once.
 */
#include "platform/PictureSource.h"

#include <cstdlib>
#include <new>

#include "platform/Platform.h"
#include "platform/Texture.h"

// Color32 is a plain aggregate: storage from calloc or malloc holds its
// objects as soon as it is written (or, from calloc, at once as zeros).
void FreePixels::operator()(Color32* pixels) const {
    // With `release` set, `owner` is what gets released, and `pixels` must not go to free as well.
    if (release != nullptr) {
        release(owner);
    } else {
        std::free(pixels);
    }
}

PixelBuffer PictureDecoder::DecodeNew(int width, int height, std::string& error) const {
    PixelBuffer pixels =
        AllocatePixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), false);
    return Decode(pixels.get(), width, height, error) ? std::move(pixels) : nullptr;
}

PixelBuffer AllocatePixels(std::size_t count, bool zeroed) {
    void* memory = zeroed ? std::calloc(count, sizeof(Color32)) : std::malloc(count * sizeof(Color32));
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return PixelBuffer(static_cast<Color32*>(memory));
}

bool BrokenPictures::Add(const std::string& path) {
    const std::lock_guard lock(mutex_);
    return paths_.insert(path).second;
}

bool BrokenPictures::Contains(std::string_view path) const {
    const std::lock_guard lock(mutex_);
    return paths_.contains(path);
}

PictureSource::PictureSource(std::shared_ptr<const PictureDecoder> decoder, int width, int height,
                             int density, std::string file)
    : width(width), height(height), density(density), file(std::move(file)), decoder_(std::move(decoder)) {}

void PictureSource::DecodeAhead() {
    {
        const std::lock_guard lock(mutex_);
        // Tested and set under one lock, so two calls at once start one decode; after a failure
        // none starts.
        if (claimed_ || decoding_ || ready_ != nullptr || failed_) {
            return;
        }
        decoding_ = true;
    }
    std::string error;
    PixelBuffer pixels = decoder_->DecodeNew(width, height, error);
    const bool decoded = pixels != nullptr;
    // Found here, off the game thread, for the renderer's upload.
    const PixelFacts facts = decoded ? FindPixelFacts(pixels.get(), width, height) : PixelFacts{};
    {
        const std::lock_guard lock(mutex_);
        decoding_ = false;
        // A game thread waiting for this decode takes it; an abandoned
        // picture's pixels are dropped at once.
        if (decoded && !abandoned_) {
            ready_ = std::move(pixels);
            readyFacts_ = facts;
        } else if (!decoded) {
            failed_ = true;
            error_ = std::move(error);
        }
    }
    finished_.notify_all();
}

void PictureSource::Deliver(PixelBuffer pixels) {
    const std::lock_guard lock(mutex_);
    if (!claimed_ && ready_ == nullptr) {
        ready_ = std::move(pixels);
    }
}

bool PictureSource::Decoded() const {
    const std::lock_guard lock(mutex_);
    return ready_ != nullptr || failed_;
}

bool PictureSource::Claimed() const {
    const std::lock_guard lock(mutex_);
    return claimed_;
}

PixelBuffer PictureSource::Claim(std::optional<PixelFacts>* facts) {
    {
        std::unique_lock lock(mutex_);
        // Set before the wait, which lets go of the mutex: from here DecodeAhead starts nothing
        // new and Deliver drops its pixels.
        claimed_ = true;
        // A decode ahead already running is nearer its end than a new one.
        finished_.wait(lock, [this] { return !decoding_; });
        if (ready_ != nullptr) {
            if (facts != nullptr) {
                *facts = readyFacts_;
            }
            return std::move(ready_);
        }
    }
    return DecodeNow();
}

void PictureSource::ReportTo(std::shared_ptr<BrokenPictures> broken, std::string path) {
    const std::lock_guard lock(mutex_);
    broken_ = std::move(broken);
    path_ = std::move(path);
}

void PictureSource::Abandon() {
    {
        const std::lock_guard lock(mutex_);
        // Counting as claimed turns away later decodes and deliveries; `abandoned_` makes one
        // already running drop its result, so there is no wait for it. Used() locks the mutex
        // itself and must stay outside this block.
        claimed_ = true;
        abandoned_ = true;
        ready_.reset();
    }
    Used();
}

bool PictureSource::CountAhead(std::function<void()> giveBack) {
    const std::lock_guard lock(mutex_);
    if (used_ || counted_) {
        return false;
    }
    counted_ = true;
    giveBack_ = std::move(giveBack);
    return true;
}

void PictureSource::Used() {
    // Set before the mutex is taken: a CountAhead that still read `used_` as false has stored its
    // callback by the time the swap looks for it. The swap takes the callback out, so it runs with
    // the mutex released.
    if (used_.exchange(true)) {
        return;
    }
    std::function<void()> giveBack;
    {
        const std::lock_guard lock(mutex_);
        giveBack.swap(giveBack_);
    }
    if (giveBack) {
        giveBack();
    }
}

PixelBuffer PictureSource::DecodeAgain() {
    return DecodeNow();
}

PixelBuffer PictureSource::DecodeNow() {
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::string error;
    bool failed = false;
    {
        const std::lock_guard lock(mutex_);
        failed = failed_;
        error = error_;
    }
    if (!failed) {
        if (PixelBuffer pixels = decoder_->DecodeNew(width, height, error)) {
            return pixels;
        }
    }
    bool report = false;
    {
        const std::lock_guard lock(mutex_);
        failed_ = true;
        error_ = error;
        // Sources sharing one `broken_` log a path once, since the second one's Add answers false.
        // Without `broken_`, `reported_` alone keeps it to one line per source.
        report = !reported_ && (broken_ == nullptr || broken_->Add(path_));
        reported_ = true;
    }
    if (report) {
        LogError("Cannot use the picture \"" + file + "\": " + error + "; it is left out.");
    }
    return AllocatePixels(count, true);
}
