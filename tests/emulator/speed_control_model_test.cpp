/*
 * Exercises the speed-control device model through whole exchanges. It covers reads of the image,
 * PWM, anti-stall, analog and diagnostic blocks, writes that apply only with a good checksum, and
 * the upgrade request that starts the boot loader. Each test builds a model from an identity with
 * a letter and firmware version, seeds Settings, the fault byte or scripts, and compares reply
 * bytes at fixed positions. Version 3 layouts put multi-byte fields low byte first, while earlier
 * layouts put them high byte first. In the version 3 image, anti-stall and PWM blocks, reply byte
 * k+3 mirrors write byte k, so the fault byte lands three past the write's checksum.
 */
#include "speed_control_model.h"

#include <gtest/gtest.h>

#include "exchange.h"

namespace {

DeviceIdentity Sc_Identity(char letter, const char* version) {
    DeviceIdentity id;
    id.Letter = letter;
    id.Version = *FirmwareVersion::From_Text(QString::fromLatin1(version));
    id.Unlock_Code = QStringLiteral("4871203");
    id.Access_Text = QStringLiteral("KVLBOOT");
    return id;
}

// A version-3 image write carrying the device's current settings with VI and
// VM replaced, sealed with its checksum in byte 36.
QByteArray V3_Image_Write(const SpeedControlSettings& s) {
    // Field order and widths mirror the version 3 image, all low byte first. The two 16-bit and
    // two one-byte fields come first, then the 32-bit ACCL and DECL, the 24-bit VI and VM, and the
    // motor and ratio fields, with 256 microsteps sent as 0. With a three-byte user ID, byte 36 is
    // the first of the five trailing zeros, which Seal overwrites with the checksum, giving 41
    // bytes.
    QByteArray request = Bytes({0x80}) + s.User_ID;
    request += Bytes({int(s.FullScale & 0xFF), int(s.FullScale >> 8), int(s.Center & 0xFF),
                      int(s.Center >> 8), int(s.DB), int(s.Flags)});
    for (std::uint32_t value : {s.ACCL, s.DECL}) {
        for (int k = 0; k < 4; ++k) {
            request += Bytes({int((value >> (8 * k)) & 0xFF)});
        }
    }
    // Only three bytes of VI and VM are sent. 40000 (0x9C40) goes out as 0x40, 0x9C, 0x00, and any
    // bits above 24 are dropped.
    for (std::uint32_t value : {s.VI, s.VM}) {
        for (int k = 0; k < 3; ++k) {
            request += Bytes({int((value >> (8 * k)) & 0xFF)});
        }
    }
    request += Bytes({int(s.MRC), int(s.MHC), int(s.HCDT & 0xFF), int(s.HCDT >> 8),
                      int(s.MSEL == 256 ? 0 : s.MSEL), int(s.Input_Clk), int(s.Output_Clk),
                      int(s.StepW), int(s.Ratio_x1000 & 0xFF), int(s.Ratio_x1000 >> 8),
                      int(s.SS_Debounce), int(s.EM_ME), 0, 0, 0, 0, 0});
    Seal(request, 36);
    return request;
}

}  // namespace

TEST(EmulatorSpeedControl, EveryReadCarriesTheLetterAndVersion) {
    SpeedControlModel device(Sc_Identity('U', "3.1.05"));
    // Every listed read, including 0x48, which the model does not know, answers 0 in byte 0 and
    // the letter in byte 1.
    for (int command : {0x40, 0x60, 0x50, 0x7E, 0x48}) {
        const QByteArray reply = Exchange(device, Read(command, 10));
        EXPECT_EQ(At(reply, 0), 0) << command;
        EXPECT_EQ(reply[1], 'U') << command;
    }
    // Bytes 2 and 3 carry version 3.1.05 as 0x31 and 0x05.
    const QByteArray header = Exchange(device, Read(0x40, 8));
    EXPECT_EQ(At(header, 2), 0x31);
    EXPECT_EQ(At(header, 3), 0x05);
    // An unknown read gets the idle answer.
    EXPECT_EQ(Exchange(device, Read(0x48, 4)), Bytes({0, 'U', 255, 255, 255}));
}

