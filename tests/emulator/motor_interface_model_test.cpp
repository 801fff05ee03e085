/*
 * Drives the motor-interface device model through whole request and reply exchanges and checks
 * both the bytes it answers and the settings it keeps, for each device letter and firmware
 * version. Each test builds a fresh model from an identity, seeds its settings or fault byte, and
 * sends requests made with Read, Bytes and Seal through Exchange. It then compares reply bytes at
 * fixed positions or whole Settings values. Reply byte 1 always carries the device letter. The
 * last test covers the named-field setters of the motor-interface and speed-control settings,
 * which share one number syntax.
 */
#include "motor_interface_model.h"

#include <gtest/gtest.h>

#include "exchange.h"
#include "speed_control_settings.h"

namespace {

DeviceIdentity Mi_Identity(char letter, const char* version) {
    DeviceIdentity id;
    id.Letter = letter;
    id.Version = *FirmwareVersion::From_Text(QString::fromLatin1(version));
    id.Unlock_Code = QStringLiteral("4871203");
    id.Access_Text = QStringLiteral("KVLBOOT");
    return id;
}

// The arguments are brace-initialised into MotorParameters in this order, so they must follow that
// struct's member order: MRC, MHC, MSEL, half/full, HCDT, direction, clock type.
MotorParameters Parameters(std::uint32_t mrc, std::uint32_t mhc, std::uint32_t msel,
                           std::uint32_t hlfful, std::uint32_t hcdt, std::uint32_t cw_ccw,
                           std::uint32_t clktyp) {
    return {mrc, mhc, msel, hlfful, hcdt, cw_ccw, clktyp};
}

}  // namespace

TEST(EmulatorMotorInterface, FullReadLayoutsByClassAndVersion) {
    // User block 30, 6, 128 microsteps, CCW, HCDT 0x1234, clock 2; defaults 25, 5, 256, CW.
    struct Case {
        char letter;
        const char* version;
        QByteArray expected;  // reply bytes 4..15
    };
    const QByteArray uid("ABC");
    // The same user block reads back in a different layout for each class and version. HCDT goes
    // high byte first, so 0x1234 becomes 0x12, 0x34. The fault byte 0x11 appears only in some
    // layouts, and unused positions read 255. M 2.5.00 follows the user block with the defaults
    // rather than HCDT and clock, sending 256 microsteps as 0. The H and h layouts have no
    // microstep byte.
    const Case cases[] = {
        {'M', "1.2.00", Bytes({30, 6, 128, 1, 255, 255, 255, 255, 255, 255, 255, 255})},
        {'M', "2.5.00", uid + Bytes({30, 6, 128, 1, 25, 5, 0, 0, 0x11})},
        {'M', "3.0.00", uid + Bytes({30, 6, 128, 1, 0x12, 0x34, 2, 0x11, 255})},
        {'L', "2.0.00", Bytes({30, 6, 128, 1, 0x12, 0x34, 2, 0x11, 255, 255, 255, 255})},
        {'L', "3.1.00", uid + Bytes({30, 6, 128, 1, 0x12, 0x34, 2, 0x11, 255})},
        {'H', "2.0.00", Bytes({30, 6, 1, 0x12, 0x34, 1, 255, 255, 255, 255, 255, 255})},
        {'h', "2.1.00", Bytes({30, 6, 1, 0x12, 0x34, 1, 0x11, 255, 255, 255, 255, 255})},
    };
    for (const Case& c : cases) {
        MotorInterfaceModel device(Mi_Identity(c.letter, c.version));
        device.Settings().User = Parameters(30, 6, 128, 1, 0x1234, 1, 2);
        device.Settings().Defaults = Parameters(25, 5, 256, 0, 500, 0, 0);
        device.Settings().User_ID = uid;
        device.Set_Fault(0x11);
        const QByteArray reply = Exchange(device, Read(0x40, 15));
        // Byte 1 of every read names the class, whichever layout follows.
        EXPECT_EQ(reply[1], c.letter) << c.letter << c.version;
        EXPECT_EQ(reply.mid(4, 12), c.expected) << c.letter << c.version;
        // The short read is the first 8 data bytes of the same reply.
        EXPECT_EQ(Exchange(device, Read(0x40, 8)), reply.left(9)) << c.letter << c.version;
    }
}

