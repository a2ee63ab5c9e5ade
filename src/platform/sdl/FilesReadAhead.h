// Files read into memory by a few threads of their own before the game loads
// them, so that the game thread finds their bytes ready instead of waiting
// for the disk: the sounds and the bitmap fonts' glyphs, hundreds of small
// files that the game loads all at once. Owned by the SDL backend, which
// starts it with the files of the density it reads and takes each file's
// bytes as it loads the picture or the sound.
//
// A file asked for before it has been read is not waited for: the caller
// reads it itself, and it is not read ahead any more. A file that cannot be
// read is left to the caller too, which names the reason.
//
// Files too large to hold (large pictures the game loads later, of which it
// reads only the header at load) are touched instead: their first bytes are
// read and dropped, so that the system has them cached when the game thread
// reads them.
#pragma once

#include <atomic>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

class FilesReadAhead {
public:
    FilesReadAhead() = default;
    ~FilesReadAhead();
    FilesReadAhead(const FilesReadAhead&) = delete;
    FilesReadAhead& operator=(const FilesReadAhead&) = delete;

    // Reads `files` in that order, each of at most `largest` bytes, then
    // touches `touched`, on a few threads of its own; the files of an
    // earlier start are forgotten.
    void Start(std::vector<std::string> files, std::vector<std::string> touched, std::size_t largest);
    // The bytes of `file` when they have been read ahead, handed over once;
    // null otherwise, and then `file` is not read ahead any more.
    std::shared_ptr<const std::string> Take(const std::string& file);
    // Ends the reading and forgets every file.
    void Stop();
    // Waits until every file has been read or passed over (for tests).
    void Wait();

private:
    void Read(std::size_t largest);

    std::mutex mutex_;
    std::vector<std::string> files_;
    std::vector<std::string> touched_;
    std::map<std::string, std::shared_ptr<const std::string>, std::less<>> read_;
    std::set<std::string, std::less<>> waiting_;  // neither read ahead nor asked for yet
    std::atomic<bool> stopping_ = false;
    std::atomic<std::size_t> next_ = 0;  // the next of files_, then of touched_, to read
    std::vector<std::thread> threads_;
};