TEST(EmulatorSpeedControl, Version3ImageCarriesFieldsLowByteFirst) {
    SpeedControlModel device(Sc_Identity('U', "3.1.05"));
    // In the 40-byte read the ID starts at byte 4. VI 40000 (0x9C40) shows at bytes 21 to 23 low
    // byte first, and MSEL 256 reads as 0 at byte 31. Ratio 1500 (0x05DC) reads as 0xDC, 0x05 at
    // byte 35, and the fault byte 0x01 sits at byte 39.
    device.Settings().VI = 40000;
    device.Settings().User_ID = "ABC";
    device.Settings().MSEL = 256;
    device.Settings().Ratio_x1000 = 1500;
    device.Set_Fault(0x01);
    const QByteArray reply = Exchange(device, Read(0x40, 40));
    EXPECT_EQ(reply.mid(4, 3), QByteArray("ABC"));
    EXPECT_EQ(reply.mid(21, 3), Bytes({0x40, 0x9C, 0x00}));
    EXPECT_EQ(At(reply, 31), 0);  // 256 microsteps
    EXPECT_EQ(reply.mid(35, 2), Bytes({0xDC, 0x05}));
    EXPECT_EQ(At(reply, 39), 0x01);
}

TEST(EmulatorSpeedControl, Version3WritesApplyWithAGoodChecksum) {
    SpeedControlModel device(Sc_Identity('U', "3.1.05"));
    // Starting from the model's own settings means only VI, VM and the ID change, so comparing
    // whole Settings also shows that no other field moved. VM 5000000 fits in the 24 bits the
    // image carries.
    SpeedControlSettings wanted = device.Settings();
    wanted.VI = 40000;
    wanted.VM = 5000000;
    wanted.User_ID = "XYZ";
    const QByteArray request = V3_Image_Write(wanted);
    ASSERT_EQ(request.size(), 41);
    EXPECT_EQ(request.mid(18, 3), Bytes({0x40, 0x9C, 0x00}));
    const QByteArray reply = Exchange(device, request);
    EXPECT_EQ(reply[1], 'U');
    EXPECT_EQ(device.Settings(), wanted);
    EXPECT_EQ(device.Last_Transaction()->Verdict, Transaction::Checksum::Good);
    // Meaning is the model's text account of the transaction and names the written values.
    EXPECT_TRUE(device.Last_Transaction()->Meaning.contains(QStringLiteral("VI=40000")));
    // Reads back the same bytes.
    EXPECT_EQ(Exchange(device, Read(0x40, 40)).mid(4, 35), request.mid(1, 35));
}

TEST(EmulatorSpeedControl, BadChecksumIsRefusedAndRaisesFaultFlag4) {
    SpeedControlModel device(Sc_Identity('U', "3.1.05"));
    const SpeedControlSettings before = device.Settings();
    // The good write's checksum 0xD4 is given literally. The bad write differs only in byte 1, so
    // its checksum no longer fits.
    const QByteArray good = Bytes({0xA0, 0x66, 0x5A, 0xAA, 0x22, 0xD4});
    QByteArray bad = Bytes({0xA0, 0x11, 0x5A, 0xAA, 0x22, 0xD4});

    Exchange(device, bad);
    EXPECT_EQ(device.Settings(), before);
    EXPECT_EQ(device.Last_Transaction()->Verdict, Transaction::Checksum::Bad);
    // Flag 4 then shows in the fault byte of both the PWM read, at byte 8, and the image read, at
    // byte 39; reading does not clear it.
    EXPECT_EQ(At(Exchange(device, Read(0x60, 10)), 8), 4);
    EXPECT_EQ(At(Exchange(device, Read(0x40, 40)), 39), 4);

    // PWMMSK is zeroed first so the 0x66 that follows can only come from the write. After that
    // good write the fault byte reads 0 again.
    device.Settings().PWMMSK = 0;
    Exchange(device, good);
    EXPECT_EQ(device.Last_Transaction()->Verdict, Transaction::Checksum::Good);
    EXPECT_EQ(device.Settings().PWMMSK, 0x66u);
    EXPECT_EQ(Exchange(device, Read(0x60, 10)).mid(4, 5), Bytes({0x66, 0x5A, 0xAA, 0x22, 0}));

    // A write cut short before its checksum byte is a bad checksum too.
    Exchange(device, good.left(4));
    EXPECT_TRUE(device.Checksum_Fault());
}

