// Identification letters, the status texts and the address box rules, without
// windows.
#include <gtest/gtest.h>

#include "core/connected_device.h"
#include "spi/connection_texts.h"
#include "spi/identification.h"
#include "spi/port_address.h"
#include "spi/port_lock.h"

namespace {

// One letter with the device kind it names and the connection state expected after
// Record_Connection records it.
struct LetterCase {
    int Letter;
    DeviceKind Kind;
    const char* Last_Connected;  // after Record_Connection; nullptr = unchanged
    CallerKind Caller_Kind;
    const char* Device_Letter;
};

// A Caller_Kind no letter gives, to see it left alone.
constexpr CallerKind Before = static_cast<CallerKind>(9);

// The letters M, H, L, l and h name the motor interface, and U, u, S and s name the speed control.
// Each of these sets all three fields. '$' sets the last connection and the caller but keeps
// Device_Letter. Any other letter, including 'm', 0 and 255, changes nothing.
const LetterCase Letter_Cases[] = {
    {'M', DeviceKind::Motor_Interface, "Motor Interface", CallerKind::Motor_Interface_Editor, "M"},
    {'H', DeviceKind::Motor_Interface, "Motor Interface", CallerKind::Motor_Interface_Editor, "H"},
    {'L', DeviceKind::Motor_Interface, "Motor Interface", CallerKind::Motor_Interface_Editor, "L"},
    {'l', DeviceKind::Motor_Interface, "Motor Interface", CallerKind::Motor_Interface_Editor, "l"},
    {'h', DeviceKind::Motor_Interface, "Motor Interface", CallerKind::Motor_Interface_Editor, "h"},
    {'U', DeviceKind::Speed_Control, "Speed Control", CallerKind::Speed_Control_Editor, "U"},
    {'u', DeviceKind::Speed_Control, "Speed Control", CallerKind::Speed_Control_Editor, "u"},
    {'S', DeviceKind::Speed_Control, "Speed Control", CallerKind::Speed_Control_Editor, "S"},
    {'s', DeviceKind::Speed_Control, "Speed Control", CallerKind::Speed_Control_Editor, "s"},
    {'$', DeviceKind::Boot_Loader, "UPGRADE", CallerKind::Main_Window, "before"},
    {'X', DeviceKind::None, "before", Before, "before"},
    {'m', DeviceKind::None, "before", Before, "before"},
    {0, DeviceKind::None, "before", Before, "before"},
    {255, DeviceKind::None, "before", Before, "before"},
};

// The state is seeded with "before" values so a field the letter leaves alone can be told apart
// from one that was set.
TEST(Identification, LettersNameTheDeviceAndTheWindowToReturnTo) {
    for (const LetterCase& c : Letter_Cases) {
        SCOPED_TRACE(c.Letter);
        EXPECT_EQ(Device_Kind_Of(c.Letter), c.Kind);
        ConnectedDevice state;
        state.Last_Connected = "before";
        state.Caller_Kind = Before;
        state.Device_Letter = "before";
        Record_Connection(state, c.Letter);
        EXPECT_EQ(state.Last_Connected, c.Last_Connected);
        EXPECT_EQ(state.Caller_Kind, c.Caller_Kind);
        EXPECT_EQ(state.Device_Letter, c.Device_Letter);
    }
}

TEST(Identification, ReadCommandIsFollowedByTenBytesOf255) {
    IdentifyCells request{};
    // The return is 10, while the request holds 11 cells: the command byte followed by ten 255s.
    EXPECT_EQ(Build_Identify_Command(request, 64), 10);
    EXPECT_EQ(std::vector<int>(request.begin(), request.end()),
              (std::vector<int>{64, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255}));
}

// Only cells 1 to 3 are written: the simulated letter, 19 and 0. Cell 0 and cells 4 to 10 keep
// their 7s.
TEST(Identification, SimulatedAnswerCarriesTheSwitchLetter) {
    ConnectedDevice device;
    std::vector<int> reply(11, 7);
    device.Sim_Device = "S";
    Simulate_Identify(device, reply);
    EXPECT_EQ(reply, (std::vector<int>{7, 'S', 19, 0, 7, 7, 7, 7, 7, 7, 7}));
}

// Indexes 0 to 4 are LPT ports of the same number. From 5 on they are Comm ports numbered index
// minus 4, so 14 is Comm10.
TEST(ConnectionTexts, ConnectedLineNamesTheParallelOrComPort) {
    const std::pair<int, const char*> cases[] = {
        {0, "Connected - LPT0"},  {1, "Connected - LPT1"},  {4, "Connected - LPT4"},
        {5, "Connected - Comm1"}, {7, "Connected - Comm3"}, {14, "Connected - Comm10"},
    };
    for (const auto& [index, text] : cases) {
        EXPECT_EQ(Connected_Text(index), text);
    }
    EXPECT_EQ(Trying_Lpt_Text(3), "Trying LPT Port 3");
    EXPECT_EQ(Trying_Comm_Text(10), "Trying USB/Comm Port 10");
}

TEST(ConnectionTexts, AdviceIsIndentedWithFourAndThirtyBlanks) {
    const QString blanks(30, ' ');
    EXPECT_EQ(Advice_Text(), "    Make sure that:\n" + blanks + "Cable is Connected.\n" + blanks +
                                 "Power Applied\n");
    // The serial advice names the dialout group. The parallel advice names the lp group and the
    // device path.
    EXPECT_TRUE(Permission_Advice_Line("/dev/ttyUSB0", PortKind::Serial).contains("dialout"));
    EXPECT_TRUE(Permission_Advice_Line("/dev/parport0", PortKind::Parallel).contains(" lp"));
    EXPECT_TRUE(
        Permission_Advice_Line("/dev/parport0", PortKind::Parallel).contains("/dev/parport0"));
}

// Index 0 is named by its base address in four hex digits. A holder with no name shows only its
// process, and an empty holder reads "another program".
TEST(ConnectionTexts, PortInUseNamesThePortItsFileAndWhatIsKnownOfTheHolder) {
    const struct {
        int Port_Index;
        std::uint16_t Base;
        PortHolder Holder;
        const char* Text;
    } cases[] = {
        {5, 0, {1234, "spi-interface"}, "COM1 (/dev/x) is in use by spi-interface (process 1234)"},
        {14, 0, {77, ""}, "COM10 (/dev/x) is in use by process 77"},
        {2, 0x278, {}, "LPT2 (/dev/x) is in use by another program"},
        {0, 0x3BC, {9, "minicom"}, "LPT 03BC (/dev/x) is in use by minicom (process 9)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Port_In_Use_Text(Port_Name_Text(c.Port_Index, c.Base), "/dev/x", c.Holder),
                  c.Text);
    }
    // The advice line adds four blanks in front and a full stop at the end.
    EXPECT_EQ(In_Use_Advice_Line("COM1 (/dev/x) is in use by process 77"),
              "    COM1 (/dev/x) is in use by process 77.");
}

// Addresses are padded with zeros to four digits.
TEST(PortAddress, ShownAsFourUpperCaseHexDigits) {
    const std::pair<std::uint16_t, const char*> cases[] = {
        {0x3BC, "03BC"}, {0, "0000"}, {0xE800, "E800"}, {0xFFFF, "FFFF"}, {0x278, "0278"}};
    for (const auto& [address, text] : cases) {
        EXPECT_EQ(Port_Address_Text(address), text);
    }
}

// Lowercase a to f become uppercase. Every other key gets an empty result, including backspace,
// blank and control characters.
TEST(PortAddress, TypedKeysAreHexDigitsInUpperCase) {
    const std::pair<char16_t, char16_t> cases[] = {
        {u'0', u'0'}, {u'9', u'9'}, {u'A', u'A'}, {u'F', u'F'}, {u'a', u'A'},
        {u'f', u'F'}, {u'G', 0},    {u'g', 0},    {u'-', 0},    {u' ', 0},
        {u'\b', 0},   {u'x', 0},    {u'&', 0},    {u'\x16', 0},
    };
    for (const auto& [typed, result] : cases) {
        SCOPED_TRACE(static_cast<int>(typed));
        const auto accepted = Filter_Address_Key(QChar(typed));
        if (result == 0) {
            EXPECT_FALSE(accepted.has_value());
        } else {
            ASSERT_TRUE(accepted.has_value());
            EXPECT_EQ(accepted->unicode(), result);
        }
    }
}

// The text is read as hex up to its first other character, so "12G4" gives 0x12. Empty text gives
// back the previous address.
TEST(PortAddress, BoxTextReadAsAddressAndEmptyKeepsThePrevious) {
    const struct {
        const char* Text;
        std::uint16_t Previous;
        std::uint16_t Address;
    } cases[] = {
        {"E800", 0x378, 0xE800}, {"03BC", 0, 0x3BC}, {"FFFF", 0, 0xFFFF}, {"8000", 0, 0x8000},
        {"1", 0x378, 0x1},       {"", 0x378, 0x378}, {"", 0, 0},          {"12G4", 0, 0x12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(Parse_Port_Address(c.Text, c.Previous), c.Address);
    }
}

}  // namespace
