// A storage area held in memory for one run: the store of a page script,
// which starts from the script's own values and never reaches the page's
// local storage (a link anyone can craft must not play on the visitor's
// saved game). Owned by the browser backend.
#pragma once

#include <map>
#include <string>

#include "platform/web/StorageArea.h"

class MemoryStorage : public StorageArea {
public:
    std::map<std::string, std::string, std::less<>> items;

    bool Read(std::string_view name, std::optional<std::string>& text, std::string&) override {
        const auto found = items.find(name);
        text = found == items.end() ? std::nullopt : std::optional<std::string>(found->second);
        return true;
    }
    bool Write(std::string_view name, std::string_view text, std::string&) override {
        items.insert_or_assign(std::string(name), std::string(text));
        return true;
    }
    void Remove(std::string_view name) override {
        if (const auto found = items.find(name); found != items.end()) {
            items.erase(found);
        }
    }
};
