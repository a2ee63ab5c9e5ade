/*
 * Sorts an address by its scheme, what follows it and a scan for spaces and control characters,
 * and lets only the Web kind through. MayOpenAddress acts on KindOfAddress's answer and logs each
 * refusal.
 */
#include "platform/OutsideAddress.h"

#include <algorithm>
#include <string>

#include "platform/Platform.h"
#include "platform/PrintableText.h"

namespace {

// The rest of the address after `scheme`, when it begins with it.
bool AfterScheme(std::string_view url, std::string_view scheme, std::string_view& rest) {
    if (!url.starts_with(scheme)) {
        return false;
    }
    rest = url.substr(scheme.size());
    return true;
}

}  // namespace

AddressKind KindOfAddress(std::string_view url) {
    const bool plain = std::none_of(url.begin(), url.end(), [](char c) {
        // Unsigned, so that the bytes of UTF-8 letters lie above 0x7F and pass; as signed chars
        // they would be negative and count as control characters.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
    std::string_view rest;
    if (plain && (AfterScheme(url, "https://", rest) || AfterScheme(url, "http://", rest))) {
        // A host must follow: "https:///etc/passwd" names a local path.
        return !rest.empty() && rest.front() != '/' ? AddressKind::Web : AddressKind::Refused;
    }
    if (plain && AfterScheme(url, "market://", rest) && !rest.empty()) {
        return AddressKind::PhoneStore;
    }
    return AddressKind::Refused;
}

bool MayOpenAddress(PlatformBackend& backend, std::string_view url) {
    switch (KindOfAddress(url)) {
        case AddressKind::Web:
            return true;
        case AddressKind::PhoneStore:
            backend.Log("The phone store's address is not opened here: \"" + PrintableText(url, 200) + "\"");
            return false;
        case AddressKind::Refused:
            break;
    }
    backend.LogError("Not a web address, not opened: \"" + PrintableText(url, 200) + "\"");
    return false;
}
