/*
 * Reads one storage item into a map on Open, serves Get and Set from that map alone, and writes
 * the whole map back on Flush. Open comes first, since it sets the state the rest relies on:
 * writable_ decides whether Flush may touch the item, changed_ whether it needs to. Text that does
 * not parse goes through KeepAside, which clears writable_ if the copy fails.
 */
#include "platform/web/WebStore.h"

#include <ctime>

void WebStore::Open(StorageArea* area) {
    area_ = area;
    values_.clear();
    changed_ = false;
    writable_ = false;
    writeErrorReported_ = false;
    if (area_ == nullptr) {
        return;
    }
    std::optional<std::string> text;
    std::string error;
    if (!area_->Read(kItemName, text, error)) {
        ReportWriteError("The browser's local storage cannot be used (" + error +
                         "); the game runs without saving.");
        return;
    }
    // A missing item still leaves the store writable, so the first Flush after a Set creates it.
    writable_ = true;
    if (!text) {
        return;
    }
    std::string problem;
    std::optional<StoreValues> stored = ParseStoreText(*text, problem);
    if (!stored) {
        KeepAside(*text, problem);
        return;
    }
    values_ = std::move(*stored);
}

// "zandrel.store.corrupt-<date>-<time>[-<n>]", a name no item has yet.
std::string WebStore::AsideName() {
    char stamp[32] = "";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = std::string(kItemName) + ".corrupt-" + stamp;
    std::string name = base;
    std::optional<std::string> taken;
    std::string error;
    // With the base name and "-1" both taken, the third read finds "-2" free and the loop ends.
    for (int n = 1; area_->Read(name, taken, error) && taken; ++n) {
        name = base + "-" + std::to_string(n);
    }
    return name;
}

void WebStore::KeepAside(const std::string& text, std::string_view reason) {
    const std::string aside = AsideName();
    std::string error;
    if (!area_->Write(aside, text, error)) {
        // Never overwrite a store we could not read: keep it all in memory.
        writable_ = false;
        ReportWriteError("The stored game in the browser (\"" + std::string(kItemName) +
                         "\") cannot be read (" + std::string(reason) + ") nor kept aside (" + error +
                         "); the game runs without saving.");
        return;
    }
    // Removed only after the copy is written, so the text is in storage at every moment.
    area_->Remove(kItemName);
    if (log) {
        log("The stored game in the browser (\"" + std::string(kItemName) + "\") cannot be read (" +
            std::string(reason) + "); kept it as \"" + aside + "\" and started with an empty store.");
    }
}

std::optional<std::string> WebStore::Get(std::string_view key) const {
    if (const auto found = values_.find(key); found != values_.end()) {
        return found->second;
    }
    return std::nullopt;
}

void WebStore::Set(std::string_view key, std::string_view value) {
    const auto found = values_.find(key);
    // Setting an equal value leaves changed_ alone, which spares the next Flush a write.
    if (found != values_.end() && found->second == value) {
        return;
    }
    values_.insert_or_assign(std::string(key), std::string(value));
    changed_ = true;
}

bool WebStore::Flush() {
    if (!changed_) {
        return writable_;
    }
    if (!writable_) {
        return false;
    }
    std::string error;
    if (!area_->Write(kItemName, FormatStoreText(values_), error)) {
        ReportWriteError("Cannot save the game in the browser's local storage (" + error + ").");
        return false;
    }
    // Cleared only after a successful write, so a failed Flush is tried again by the next one.
    changed_ = false;
    return true;
}

void WebStore::ReportWriteError(std::string_view message) {
    // One report per Open; later failures show only in the answer of Flush.
    if (writeErrorReported_) {
        return;
    }
    writeErrorReported_ = true;
    if (logError) {
        logError(message);
    }
}
