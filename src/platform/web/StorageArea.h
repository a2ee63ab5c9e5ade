// Where the browser store keeps its text: named items of text, as the
// page's local storage holds them. The browser backend hands the store the
// page's local storage; tests hand it a map that can be full or disabled.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class StorageArea {
public:
    virtual ~StorageArea() = default;

    // Reads the item `name` into `text` (nothing when there is no such item).
    // Answers false, with `error` set, when the storage cannot be used.
    virtual bool Read(std::string_view name, std::optional<std::string>& text, std::string& error) = 0;
    // Writes or replaces the item; answers false, with `error` set, when the
    // storage refuses it (full, disabled).
    virtual bool Write(std::string_view name, std::string_view text, std::string& error) = 0;
    virtual void Remove(std::string_view name) = 0;
};
