// The library against the emulator's Motor Interface, which was written on
// its own: what one builds the other must understand, for every class,
// firmware generation and view.
#include <gtest/gtest.h>

#include "../emulator/exchange.h"
#include "mi_fixture.h"
#include "motor_interface/mi_header.h"
#include "motor_interface/mi_reply.h"
#include "motor_interface/mi_request.h"
#include "motor_interface_model.h"

namespace {

// One emulated device: the letter its header reports and its firmware version text.
struct Target {
    char letter;
    const char* version;
};
// Lower-case 'h' and 'l' are included because the header parser accepts both letters and files
// them under class H.
const Target Targets[] = {{'M', "1.2.00"}, {'M', "2.5.00"}, {'M', "3.0.00"}, {'L', "2.0.00"},
                          {'L', "3.1.00"}, {'H', "2.0.00"}, {'h', "2.1.00"}, {'l', "3.0.00"}};

// Every version text in Targets parses, so the optional from From_Text is dereferenced without a
// check.
DeviceIdentity Identity(const Target& t) {
    DeviceIdentity id;
    id.Letter = t.letter;
    id.Version = *FirmwareVersion::From_Text(QString::fromLatin1(t.version));
    return id;
}

// n is the index of the last request cell, so cells 0 through n inclusive are sent. The reply is
// copied into MI_Buffer_Last + 1 cells prefilled with 255: a short reply leaves 255 in the
// remaining cells, and bytes beyond the buffer are dropped.
std::vector<int> Transfer(MotorInterfaceModel& device, const std::vector<int>& tx, int n) {
    QByteArray request;
    for (int k = 0; k <= n; ++k) {
        request.append(static_cast<char>(tx[static_cast<std::size_t>(k)]));
    }
    const QByteArray reply = Exchange(device, request);
    std::vector<int> rx(MI_Buffer_Last + 1, 255);
    for (int k = 0; k < reply.size() && k <= MI_Buffer_Last; ++k) {
        rx[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(reply[k]);
    }
    return rx;
}

// Reads the device as the editor does and keeps what it shows.
MI_Image Read(MotorInterfaceModel& device, MI_View view, MI_Drive& drive) {
    std::vector<int> tx;
    // The 0x40 read is built with the caller's drive, which is default-constructed on the first
    // call.
    const int n = MI_Build_Request(0x40, drive, view, false, MI_Entries{}, tx);
    const std::vector<int> rx = Transfer(device, tx, n);
    const auto header = MI_Parse_Header(rx);
    EXPECT_TRUE(header);
    // The drive is replaced with the class and version from the reply header, so decoding and any
    // later request follow what the device reports. The caller sees the change through the
    // reference.
    drive = MI_Drive{header->Class, header->Version};
    MI_Image image;
    MI_Defaults defaults;
    // Decoding fills the image first; Take_Read then adds what it takes from the raw reply, as for
    // a full read.
    MI_Take_Decoded(image, MI_Decode_Reply(rx, drive, view, defaults));
    MI_Take_Read(rx, drive, true, view, image, defaults);
    return image;
}

TEST(MiAgainstEmulator, ReadsWhatTheDeviceHolds) {
    for (const Target& t : Targets) {
        MotorInterfaceModel device(Identity(t));
        // The checks below expect 37, 12, 128, 1 and 0x1234 back. Which of them apply depends on
        // the class, and the user ID is checked only where the base offset is 3.
        device.Settings().User = {37, 12, 128, 1, 0x1234, 1, 2};
        device.Settings().User_ID = "Q7!";
        MI_Drive drive;
        const MI_Image image = Read(device, MI_View::User, drive);
        EXPECT_EQ(image.MRC, 37) << t.letter << t.version;
        EXPECT_EQ(image.MHC, 12) << t.letter << t.version;
        // H-class replies carry the half/full step value in place of a microstep count.
        if (drive.Class == MI_Class::H) {
            EXPECT_EQ(image.HLFFUL, 1) << t.letter << t.version;
        } else {
            EXPECT_EQ(image.MSEL, 128) << t.letter << t.version;
        }
        EXPECT_EQ(image.CW_CCW, 1) << t.letter << t.version;
        // Old M-class drives carry no delay time, so HCDT is checked only for the others.
        if (!drive.Old_M()) {
            EXPECT_EQ(image.HCDT, 0x1234) << t.letter << t.version;
        }
        if (MI_Base_Offset(drive) == 3) {
            EXPECT_EQ(image.User_ID, "Q7!") << t.letter << t.version;
        }
    }
}

TEST(MiAgainstEmulator, WritesAreAcceptedAndReadBack) {
    // CW false becomes CW_CCW 1 in the entries, and an HCDT of 65000 needs both delay-time bytes.
    MiValues v;
    v.MRC = 61;
    v.MHC = 17;
    v.MSEL = 256;
    v.Half_Step = true;
    v.HCDT = 65000;
    v.CW = false;
    v.CLKTYP = 1;
    v.User_ID = "Z9#";
    const MI_Entries entries = Entries_Of(v);
    for (const Target& t : Targets) {
        MotorInterfaceModel device(Identity(t));
        MI_Drive drive;
        // This first read sets the drive from the device, so the write request is built for its
        // real class and version.
        Read(device, MI_View::User, drive);
        std::vector<int> tx;
        const int n = MI_Build_Request(0x80, drive, MI_View::User, false, entries, tx);
        Transfer(device, tx, n);
        const MI_Image image = Read(device, MI_View::User, drive);
        EXPECT_EQ(image.MRC, 61) << t.letter << t.version;
        EXPECT_EQ(image.MHC, 17) << t.letter << t.version;
        EXPECT_EQ(image.CW_CCW, 1) << t.letter << t.version;
        if (drive.Class == MI_Class::H) {
            EXPECT_EQ(image.HLFFUL, 1) << t.letter << t.version;
        } else {
            EXPECT_EQ(image.MSEL, 256) << t.letter << t.version;
        }
        if (!drive.Old_M()) {
            EXPECT_EQ(image.HCDT, 65000) << t.letter << t.version;
        }
        // Only non-H drives from 3.0 are expected to store the clock type and user ID through a
        // write.
        if (drive.V3() && drive.Class != MI_Class::H) {
            EXPECT_EQ(image.CLKTYP, 1) << t.letter << t.version;
            EXPECT_EQ(image.User_ID, "Z9#") << t.letter << t.version;
        }
    }
}

TEST(MiAgainstEmulator, PwmAndDefaultViews) {
    MiValues v;
    v.PWM[0] = 0x01;
    v.PWM[1] = 0x23;
    v.PWM[2] = 0x45;
    v.PWM[3] = 0x67;
    v.MRC = 44;
    for (const Target& t : {Target{'M', "3.0.00"}, Target{'L', "2.0.00"}}) {
        MotorInterfaceModel device(Identity(t));
        MI_Drive drive;
        Read(device, MI_View::User, drive);
        std::vector<int> tx;
        const int n = MI_Build_Request(0x80, drive, MI_View::Motor, false, Entries_Of(v), tx);
        // In the Motor view the 0x80 write goes out as 0xA0.
        EXPECT_EQ(tx[0], 0xA0);
        Transfer(device, tx, n);
        const MI_Image image = Read(device, MI_View::Motor, drive);
        // The first PWM entry lands in PWMMSK and the fourth in PWMCTL.
        EXPECT_EQ(image.PWMMSK, 0x01) << t.letter;
        EXPECT_EQ(image.PWMCTL, 0x67) << t.letter;
    }
    MotorInterfaceModel m25(Identity({'M', "2.5.00"}));
    MI_Drive drive;
    Read(m25, MI_View::User, drive);
    std::vector<int> tx;
    // The 0x90 write in the Defaults view lands in the emulator's default set. The test sees it
    // both directly and through a Defaults-view read.
    const int n = MI_Build_Request(0x90, drive, MI_View::Defaults, false, Entries_Of(v), tx);
    Transfer(m25, tx, n);
    EXPECT_EQ(m25.Settings().Defaults.MRC, 44u);
    EXPECT_EQ(Read(m25, MI_View::Defaults, drive).MRC, 44);
}

}  // namespace
