/*
 * Checks Raw_Port_Allowed and Raw_Port_Base_Allowed against listings in the /proc/ioports format
 * and against lists of ini bases; each case runs as a table row whose text names it when it fails.
 */
#include "spi/raw_port_policy.h"

#include <gtest/gtest.h>

namespace {

// A /proc/ioports as root sees it: parport0 at 0x378 with its extended
// registers, the PCI configuration registers, a serial port.
const char* const kListing =
    "0000-0cf7 : PCI Bus 0000:00\n"
    "  0000-001f : dma1\n"
    "  02f8-02ff : serial\n"
    "  0378-037a : parport0\n"
    "  03bc-03be : lp_legacy\n"
    "  0778-077a : parport0\n"
    "0cf8-0cff : PCI conf1\n"
    "d000-d007 : parport_pc\n";

// The same list as a user without raw I/O rights sees it.
const char* const kHiddenListing =
    "0000-0000 : PCI Bus 0000:00\n"
    "  0000-0000 : parport0\n"
    "0000-0000 : PCI conf1\n";

// A parport entry, here parport0 or parport_pc, allows its whole listed range, and 0378-037a stops
// at 0x37A. A classic base such as 0x3BC passes only when some entry lists it, under any name.
// Each ini base adds base to base + 2.
TEST(RawPortPolicy, OnlyParallelPortRegistersAreAllowed) {
    struct Case {
        const char* what;
        const char* listing;
        std::vector<std::uint16_t> ini;
        std::uint16_t address;
        bool allowed;
    };
    // All-zero ranges, the way the list looks without rights, allow nothing. Broken lines are
    // skipped, while a good line among them still counts.
    const Case cases[] = {
        {"listed parport, data", kListing, {}, 0x378, true},
        {"listed parport, control", kListing, {}, 0x37A, true},
        {"past the listed parport", kListing, {}, 0x37B, false},
        {"parport's extended registers", kListing, {}, 0x779, true},
        {"parport driver by another name", kListing, {}, 0xD004, true},
        {"classic base listed by another driver", kListing, {}, 0x3BC, true},
        {"classic base listed, status", kListing, {}, 0x3BD, true},
        {"classic base not listed", kListing, {}, 0x278, false},
        {"classic base, empty list", "", {}, 0x378, false},
        {"PCI configuration address", kListing, {}, 0xCF8, false},
        {"PCI configuration data", kListing, {}, 0xCF9, false},
        {"inside the PCI bus range only", kListing, {}, 0x100, false},
        {"serial port", kListing, {}, 0x2F8, false},
        {"serial port named in the ini", kListing, {0x2F8}, 0x2F8, true},
        {"ini base's control register", kListing, {0x2F8}, 0x2FA, true},
        {"past the ini base's registers", kListing, {0x2F8}, 0x2FB, false},
        {"PCI address with another ini base", kListing, {0x2F8, 0xE800}, 0xCF8, false},
        {"second ini base", "", {0x2F8, 0xE800}, 0xE801, true},
        {"hidden addresses allow nothing", kHiddenListing, {}, 0x0000, false},
        {"hidden addresses, classic base", kHiddenListing, {}, 0x378, false},
        {"garbage",
         "parport0\n378 : parport0\nxyz-0378 : parport0\n0380-0378 : parport1\n\x01",
         {},
         0x378,
         false},
        {"garbage around a good line", "junk\n0378-037a : parport0\njunk", {}, 0x379, true},
        {"entry without a name", "0378-037a :\n", {}, 0x378, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Raw_Port_Allowed(c.address, QString::fromLatin1(c.listing), c.ini), c.allowed)
            << c.what;
    }
}

// A base passes only if base, base + 1 and base + 2 all pass: 0x379 fails on 0x37B, and 0xFFFE
// fails even as an ini base because base + 2 goes past 0xFFFF.
TEST(RawPortPolicy, APortNeedsAllThreeRegisters) {
    const QString listing = QString::fromLatin1(kListing);
    struct Case {
        std::uint16_t base;
        std::vector<std::uint16_t> ini;
        bool allowed;
    };
    const Case cases[] = {
        {0x378, {}, true},   {0x379, {}, false},        {0xCF8, {}, false},
        {0x3BC, {}, true},   {0x278, {}, false},        {0x2F8, {0x2F8}, true},
        {0xFFFE, {}, false}, {0xFFFE, {0xFFFE}, false}, {0x0CF8, {0x2F8}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Raw_Port_Base_Allowed(c.base, listing, c.ini), c.allowed) << c.base;
    }
}

}  // namespace
