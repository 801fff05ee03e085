/*
 * Drives the emulated boot loader through SPI exchanges: a command frame goes out, then a read of
 * the same length collects the answer, with the status in byte 3. The tests enter the boot loader
 * with the unlock frame, open it with the access text, erase, write hex records and restart. Each
 * test builds its own device, so state such as the open flag and written memory lasts only within
 * that test.
 */
#include "boot_loader.h"

#include <gtest/gtest.h>

#include "boot_identity.h"
#include "exchange.h"
#include "motor_interface_model.h"
#include "speed_control_model.h"

namespace {

// A command frame: command byte, text, checksum, carriage return, 255, 255.
QByteArray Frame(const QByteArray& text, int command = 0x80) {
    QByteArray frame = Bytes({command}) + text + Bytes({0, 13, 255, 255});
    // Index text.size() + 1 is the 0 placed after the text. Seal sets it so that the command, text
    // and checksum add up to a multiple of 256.
    Seal(frame, static_cast<int>(text.size()) + 1);
    return frame;
}

// Sends a frame, then the answer read of the same length; the answer.
QByteArray Send(DeviceModel& device, const QByteArray& text) {
    const QByteArray frame = Frame(text);
    EXPECT_EQ(Exchange(device, frame)[1], '$') << text.constData();
    // Byte 1 of the frame's reply is '$' when the device takes it. The read then clocks out
    // frame.size() - 1 bytes, which is seven for a three-letter command.
    return Exchange(device, Read(0x40, static_cast<int>(frame.size()) - 1));
}

int Status(DeviceModel& device, const QByteArray& text) {
    return At(Send(device, text), 3);
}

void Open(DeviceModel& device) {
    Send(device, "::z");
    // An ASSERT inside a void helper ends only the helper, not the calling test.
    ASSERT_EQ(Status(device, "KVLBOOT"), 0);
}

}  // namespace

TEST(EmulatorBootLoader, FramesOfTheWorkedExamples) {
    // Worked checksum: 0x80 + 0x3A + 0x3A + 0x65 is 345, 345 mod 256 is 89, and 256 - 89 gives
    // 0xA7.
    EXPECT_EQ(Frame("::e"), Bytes({0x80, 0x3A, 0x3A, 0x65, 0xA7, 0x0D, 0xFF, 0xFF}));
    EXPECT_EQ(At(Frame("::r"), 4), 0x9A);
}

TEST(EmulatorBootLoader, UnlockFrameFromEitherFamily) {
    // The unlock frame uses command 0x8A with 0x8A as its first text byte, and both model families
    // take it. Byte 1 of the reply echoes the family letter whether or not the code is right.
    for (char letter : {'M', 'U'}) {
        std::unique_ptr<DeviceModel> device;
        if (letter == 'M') {
            device = std::make_unique<MotorInterfaceModel>(Boot_Identity(letter));
        } else {
            device = std::make_unique<SpeedControlModel>(Boot_Identity(letter));
        }
        // A wrong code leaves the firmware running.
        EXPECT_EQ(Exchange(*device, Frame("\x8A"
                                          "4871204",
                                          0x8A))[1],
                  letter);
        EXPECT_FALSE(device->In_Boot_Loader());
        EXPECT_EQ(Exchange(*device, Frame("\x8A"
                                          "4871203",
                                          0x8A))[1],
                  letter);
        EXPECT_TRUE(device->In_Boot_Loader());
        EXPECT_TRUE(device->Last_Transaction()->Carries_Secret);
        const QByteArray answer = Exchange(*device, Read(0x40, 12));
        EXPECT_EQ(answer.left(4), Bytes({0, '$', letter, 0}));
    }
}

TEST(EmulatorBootLoader, IdentifiesWithItsFamilyLetter) {
    SpeedControlModel device(Boot_Identity('s', true));
    EXPECT_EQ(Exchange(device, Read(0x40, 10)).left(3), Bytes({0, '$', 's'}));
}

TEST(EmulatorBootLoader, QueriesNeedTheAccessText) {
    SpeedControlModel device(Boot_Identity('U', true));
    EXPECT_EQ(Status(device, "::v"), BootLoader::Not_Allowed);
    EXPECT_EQ(Status(device, "KVLBOOT"), BootLoader::Not_Allowed);  // before "::z"
    Send(device, "::z");
    // A wrong access text after ::z answers Bad_Access and leaves the loader closed.
    EXPECT_EQ(Status(device, "KVLBOOX"), BootLoader::Bad_Access);
    EXPECT_FALSE(device.Boot_Loader().Opened());
    Open(device);
    const QByteArray version = Send(device, "::v");
    // Both queries answer status 0 followed by 0x31, 0x05.
    EXPECT_EQ(version.mid(3, 3), Bytes({0, 0x31, 0x05}));
    EXPECT_EQ(Send(device, "::c").mid(3, 3), Bytes({0, 0x31, 0x05}));
    Exchange(device, Frame("::s"));
    // The 15 serial characters start at byte 4, and two 255 bytes follow them.
    const QByteArray serial = Exchange(device, Read(0x40, 24));
    EXPECT_EQ(serial.mid(4, 15), QByteArray("998877       G2"));
    EXPECT_EQ(serial.mid(19, 2), Bytes({0xFF, 0xFF}));
}

