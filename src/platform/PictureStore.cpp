/*
 * Turns resource paths into shared textures and has worker threads decode their pixels before the
 * game needs them. A path goes through `Load` or `Offer` to `Made`, which records the texture,
 * then to `Queue`, which hands its source to the workers in `Work`; `UploadDecoded` later collects
 * the finished ones. The maps and `uploads_` carry no lock and belong to the game thread, while
 * the workers touch only `shared_`, under its mutex.
 */
#include "platform/PictureStore.h"

#include <algorithm>

#include "platform/WideScenery.h"

PictureStore::~PictureStore() {
    StopWorkers();
}

std::shared_ptr<Texture> PictureStore::Load(std::string_view path, const Find& find) {
    if (const auto found = textures_.find(path); found != textures_.end()) {
        if (std::shared_ptr<Texture> held = found->second.lock()) {
            // The game holds it now: the store need not any more.
            if (const auto ahead = held_.find(path); ahead != held_.end()) {
                held_.erase(ahead);
            }
            return held;
        }
    }
    if (Missing(path)) {
        return nullptr;
    }
    std::shared_ptr<PictureSource> source = find(path);
    if (source == nullptr) {
        missing_.emplace(path);
        return nullptr;
    }
    std::shared_ptr<Texture> texture = Made(path, std::move(source));
    if (!onlyWhenAsked_.contains(path)) {
        Queue(*texture, false);
    }
    return texture;
}

void PictureStore::Offer(std::string_view path, std::shared_ptr<PictureSource> source) {
    if (source == nullptr) {
        return;
    }
    // An earlier `Load` may have put the path among the missing; left there, `Missing` would still
    // answer true, and `Load` would answer null once this texture is gone.
    missing_.erase(std::string(path));
    std::shared_ptr<Texture> texture = Made(path, std::move(source));
    // `textures_` holds weakly, so without this reference the texture would be freed when `Offer`
    // returns.
    held_.insert_or_assign(std::string(path), texture);
    Queue(*texture, false);
}

void PictureStore::DecodeAhead(const std::vector<std::string>& paths, const LoadPicture& load) {
    for (const std::string& path : paths) {
        // A path whose texture still lives is skipped: loading it again would pin in `held_` a
        // picture that the game may already have.
        const bool known = textures_.contains(path) && !textures_.find(path)->second.expired();
        if (std::shared_ptr<Texture> texture = known ? nullptr : load(path)) {
            held_.insert_or_assign(path, std::move(texture));
        }
    }
}

void PictureStore::DecodeAhead(const Texture& texture) {
    for (const Texture* picture : {&texture, texture.wideParts.get()}) {
        if (picture != nullptr && picture->source() != nullptr && !picture->HasPixels() &&
            !picture->source()->Claimed()) {
            Queue(*picture, true);
        }
    }
}

void PictureStore::DecodeOnlyWhenAsked(const std::vector<std::string>& paths) {
    // The new list replaces the earlier one. It is read at `Load`, so decodes already queued stay
    // queued.
    onlyWhenAsked_.clear();
    for (const std::string& path : paths) {
        onlyWhenAsked_.insert(path);
        onlyWhenAsked_.insert(WidePartsPath(path));
    }
}

std::shared_ptr<Texture> PictureStore::Made(std::string_view path, std::shared_ptr<PictureSource> source) {
    source->ReportTo(broken_, std::string(path));
    auto texture = std::make_shared<Texture>(std::move(source));
    texture->name = std::string(path);
    // Pictures the game has let go of leave the store with it: looked for
    // once the store has doubled since it last looked, so that loading n
    // pictures costs n steps, not n * n.
    if (textures_.size() >= pruneAt_) {
        std::erase_if(textures_, [](const auto& entry) { return entry.second.expired(); });
        // With 64 entries of which 50 still live, the next look comes at 100; with 10 living, at
        // 64 again.
        pruneAt_ = std::max(kLeastPruneAt, 2 * textures_.size());
    }
    textures_.insert_or_assign(std::string(path), texture);
    return texture;
}

void PictureStore::Queue(const Texture& texture, bool asked) {
    if (workers_.empty()) {
        return;  // decoded on first need
    }
    // The texture is found again by its name: the store holds every one it made.
    const auto found = textures_.find(texture.name);
    if (found == textures_.end()) {
        return;
    }
    // Only a reference to the texture is at hand, so the weak pointer comes from the map. Should
    // the name belong to another texture by now, `UploadDecoded` sees that the sources differ and
    // drops the entry.
    uploads_.push_back({found->second, texture.source()});
    {
        const std::lock_guard lock(shared_->mutex);
        (asked ? shared_->asked : shared_->queue).push_back(texture.source());
    }
    shared_->wake.notify_one();
}

// Neither `upload` nor `now` may queue a picture here: adding to the deque would invalidate
// `next`.
int PictureStore::UploadDecoded(std::size_t pixelBudget, const Upload& upload, const UploadNow& now) {
    int uploaded = 0;
    std::size_t pixels = 0;
    // In the order queued; one still being decoded waits for a later frame.
    for (auto next = uploads_.begin(); next != uploads_.end() && pixels < pixelBudget;) {
        const std::shared_ptr<Texture> texture = next->texture.lock();
        // Its own source still: a picture read again at another density is another.
        const bool wanted =
            texture != nullptr && texture->source() == next->source && !next->source->Claimed();
        if (wanted && (!next->source->Decoded() || (now && !now(*texture)))) {
            ++next;
            continue;
        }
        // A large picture after others waits for a frame of its own.
        if (wanted && uploaded > 0 && pixels + texture->pixelCount() > pixelBudget) {
            // With a budget of 1000 pixels and 600 uploaded, a picture of 500 waits; one of 2000
            // goes through when it is the first of its call.
            break;
        }
        if (wanted) {
            upload(*texture);
            pixels += texture->pixelCount();
            ++uploaded;
        }
        next = uploads_.erase(next);
    }
    return uploaded;
}

