// How many of a list of files exist, counted on a thread of its own so that
// the game thread waits for no disk: the SDL backend's check that its
// assets folder holds what the game loads, made while the first screens run.
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class FileCount {
public:
    FileCount() = default;
    ~FileCount();
    FileCount(const FileCount&) = delete;
    FileCount& operator=(const FileCount&) = delete;

    // Starts counting `files`; a count running is ended first.
    void Start(std::vector<std::string> files);
    // How many of them exist, once all have been looked for; nothing before.
    std::optional<std::size_t> Present() const;
    // Ends a count running and forgets it.
    void Stop();
    // Waits until the count is complete (for tests).
    void Wait();

private:
    void Count();

    std::vector<std::string> files_;
    std::atomic<bool> stopping_ = false;
    std::atomic<bool> done_ = false;
    std::atomic<std::size_t> present_ = 0;
    std::thread thread_;
};
