/*
 * Counts on a worker thread how many files of a list exist; Start launches it, Stop cuts it short
 * between two files and Present polls without blocking.
 */
#include "platform/sdl/FileCount.h"

#include <filesystem>

FileCount::~FileCount() {
    Stop();
}

void FileCount::Start(std::vector<std::string> files) {
    Stop();
    files_ = std::move(files);
    thread_ = std::thread([this] { Count(); });
}

void FileCount::Count() {
    std::size_t present = 0;
    for (const std::string& file : files_) {
        if (stopping_) {
            return;
        }
        std::error_code error;
        present += std::filesystem::exists(file, error) ? 1 : 0;
    }
    // Stored before done_ is raised, so a caller that sees done_ reads the final count.
    present_ = present;
    done_ = true;
}

std::optional<std::size_t> FileCount::Present() const {
    if (!done_) {
        return std::nullopt;
    }
    return present_.load();
}

void FileCount::Wait() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

void FileCount::Stop() {
    stopping_ = true;
    Wait();
    // Lowered only after the join, or the old thread could miss it and run on.
    stopping_ = false;
    done_ = false;
    present_ = 0;
    files_.clear();
}