TEST(EmulatorMotorInterface, PwmReadByClass) {
    struct Case {
        char letter;
        const char* version;
        QByteArray expected;  // reply bytes 4..8
    };
    // The 0x60 read answers four PWM bytes and then the fault byte. That byte is 0 on 3.0 firmware
    // and 255 on L 2.0.00, while H 3.0.00 answers only 255.
    const Case cases[] = {
        {'L', "3.0.00", Bytes({0xAA, 0x5F, 0x0A, 0x20, 0})},
        {'L', "2.0.00", Bytes({0xAA, 0x5F, 0x0A, 0x20, 255})},
        {'M', "3.0.00", Bytes({0x66, 0x5A, 0xAA, 0x22, 0})},
        {'M', "2.0.00", Bytes({'K', 'V', 'L', 25, 5})},  // no PWM registers: the user block
        {'H', "3.0.00", Bytes({255, 255, 255, 255, 255})},
    };
    for (const Case& c : cases) {
        MotorInterfaceModel device(Mi_Identity(c.letter, c.version));
        EXPECT_EQ(Exchange(device, Read(0x60, 15)).mid(4, 5), c.expected) << c.letter << c.version;
    }
}

TEST(EmulatorMotorInterface, WritesWithTheirLayoutsAndChecksums) {
    struct Case {
        char letter;
        const char* version;
        QByteArray request;
        MotorParameters user;
        QByteArray user_id;
    };
    const Case cases[] = {
        // L-class below 3.0: 25, 5, 256, CW, HCDT 500, clock 0 carry 0x6D.
        {'L', "2.0.00", Bytes({0x80, 25, 5, 0, 0, 0x01, 0xF4, 0, 0x6D, 255, 255}),
         Parameters(25, 5, 256, 0, 500, 0, 0), "KVL"},
        // M-class below 3.0: 25, 5, 256, CW carry 0x62.
        {'M', "2.0.00", Bytes({0x80, 25, 5, 0, 0, 0x62, 255, 255, 255}),
         Parameters(25, 5, 256, 0, 500, 0, 0), "KVL"},
        // M-class from 3.0 carries the user ID first.
        {'M', "3.0.00", Bytes({0x80, 'X', 'Y', 'Z', 40, 10, 16, 1, 0xFD, 0xE8, 1, 0x00, 255}),
         Parameters(40, 10, 16, 0, 65000, 1, 1), "XYZ"},
        // H-class: half step, HCDT before the direction.
        {'H', "2.1.00", Bytes({0x80, 50, 20, 1, 0x01, 0xF4, 1, 0x00, 255}),
         Parameters(50, 20, 256, 1, 500, 1, 0), "KVL"},
    };
    for (Case c : cases) {
        // The checksum sits just before the first 255 filler. Where a case lists 0 there, Seal
        // computes it. Where a case lists a value, as with 0x6D and 0x62, that value is kept, so
        // those cases also check that the model accepts the literal checksum.
        const int checksum = c.request.indexOf(char(255)) - 1;
        if (At(c.request, checksum) == 0) {
            Seal(c.request, checksum);
        }
        MotorInterfaceModel device(Mi_Identity(c.letter, c.version));
        EXPECT_EQ(Exchange(device, c.request)[1], c.letter);
        EXPECT_EQ(device.Last_Transaction()->Verdict, Transaction::Checksum::Good)
            << c.letter << c.version;
        // Writes whose layout has no user ID leave User_ID as the model starts, "KVL". The H write
        // has no microstep byte, so its expected MSEL of 256 is not taken from the request.
        EXPECT_EQ(device.Settings().User, c.user) << c.letter << c.version;
        EXPECT_EQ(device.Settings().User_ID, c.user_id) << c.letter << c.version;

        // One byte off: refused, and the fault byte reports flag 4.
        MotorInterfaceModel other(Mi_Identity(c.letter, c.version));
        // Bumping byte 2 after sealing makes the carried checksum disagree with the data. The
        // whole write must then be refused: the settings stay equal to a fresh model's, and
        // Reported_Fault gives 4.
        c.request[2] = static_cast<char>(At(c.request, 2) + 1);
        Exchange(other, c.request);
        EXPECT_EQ(other.Last_Transaction()->Verdict, Transaction::Checksum::Bad);
        EXPECT_EQ(other.Settings(),
                  MotorInterfaceModel(Mi_Identity(c.letter, c.version)).Settings());
        EXPECT_EQ(other.Reported_Fault(), 4);
    }
}

