// What an outside address from the settings (the privacy policy, the store
// page) is, before it reaches the system's opener: only a web address
// (http or https) is ever opened, so that a settings file or a replay cannot
// open a local file, a program's desktop entry or an option-like word. The
// phone store's own scheme is known, so that the desktop and the browser,
// which cannot open it, say so without calling it an error.
#pragma once

#include <string_view>

class PlatformBackend;

enum class AddressKind {
    Web,         // http:// or https:// with a host, and no space or control character
    PhoneStore,  // market://, the phone store's page of the game
    Refused,     // anything else
};

AddressKind KindOfAddress(std::string_view url);

// Whether `url` may go to the system's opener. When not, `backend` logs one
// line: a note for the phone store's address, an error for anything else.
bool MayOpenAddress(PlatformBackend& backend, std::string_view url);
