// The persistent key-value store: string values by key, kept in memory and
// written to one JSON file in the data folder on Flush.
//
// A flush writes a temporary file of its own name beside the store, syncs it
// and renames it over the old one, so a crash leaves either the old or the
// new store. Only a regular file of at most kLargestFile bytes is read; a
// store file that cannot be read (anything else in its place included) is
// moved aside under a new name and the store starts empty; it is never
// overwritten. A folder that cannot be written gives one error line, and the
// store keeps working in memory.
//
// The store holds a lock on its folder while it is open: a second copy of
// the game on the same folder reads the saves but says in one line that
// another copy holds them, and keeps its own changes in memory.
// Owned by the SDL backend.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/StoreText.h"

class FileStore {
public:
    static constexpr std::string_view kFileName = "store.json";
    static constexpr std::size_t kLargestFile = std::size_t{4} << 20;  // a real store holds a few kilobytes

    FileStore() = default;
    ~FileStore();
    FileStore(const FileStore&) = delete;
    FileStore& operator=(const FileStore&) = delete;

    // Where the store reports: information (a file moved aside) and errors.
    std::function<void(std::string_view)> log;
    std::function<void(std::string_view)> logError;

    // Uses `folder` (created when missing), locks it and reads the store
    // file there. An empty folder name keeps the store in memory only.
    void Open(const std::string& folder);
    // Gives the folder's lock back; the values stay readable in memory.
    void Close();

    std::optional<std::string> Get(std::string_view key) const;
    void Set(std::string_view key, std::string_view value);
    // Writes the store when it has changed since the last write; answers
    // whether the file now holds what is in memory.
    bool Flush();
    bool HasUnsavedChanges() const { return changed_; }

    const std::string& filePath() const { return filePath_; }
    // Every key and its value, as the store holds them now.
    const std::map<std::string, std::string, std::less<>>& values() const { return values_; }

private:
    // Takes the folder's lock; false when another store holds it.
    bool LockFolder(const std::string& folder);
    // Removes temporary files that an interrupted flush left behind.
    void RemoveLeftovers() const;
    void ReadFile();
    void MoveAside(std::string_view reason);
    bool WriteFile(const std::string& text, std::string& error) const;
    void ReportWriteError(std::string_view message);

    StoreValues values_;
    std::string filePath_;
    bool writable_ = false;
    bool changed_ = false;
    bool writeErrorReported_ = false;
    int folderLock_ = -1;  // open descriptor of the folder, locked, while the store is open
};