TEST(EmulatorSpeedControl, AntiStallBlockReadAndWrite) {
    SpeedControlModel device(Sc_Identity('s', "3.0.00"));
    // Anti-stall write 0x90 carries 1024 encoder lines as 0x00, 0x04 and 10000 as 0x10, 0x27, low
    // byte first. Five zeros pad it before Seal puts the checksum at byte 16.
    QByteArray request = Bytes({0x90, 0x00, 0x04, 30, 2, 20, 0, 0, 0, 0x10, 0x27, 0, 0, 5, 0, 1});
    request += QByteArray(5, '\0');
    Seal(request, 16);
    Exchange(device, request);
    const SpeedControlSettings& s = device.Settings();
    EXPECT_EQ(s.Encoder_Lines, 1024u);
    EXPECT_EQ(s.AS_Ratio, 30u);
    EXPECT_EQ(s.Trigger, 2u);
    EXPECT_EQ(s.Max_Step_Per, 20u);
    EXPECT_EQ(s.Max_Enc_Per, 10000u);
    EXPECT_EQ(s.Reset_At_HCDT, 1u);
    EXPECT_EQ(s.Anti_Stall_Enable, 0u);
    EXPECT_EQ(s.AS_EM_ME, 1u);
    const QByteArray reply = Exchange(device, Read(0x50, 20));
    // The read returns the written bytes one for one, except request byte 13, which was sent as 5
    // and comes back as 1. The fault byte at reply byte 19 is 0.
    EXPECT_EQ(reply.mid(4, 15), request.mid(1, 15).replace(12, 1, Bytes({1})));
    EXPECT_EQ(At(reply, 19), 0);
}

TEST(EmulatorSpeedControl, Pre3ImagePlacesTheDcltByteByVersion) {
    struct Case {
        const char* version;
        bool dclt;
    };
    // Versions 1.0.00 and 1.1.00 have no DCLT byte, while 1.1.01, 1.3.00 and 2.0.00 have one, so
    // the cut falls between 1.1.00 and 1.1.01.
    const Case cases[] = {
        {"1.3.00", true}, {"1.1.00", false}, {"1.1.01", true}, {"2.0.00", true}, {"1.0.00", false}};
    for (const Case& c : cases) {
        SpeedControlModel device(Sc_Identity('U', c.version));
        device.Settings().ACCL = 2000;
        device.Settings().Range = 4;
        device.Settings().VM = 20000;
        device.Settings().DCLT = 1;
        device.Settings().MSEL = 256;
        device.Settings().Flags = 0x41;
        device.Set_Fault(0x20);
        EXPECT_EQ(device.DCLT_Present(), c.dclt) << c.version;
        // When the DCLT byte is present at byte 20, d shifts each later field by one: MSEL 256 as
        // 0, then 2, Flags 0x41 and fault 0x20. Fields go high byte first, so ACCL 2000 reads
        // 0x07, 0xD0 and VM 20000 reads 0x00, 0x4E, 0x20.
        const int d = c.dclt ? 1 : 0;
        const QByteArray reply = Exchange(device, Read(0x40, 25));
        EXPECT_EQ(reply.mid(4, 2), Bytes({0x07, 0xD0})) << c.version;
        EXPECT_EQ(At(reply, 7), 3) << c.version;
        EXPECT_EQ(reply.mid(11, 3), Bytes({0x00, 0x4E, 0x20})) << c.version;
        if (c.dclt) {
            EXPECT_EQ(At(reply, 20), 1) << c.version;
        }
        EXPECT_EQ(At(reply, 20 + d), 0) << c.version;
        EXPECT_EQ(At(reply, 21 + d), 2) << c.version;
        EXPECT_EQ(At(reply, 22 + d), 0x41) << c.version;
        EXPECT_EQ(At(reply, 23 + d), 0x20) << c.version;
    }
}

TEST(EmulatorSpeedControl, Pre3WriteByDriveType) {
    struct Case {
        int drive_type;
        int step_byte;
        std::uint32_t msel;
        std::uint32_t half_full;
    };
    // The step byte is request byte 18. For drive types 2 and 4, a step byte of 0 or 1 leaves MSEL
    // 256 with Half_Full 1. Type 2 with 8 sets MSEL to 8, and type 3 with 0 gives Half_Full 0. The
    // read echoes the step byte at reply byte 21.
    const Case cases[] = {{2, 0, 256, 1}, {2, 8, 8, 1}, {3, 0, 256, 0}, {4, 1, 256, 1}};
    for (const Case& c : cases) {
        SpeedControlModel device(Sc_Identity('U', "2.0.00"), c.drive_type);
        // Fields go high byte first here. ACCL 0x07D0 is 2000, VI 0x000190 is 400 and VM 0x004E20
        // is 20000. FullScale 0x03FF is 1023 and Center 0x01F4 is 500, and the checksum goes into
        // byte 20.
        QByteArray request =
            Bytes({0x80, 0x07, 0xD0, 5,    2,  0x00, 0x01, 0x90,        0x00, 0x4E, 0x20,
                   0x03, 0xFF, 0x01, 0xF4, 40, 10,   1,    c.step_byte, 0x85, 0});
        Seal(request, 20);
        Exchange(device, request);
        const SpeedControlSettings& s = device.Settings();
        EXPECT_EQ(s.ACCL, 2000u);
        EXPECT_EQ(s.DB, 5u);
        EXPECT_EQ(s.Range, 3u);
        EXPECT_EQ(s.VI, 400u);
        EXPECT_EQ(s.VM, 20000u);
        EXPECT_EQ(s.FullScale, 1023u);
        EXPECT_EQ(s.Center, 500u);
        EXPECT_EQ(s.MRC, 40u);
        EXPECT_EQ(s.MHC, 10u);
        EXPECT_EQ(s.DCLT, 1u);
        EXPECT_EQ(s.Flags, 0x85u);
        EXPECT_EQ(s.MSEL, c.msel) << c.drive_type;
        EXPECT_EQ(s.Half_Full, c.half_full) << c.drive_type;
        EXPECT_EQ(At(Exchange(device, Read(0x40, 25)), 21), c.step_byte) << c.drive_type;
    }
}

