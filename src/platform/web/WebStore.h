// The key-value store of the browser build: the same string values by key
// as the desktop store, kept in memory and written as the same store text
// into one item of the page's local storage on Flush.
//
// Local storage writes an item whole or not at all, so a flush never leaves
// a torn store. An item that cannot be read as store text (tampered with) is
// kept aside under a new item name and the store starts empty; it is never
// overwritten. Storage that is disabled, full or refuses the aside copy gives
// one error line, and the store keeps working in memory: the game plays on
// without saving. Owned by the browser backend.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/StoreText.h"
#include "platform/web/StorageArea.h"

class WebStore {
public:
    static constexpr std::string_view kItemName = "zandrel.store";

    // Where the store reports: information (an item kept aside) and errors.
    std::function<void(std::string_view)> log;
    std::function<void(std::string_view)> logError;

    // Uses `area` (null: memory only) and reads the store item there.
    void Open(StorageArea* area);

    std::optional<std::string> Get(std::string_view key) const;
    void Set(std::string_view key, std::string_view value);
    // Writes the store when it has changed since the last write; answers
    // whether the storage now holds what is in memory.
    bool Flush();
    bool HasUnsavedChanges() const { return changed_; }

private:
    void KeepAside(const std::string& text, std::string_view reason);
    std::string AsideName();
    void ReportWriteError(std::string_view message);

    StorageArea* area_ = nullptr;
    StoreValues values_;
    bool writable_ = false;
    bool changed_ = false;
    bool writeErrorReported_ = false;
};