void PictureStore::StartWorkers(int count) {
    if (!workers_.empty()) {
        return;
    }
    // No worker runs at this point, so the flag needs no lock.
    shared_->stopping = false;
    for (int i = 0; i < count; ++i) {
        workers_.emplace_back([this] { Work(); });
    }
}

int PictureStore::WorkersForMachine(int most) {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // The core count is 0 when the system cannot tell, which gives -1 and so no workers. With
    // `most` at 4, 8 cores give 4 workers and 1 core gives none.
    return std::clamp(cores - 1, 0, most);
}

// Holds the mutex throughout, except while freeing or decoding, so that other threads wait only
// for short bookkeeping.
void PictureStore::Work() {
    Shared& shared = *shared_;
    std::unique_lock lock(shared.mutex);
    for (;;) {
        shared.wake.wait(lock,
                         [&shared] { return shared.stopping || shared.Waiting() || !shared.freed.empty(); });
        // Looked at before any work, so that a stopping pool takes nothing more.
        if (shared.stopping) {
            return;
        }
        if (!shared.freed.empty()) {
            PixelBuffer pixels = std::move(shared.freed.back());
            shared.freed.pop_back();
            lock.unlock();
            pixels.reset();
            lock.lock();
            continue;
        }
        // The wait ended with work to take, so when `asked` is empty, `queue` is not and the
        // budget has room.
        auto& from = shared.asked.empty() ? shared.queue : shared.asked;
        std::shared_ptr<PictureSource> source = std::move(from.front());
        from.pop_front();
        // Its pixels count against the budget until the game uses the
        // picture; one used, let go of or queued twice is passed over.
        const std::size_t pixels = static_cast<std::size_t>(source->width) * source->height;
        // The callback locks the mutex held here, so it must not run inside `CountAhead`. Its weak
        // pointer lets a picture outlive the store, and keeps the queued sources and `Shared` from
        // owning each other in a ring.
        const bool counted =
            !source->Claimed() && source->CountAhead([weak = std::weak_ptr(shared_), pixels] {
                if (const std::shared_ptr<Shared> owner = weak.lock()) {
                    {
                        const std::lock_guard given(owner->mutex);
                        owner->ahead -= pixels;
                    }
                    owner->wake.notify_all();
                    owner->idle.notify_all();
                }
            });
        if (!counted) {
            // Passing over the last entry can leave the pool idle with no decode to announce it,
            // so `WaitForDecodes` is woken from here.
            if (shared.Idle()) {
                shared.idle.notify_all();
            }
            continue;
        }
        // The lock has been held since `CountAhead`, so a picture used meanwhile waits to give its
        // pixels back, and `ahead` cannot drop below zero. With a limit of 1000 and 900 ahead, a
        // picture of 500 still starts and brings `ahead` to 1400; the next one by list waits until
        // it is under 1000.
        shared.ahead += pixels;
        ++shared.busy;
        lock.unlock();
        // DecodeAhead skips a picture claimed already or let go of.
        source->DecodeAhead();
        // This may be the last reference, so it is dropped before the lock is taken again: freeing
        // the pixels then holds up no other thread.
        source.reset();
        lock.lock();
        --shared.busy;
        shared.decoded.notify_all();
        if (shared.Idle()) {
            shared.idle.notify_all();
        }
    }
}

void PictureStore::WaitForDecodes() {
    std::unique_lock lock(shared_->mutex);
    shared_->idle.wait(lock, [this] { return workers_.empty() || shared_->Idle(); });
}

bool PictureStore::WaitForDecode(const Texture& texture, std::chrono::steady_clock::time_point until) {
    const std::shared_ptr<PictureSource> source = texture.source();
    if (source == nullptr || workers_.empty()) {
        return false;
    }
    std::unique_lock lock(shared_->mutex);
    // At the deadline the answer is the condition's value at that moment. Every finished decode
    // wakes this wait, but only this picture's own state ends it.
    return shared_->decoded.wait_until(lock, until,
                                       [&source] { return source->Decoded() || source->Claimed(); });
}

void PictureStore::LimitAhead(std::size_t pixels) {
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->aheadLimit = pixels;
    }
    // A higher limit may give several sleeping workers something to do, hence all are woken.
    shared_->wake.notify_all();
}

void PictureStore::FreeLater(PixelBuffer pixels) {
    if (pixels == nullptr || workers_.empty()) {
        return;
    }
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->freed.push_back(std::move(pixels));
    }
    shared_->wake.notify_one();
}

void PictureStore::StopWorkers() {
    // Buffers not yet freed move here and go when the function returns, outside the lock.
    std::vector<PixelBuffer> freed;
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
        shared_->queue.clear();
        shared_->asked.clear();
        freed.swap(shared_->freed);
    }
    shared_->wake.notify_all();
    for (std::thread& worker : workers_) {
        // A decode already running is finished first, so this can take as long as one picture.
        worker.join();
    }
    workers_.clear();
    shared_->stopping = false;
}

void PictureStore::Clear() {
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->queue.clear();
        shared_->asked.clear();
    }
    textures_.clear();
    pruneAt_ = kLeastPruneAt;
    held_.clear();
    missing_.clear();
    // A fresh object rather than an emptied one: sources from before keep the old one, so a late
    // decode of theirs cannot mark a path broken in the refilled store.
    broken_ = std::make_shared<BrokenPictures>();
    uploads_.clear();
}
