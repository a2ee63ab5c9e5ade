#include "platform/sdl/FilesReadAhead.h"

#include "platform/SmallFile.h"

FilesReadAhead::~FilesReadAhead() {
    Stop();
}

namespace {

// What is read of a file touched: its header and more.
constexpr std::size_t kTouchedBytes = 4096;
// Reading threads: a disk answers several reads at once faster than one
// after the other (a first start after a boot reads them all from it).
constexpr int kReaders = 4;

}  // namespace

void FilesReadAhead::Start(std::vector<std::string> files, std::vector<std::string> touched,
                           std::size_t largest) {
    Stop();
    files_ = std::move(files);
    touched_ = std::move(touched);
    {
        const std::lock_guard lock(mutex_);
        waiting_.insert(files_.begin(), files_.end());
    }
    next_ = 0;
    for (int i = 0; i < kReaders; ++i) {
        threads_.emplace_back([this, largest] { Read(largest); });
    }
}

void FilesReadAhead::Read(std::size_t largest) {
    // Each reader takes the next file of the list, the files held first.
    for (std::size_t next = next_++; next < files_.size() + touched_.size() && !stopping_; next = next_++) {
        if (next >= files_.size()) {
            std::string bytes;
            std::string error;
            ReadFileStart(touched_[next - files_.size()], largest, kTouchedBytes, bytes, error);
            continue;
        }
        const std::string& file = files_[next];
        {
            const std::lock_guard lock(mutex_);
            if (!waiting_.contains(file)) {
                continue;
            }
        }
        auto bytes = std::make_shared<std::string>();
        std::string error;
        if (!ReadSmallFile(file, largest, *bytes, error)) {
            continue;  // the caller reads it and names why
        }
        const std::lock_guard lock(mutex_);
        if (waiting_.erase(file) > 0) {
            read_.insert_or_assign(file, std::move(bytes));
        }
    }
}

std::shared_ptr<const std::string> FilesReadAhead::Take(const std::string& file) {
    const std::lock_guard lock(mutex_);
    waiting_.erase(file);
    const auto found = read_.find(file);
    if (found == read_.end()) {
        return nullptr;
    }
    std::shared_ptr<const std::string> bytes = std::move(found->second);
    read_.erase(found);
    return bytes;
}

void FilesReadAhead::Wait() {
    for (std::thread& thread : threads_) {
        thread.join();
    }
    threads_.clear();
}

void FilesReadAhead::Stop() {
    stopping_ = true;
    Wait();
    stopping_ = false;
    const std::lock_guard lock(mutex_);
    files_.clear();
    touched_.clear();
    read_.clear();
    waiting_.clear();
}