TEST(EmulatorMotorInterface, DefaultParameterWriteOfFirmware2) {
    MotorInterfaceModel device(Mi_Identity('M', "2.5.00"));
    // Command 0x90 on M 2.5.00 writes the default block with the user ID first: QRS, then 30, 8,
    // 64 microsteps and 1 as the direction. The checksum is sealed into byte 8, and HCDT and the
    // remaining fields keep 500 and 0.
    QByteArray request = Bytes({0x90, 'Q', 'R', 'S', 30, 8, 64, 1, 0, 255, 255, 255});
    Seal(request, 8);
    Exchange(device, request);
    EXPECT_EQ(device.Settings().Defaults, Parameters(30, 8, 64, 0, 500, 1, 0));
    EXPECT_EQ(device.Settings().User_ID, QByteArray("QRS"));
    // The full read then shows the new ID, the user block, the new defaults and a fault byte of 0.
    EXPECT_EQ(Exchange(device, Read(0x40, 15)).mid(4, 12),
              QByteArray("QRS") + Bytes({25, 5, 0, 1, 30, 8, 64, 1, 0}));
}

TEST(EmulatorMotorInterface, PwmWrite) {
    MotorInterfaceModel device(Mi_Identity('L', "3.0.00"));
    // PWM write 0xA0 carries four register bytes with its checksum at byte 5. The 0x60 read
    // returns them unchanged with fault 0, and the user motor parameters are left untouched.
    QByteArray request = Bytes({0xA0, 0x12, 0x34, 0x56, 0x78, 0, 255, 255, 255, 255, 255});
    Seal(request, 5);
    Exchange(device, request);
    EXPECT_EQ(Exchange(device, Read(0x60, 15)).mid(4, 5), Bytes({0x12, 0x34, 0x56, 0x78, 0}));
    EXPECT_EQ(device.Settings().User, MotorParameters{});
}

TEST(EmulatorSettingsByName, NumbersAreDecimalOrHexadecimal) {
    struct Case {
        const char* name;
        const char* value;
        bool accepted;
        std::uint32_t stored;
    };
    // Both setters accept the same number text. Decimal with leading zeros is read as decimal, so
    // 0500 is 500 and not octal. Surrounding spaces are trimmed, and a 0x or 0X prefix gives
    // hexadecimal in either letter case. Trailing letters, a sign, a bare prefix and an unknown
    // field name are refused by both.
    const Case cases[] = {
        {"HCDT", "0500", true, 500},    {"HCDT", " 65000 ", true, 65000},
        {"PWMMSK", "0x66", true, 0x66}, {"PWMMSK", "0XaA", true, 0xAA},
        {"MRC", "12a", false, 0},       {"MRC", "-1", false, 0},
        {"MRC", "0x", false, 0},        {"Nothing", "1", false, 0},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        MotorInterfaceSettings motor;
        EXPECT_EQ(Set_Motor_Interface_Field(motor, name, QString::fromLatin1(c.value)), c.accepted)
            << c.name << "=" << c.value;
        SpeedControlSettings speed;
        EXPECT_EQ(Set_Speed_Control_Field(speed, name, QString::fromLatin1(c.value)), c.accepted)
            << c.name << "=" << c.value;
        if (!c.accepted) {
            continue;
        }
        // Only the HCDT and PWMMSK cases get this far, so the name picks the stored field to
        // compare; the motor model keeps HCDT inside its user block.
        EXPECT_EQ(name == "HCDT" ? motor.User.HCDT : motor.PWMMSK, c.stored) << c.value;
        EXPECT_EQ(name == "HCDT" ? speed.HCDT : speed.PWMMSK, c.stored) << c.value;
    }
}
