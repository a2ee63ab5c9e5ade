// The persistent key-value store: string values by key, kept in memory and
// written to one JSON file in the data folder on Flush.
//
// A flush writes a temporary file beside the store, syncs it and renames it
// over the old one, so a crash leaves either the old or the new store. A
// store file that cannot be read is moved aside under a new name and the
// store starts empty; it is never overwritten. A folder that cannot be
// written gives one error line, and the store keeps working in memory.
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

    // Where the store reports: information (a file moved aside) and errors.
    std::function<void(std::string_view)> log;
    std::function<void(std::string_view)> logError;

    // Uses `folder` (created when missing) and reads the store file there.
    // An empty folder name keeps the store in memory only.
    void Open(const std::string& folder);

    std::optional<std::string> Get(std::string_view key) const;
    void Set(std::string_view key, std::string_view value);
    // Writes the store when it has changed since the last write; answers
    // whether the file now holds what is in memory.
    bool Flush();
    bool HasUnsavedChanges() const { return changed_; }

    const std::string& filePath() const { return filePath_; }

private:
    void ReadFile();
    void MoveAside(std::string_view reason);
    bool WriteFile(const std::string& text, std::string& error) const;
    void ReportWriteError(std::string_view message);

    StoreValues values_;
    std::string filePath_;
    bool writable_ = false;
    bool changed_ = false;
    bool writeErrorReported_ = false;
};
