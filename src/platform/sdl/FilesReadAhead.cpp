#include "platform/sdl/FilesReadAhead.h"

#include "platform/SmallFile.h"

FilesReadAhead::~FilesReadAhead() {
    Stop();
}

namespace {

// What is read of a file touched: its header and more.
constexpr std::size_t kTouchedBytes = 4096;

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
    thread_ = std::thread([this, largest] { Read(largest); });
}

void FilesReadAhead::Read(std::size_t largest) {
    for (const std::string& file : files_) {
        if (stopping_) {
            return;
        }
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
    for (const std::string& file : touched_) {
        if (stopping_) {
            return;
        }
        std::string bytes;
        std::string error;
        ReadFileStart(file, largest, kTouchedBytes, bytes, error);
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
    if (thread_.joinable()) {
        thread_.join();
    }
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
