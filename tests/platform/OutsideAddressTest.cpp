/*
 * Runs a table of addresses through KindOfAddress, which sorts them into web pages, phone store
 * links and refused ones.
 */
#include <gtest/gtest.h>

#include "platform/OutsideAddress.h"

namespace {

TEST(OutsideAddressTest, OnlyWebAddressesWithAHostOpen) {
    // The refused rows include near misses: three slashes leave the host empty, a space or line
    // break spoils an otherwise good address, and the scheme must be in lower case.
    const struct {
        const char* url;
        AddressKind kind;
    } cases[] = {
        {"https://zandrel.example/privacy-policy.html", AddressKind::Web},
        {"http://zandrel.example", AddressKind::Web},
        {"market://details?id=zandrel", AddressKind::PhoneStore},
        {"market://", AddressKind::Refused},
        {"file:///etc/passwd", AddressKind::Refused},
        {"/usr/share/applications/evil.desktop", AddressKind::Refused},
        {"evil.desktop", AddressKind::Refused},
        {"--help", AddressKind::Refused},
        {"https:///etc/passwd", AddressKind::Refused},
        {"https://", AddressKind::Refused},
        {"https://a.example/ --help", AddressKind::Refused},
        {"https://a.example/\n--help", AddressKind::Refused},
        {"javascript:alert(1)", AddressKind::Refused},
        {"HTTPS://a.example", AddressKind::Refused},
        {"", AddressKind::Refused},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KindOfAddress(c.url), c.kind) << c.url;
    }
}

}  // namespace