TEST(EmulatorBootLoader, RefusesBadFramesAndRecords) {
    struct Case {
        const char* what;
        QByteArray frame;
        int status;
    };
    QByteArray bad_frame = Frame("::v");
    // Byte 4 is the checksum and byte 5 the carriage return; replacing the return with 10 is
    // refused with the same status as a bad checksum.
    bad_frame[4] = static_cast<char>(At(bad_frame, 4) + 1);
    QByteArray no_return = Frame("::v");
    no_return[5] = 10;
    const Case cases[] = {
        {"bad frame checksum", bad_frame, BootLoader::Bad_Frame_Sum},
        {"no carriage return", no_return, BootLoader::Bad_Frame_Sum},
        {"bad record checksum", Frame(":10400000000102030405060708090A0B0C0D0E0F69"),
         BootLoader::Bad_Record_Sum},
        {"record inside the boot loader", Frame(":0430000001020304C2"), BootLoader::Outside_Memory},
        {"segment beyond memory", Frame(":020000022000DC"), BootLoader::Ok},
        {"record beyond memory", Frame(":0400000001020304F2"), BootLoader::Outside_Memory},
        {"malformed record", Frame(":04400000010203G4F2"), BootLoader::Bad_Record},
        {"count and length differ", Frame(":05400000010203047B"), BootLoader::Bad_Record},
        {"extended linear address", Frame(":020000040001F9"), BootLoader::Bad_Record_Type},
        {"unknown command", Frame("::q"), BootLoader::Unknown_Command},
    };
    // All cases run in order on one opened, erased device, so a segment address set by one record
    // carries into the next case.
    SpeedControlModel device(Boot_Identity('U', true));
    Open(device);
    Send(device, "::e");
    for (const Case& c : cases) {
        EXPECT_EQ(Exchange(device, c.frame)[1], '$') << c.what;
        EXPECT_EQ(At(Exchange(device, Read(0x40, 8)), 3), c.status) << c.what;
    }
}

TEST(EmulatorBootLoader, RecordsBeforeTheEraseAreRefused) {
    SpeedControlModel device(Boot_Identity('U', true));
    Open(device);
    EXPECT_EQ(Status(device, ":0440000001020304B2"), BootLoader::Not_Allowed);
    EXPECT_EQ(device.Boot_Loader().Memory_At(0x4000), 0xFF);
}

TEST(EmulatorBootLoader, UpgradeProgramsTheImageAndRestartsIntoTheNewVersion) {
    MotorInterfaceModel device(Boot_Identity('M'));
    Exchange(device, Frame("\x8A"
                           "4871203",
                           0x8A));
    Open(device);
    EXPECT_EQ(Status(device, "::e"), 0);
    EXPECT_EQ(device.Boot_Loader().Memory_At(BootLoader::Version_Address), 0xFF);
    // The first segment and record write the serial text, the 0x4000 record writes 01 to 04, and
    // the last record writes the version bytes 0x32, 0x06.
    const char* records[] = {
        ":020000021000EC", ":0FFFE000313233342020202020202020204131B6",
        ":020000020000FC", ":0440000001020304B2",
        ":020000021000EC", ":02FFF0003206D7",
    };
    for (const char* record : records) {
        EXPECT_EQ(Status(device, record), 0) << record;
    }
    EXPECT_EQ(device.Boot_Loader().Serial_Text(), QByteArray("1234         A1"));
    EXPECT_EQ(device.Boot_Loader().Memory_At(0x4003), 0x04);
    // Only the three data records are kept; the segment records are not counted.
    EXPECT_EQ(device.Boot_Loader().Records().size(), 3u);

    EXPECT_EQ(Exchange(device, Frame("::r"))[1], '$');
    EXPECT_FALSE(device.In_Boot_Loader());
    EXPECT_EQ(device.Version().Text(), QStringLiteral("3.2.06"));
    EXPECT_EQ(Exchange(device, Read(0x40, 8)).left(4), Bytes({0, 'M', 0x32, 0x06}));
}

TEST(EmulatorBootLoader, RestartWithoutACompleteImageStaysInTheBootLoader) {
    struct Case {
        const char* what;
        std::vector<QByteArray> records;
    };
    // A restart stays in the boot loader, closed, when no version record followed the erase, or
    // when a record was refused, here one inside the boot loader's range.
    const Case cases[] = {
        {"erased, no version record", {":020000020000FC", ":0440000001020304B2"}},
        {"a record was refused",
         {":020000021000EC", ":02FFF0003206D7", ":020000020000FC", ":0430000001020304C2"}},
    };
    for (const Case& c : cases) {
        SpeedControlModel device(Boot_Identity('U', true));
        Open(device);
        Send(device, "::e");
        for (const QByteArray& record : c.records) {
            Send(device, record);
        }
        Exchange(device, Frame("::r"));
        EXPECT_TRUE(device.In_Boot_Loader()) << c.what;
        EXPECT_FALSE(device.Boot_Loader().Opened()) << c.what;
        EXPECT_EQ(Exchange(device, Read(0x40, 10))[1], '$') << c.what;
    }
    // Nothing erased: the installed firmware starts again.
    SpeedControlModel device(Boot_Identity('U', true));
    // ::r is taken here without the loader ever being opened.
    Exchange(device, Frame("::r"));
    EXPECT_FALSE(device.In_Boot_Loader());
    EXPECT_EQ(device.Version().Text(), QStringLiteral("3.1.05"));
}
