// The page's local storage as a storage area for the browser store. Reads
// and writes go straight to window.localStorage; a browser that disables it
// or a full quota answers with the browser's own error message.
#pragma once

#include "platform/web/StorageArea.h"

class LocalStorage : public StorageArea {
public:
    bool Read(std::string_view name, std::optional<std::string>& text, std::string& error) override;
    bool Write(std::string_view name, std::string_view text, std::string& error) override;
    void Remove(std::string_view name) override;
};
