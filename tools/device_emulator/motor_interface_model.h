#pragma once

#include <QByteArray>
#include <cstdint>
#include <span>

#include "device_model.h"

// One parameter set of a Motor Interface (user or default parameters).
struct MotorParameters {
    std::uint32_t MRC = 25;
    std::uint32_t MHC = 5;
    std::uint32_t MSEL = 256;  // 1..256 (M-class and L-class)
    std::uint32_t HLFFUL = 0;  // H-class: nonzero half step
    std::uint32_t HCDT = 500;
    std::uint32_t CW_CCW = 1;  // 0 CW, nonzero CCW
    std::uint32_t CLKTYP = 0;

    friend bool operator==(const MotorParameters&, const MotorParameters&) = default;
};

struct MotorInterfaceSettings {
    MotorParameters User;
    MotorParameters Defaults;
    std::uint32_t PWMMSK = 0x66;  // the class defaults are set by the model
    std::uint32_t PWMPER = 0x5A;
    std::uint32_t PWMSFRQ = 0xAA;
    std::uint32_t PWMCTL = 0x22;
    QByteArray User_ID = "KVL";

    friend bool operator==(const MotorInterfaceSettings&, const MotorInterfaceSettings&) = default;
};

// A Motor Interface (letters M: M-class, L: L-class, H l h: H-class).
//
// Reads 0x40 (short or full, the same reply) with the layout of its class and
// firmware: user ID in bytes 4..6 for M-class from 2.0 and L-class from 3.0,
// the user block after it, on M-class 2.x the default block in 11..14, then
// the fault byte. 0x60 reads the PWM registers (L-class, M-class from 3.0;
// an older M-class answers with its user block). Writes 0x80 (user
// parameters), 0x90 (default parameters, always with the user ID) and 0xA0
// (PWM registers) are applied only with a good checksum.
//
//     DeviceIdentity id;  id.Letter = 'M';  id.Version = *FirmwareVersion::From_Text("2.5.00");
//     MotorInterfaceModel device(id);
//     device.Settings().User.MRC = 40;
//     ... run the program ...
//     EXPECT_EQ(device.Settings().Defaults.MSEL, 256u);
class MotorInterfaceModel : public DeviceModel {
  public:
    enum class DriveClass { M, L, H };

    explicit MotorInterfaceModel(const DeviceIdentity& identity);

    MotorInterfaceSettings& Settings() { return settings_; }
    const MotorInterfaceSettings& Settings() const { return settings_; }
    DriveClass Drive_Class() const { return class_; }

  protected:
    QByteArray Firmware_Reply(std::uint8_t command) override;
    RequestOutcome Firmware_Request(const QByteArray& request) override;

  private:
    QByteArray Header() const;
    QByteArray User_Reply() const;
    QByteArray Pwm_Reply() const;
    bool Has_Pwm() const;
    RequestOutcome Write(const QByteArray& request);

    DriveClass class_;
    MotorInterfaceSettings settings_;
};

// Sets a field by name: "MRC", "Default.MRC", "PWMMSK", "User_ID"; false for
// an unknown name.
bool Set_Motor_Interface_Field(MotorInterfaceSettings& settings, const QString& name,
                               const QString& value);