TEST(EmulatorSpeedControl, AnalogScriptMarksNotValidSamplesAndHoldsTheLast) {
    SpeedControlModel device(Sc_Identity('u', "3.0.00"));
    // Each 0x7E read takes the next sample into reply bytes 2 and 3, high byte first, so 1000
    // reads as 0x03, 0xE8. A sample that is not valid sets 0x80 in the high byte, so 300 reads as
    // 0x81, 0x2C. Once the script runs out, the last sample, 505 as 0x01, 0xF9, repeats.
    device.Set_Analog_Script({{20}, {1000}, {300, false}, {505}});
    const QByteArray expected[] = {Bytes({0, 'u', 0x00, 20}), Bytes({0, 'u', 0x03, 0xE8}),
                                   Bytes({0, 'u', 0x81, 0x2C}), Bytes({0, 'u', 0x01, 0xF9}),
                                   Bytes({0, 'u', 0x01, 0xF9})};
    for (const QByteArray& reply : expected) {
        EXPECT_EQ(Exchange(device, Read(0x7E, 6)).left(4), reply);
    }
    // Appended samples continue the script, so 510 is answered as 0x01, 0xFE. Analog_Reads counts
    // all six reads.
    device.Append_Analog_Samples({{510}});
    EXPECT_EQ(Exchange(device, Read(0x7E, 6)).mid(2, 2), Bytes({0x01, 0xFE}));
    EXPECT_EQ(device.Analog_Reads(), 6);
}

TEST(EmulatorSpeedControl, DiagnosticsTrailerFollowsTheFaultByte) {
    SpeedControlModel device(Sc_Identity('U', "3.1.05"));
    device.Set_Diagnostics({0x2A5, 7, 0x123});
    struct Case {
        int command;
        int length;
        int fault;
    };
    // The trailer starts two bytes past each block's fault byte: 0x2A5 as 0x02, 0xA5, then 7, then
    // 0x123 as 0x01, 0x23.
    for (const Case& c : {Case{0x40, 48, 39}, Case{0x60, 18, 8}, Case{0x50, 28, 19}}) {
        const QByteArray reply = Exchange(device, Read(c.command, c.length));
        EXPECT_EQ(reply.mid(c.fault + 2, 5), Bytes({0x02, 0xA5, 7, 0x01, 0x23})) << c.command;
    }
    // Without the third value, byte 44, which held 0x01 above, reads at least 4.
    device.Set_Diagnostics({0x100, 3, std::nullopt});
    EXPECT_GE(At(Exchange(device, Read(0x40, 48)), 44), 4);
}

TEST(EmulatorSpeedControl, UpgradeRequestWithTheRightDigitsStartsTheBootLoader) {
    // The wrong request differs only in byte 7. Each request is sealed at byte 9 and sent to a
    // fresh model, and only the right one starts the boot loader.
    const QByteArray right = Bytes({0x9A, 4, 8, 7, 1, 2, 0, 3, 0, 0, 0});
    QByteArray wrong = right;
    wrong[7] = 4;
    for (QByteArray request : {wrong, right}) {
        Seal(request, 9);
        SpeedControlModel device(Sc_Identity('U', "3.1.05"));
        Exchange(device, request);
        EXPECT_EQ(device.In_Boot_Loader(), At(request, 7) == 3);
        // Both requests are marked as carrying a secret, and neither Meaning contains the
        // identity's unlock code.
        EXPECT_TRUE(device.Last_Transaction()->Carries_Secret);
        EXPECT_FALSE(device.Last_Transaction()->Meaning.contains(QStringLiteral("4871203")));
    }
}
