#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "device_model.h"
#include "speed_control_settings.h"

// One analog reading of the 0x7E sample read: 10-bit counts, and whether the
// device marks it valid (a not-valid sample has bit 7 of reply byte 2 set).
struct AnalogSample {
    int Value = 512;
    bool Valid = true;
};

// An Analog Speed Control (letters U, u, S, s) in normal firmware.
//
// Reads: 0x40 settings image (pre-3 layout, with the DCLT byte from 1.1.01 up
// to 3.0, or the version-3 layout), 0x60 PWM block and 0x50 anti-stall block
// (version 3), 0x7E analog sample. Each image carries the diagnostics trailer
// right after its fault byte, so a read 8 bytes longer clocks it out.
// Writes: 0x80 image, 0xA0 PWM block, 0x90 anti-stall block (version 3),
// each applied only with a good checksum; 0x9A upgrade request and the 0x8A
// unlock frame switch to the boot loader when the code is right.
//
//     DeviceIdentity id;  id.Letter = 'U';  id.Version = *FirmwareVersion::From_Text("3.1.05");
//     SpeedControlModel device(id);
//     device.Settings().VI = 40000;                 // what the next read reports
//     device.Set_Analog_Script({{20}, {1000}, {300, false}, {505}});
//     ... run the program against it ...
//     EXPECT_EQ(device.Settings().VM, 768000u);     // what the program wrote
//     EXPECT_EQ(device.Last_Transaction()->Verdict, Transaction::Checksum::Good);
class SpeedControlModel : public DeviceModel {
  public:
    explicit SpeedControlModel(const DeviceIdentity& identity, int drive_type = 2);

    SpeedControlSettings& Settings() { return settings_; }
    const SpeedControlSettings& Settings() const { return settings_; }
    // Reply byte 22 of the pre-3 image (21 when there is no DCLT byte): 2 a
    // microstep drive (step byte = MSEL), 3 and 4 full/half-step drives.
    int Drive_Type() const { return drive_type_; }
    void Set_Drive_Type(int drive_type) { drive_type_ = drive_type; }
    // Whether the pre-3 image of this firmware carries the DCLT byte.
    bool DCLT_Present() const;

    // Samples answered by successive 0x7E reads; after the last one the last
    // sample repeats. Appending continues the script where it stands.
    void Set_Analog_Script(std::vector<AnalogSample> samples);
    void Append_Analog_Samples(const std::vector<AnalogSample>& samples);
    int Analog_Reads() const { return analog_reads_; }

    // The diagnostics trailer: raw A/D reading (default: the last sample),
    // velocity pointer and velocity (nothing: not available).
    struct Diagnostics {
        std::optional<int> Raw_AD;
        int Velocity_Pointer = 0;
        std::optional<int> Velocity = 0;
    };
    void Set_Diagnostics(const Diagnostics& diagnostics) { diagnostics_ = diagnostics; }

  protected:
    QByteArray Firmware_Reply(std::uint8_t command) override;
    RequestOutcome Firmware_Request(const QByteArray& request) override;

  private:
    QByteArray Pre3_Image() const;
    QByteArray V3_Block(std::span<const SpeedControlField> fields, int fault_position,
                        bool with_user_id) const;
    void Put_Trailer(QByteArray& reply, int fault_position) const;
    QByteArray Analog_Reply();
    RequestOutcome Write(const QByteArray& request);
    RequestOutcome Upgrade_Request(const QByteArray& request);

    SpeedControlSettings settings_;
    int drive_type_;
    std::vector<AnalogSample> script_;
    std::size_t next_sample_ = 0;
    AnalogSample last_sample_;
    int analog_reads_ = 0;
    Diagnostics diagnostics_;
};
