/*
 * Emulates a Motor Interface's settings image. Read commands get replies holding the firmware
 * version, user ID, parameter blocks, PWM registers and fault byte, and write requests are decoded
 * back into settings. The drive class, taken from the letter, and the firmware version choose the
 * layout, while constant tables give each parameter's position, width and coding for both replies
 * and writes. A write builds a changed copy and passes Checked_Write the request, its checksum
 * position and a callback that stores the copy. Set_Motor_Interface_Field serves --set through the
 * same tables.
 */
#include "motor_interface_model.h"

#include <QString>
#include <QStringList>
#include <array>

#include "field_codec.h"

namespace {

// A parameter field at its write position (1 = first byte after the user ID);
// in a reply block at base p it sits at byte p + 3 + position.
struct MotorField {
    const char* Name;
    // A pointer to member, so one table serves both the User and the Defaults block.
    std::uint32_t MotorParameters::*Member;
    // In a write, the field's Width bytes start at uid + Position, most significant first.
    int Position;
    int Width;
    FieldCodec Codec;
};

using P = MotorParameters;
// M below 3.0: four one-byte fields at 1..4, so the checksum sits at 5.
constexpr std::array M_Below_3{
    MotorField{"MRC", &P::MRC, 1, 1, FieldCodec::Plain},
    MotorField{"MHC", &P::MHC, 2, 1, FieldCodec::Plain},
    MotorField{"MSEL", &P::MSEL, 3, 1, FieldCodec::Msel},
    MotorField{"CW_CCW", &P::CW_CCW, 4, 1, FieldCodec::Plain},
};
// M from 3.0 and every L: HCDT takes bytes 5 and 6, and the checksum comes at 8.
constexpr std::array M_L_Class{
    MotorField{"MRC", &P::MRC, 1, 1, FieldCodec::Plain},
    MotorField{"MHC", &P::MHC, 2, 1, FieldCodec::Plain},
    MotorField{"MSEL", &P::MSEL, 3, 1, FieldCodec::Msel},
    MotorField{"CW_CCW", &P::CW_CCW, 4, 1, FieldCodec::Plain},
    MotorField{"HCDT", &P::HCDT, 5, 2, FieldCodec::Plain},
    MotorField{"CLKTYP", &P::CLKTYP, 7, 1, FieldCodec::Plain},
};
// H: HLFFUL takes MSEL's place and HCDT sits at 4..5, so CW_CCW moves to 6 and the checksum to 7.
constexpr std::array H_Class{
    MotorField{"MRC", &P::MRC, 1, 1, FieldCodec::Plain},
    MotorField{"MHC", &P::MHC, 2, 1, FieldCodec::Plain},
    MotorField{"HLFFUL", &P::HLFFUL, 3, 1, FieldCodec::Plain},
    MotorField{"HCDT", &P::HCDT, 4, 2, FieldCodec::Plain},
    MotorField{"CW_CCW", &P::CW_CCW, 6, 1, FieldCodec::Plain},
};

using Registers = std::array<std::uint32_t MotorInterfaceSettings::*, 4>;
// The four PWM registers in wire order; Pwm_Names holds each register's --set name at the same
// index.
constexpr Registers Pwm_Registers{&MotorInterfaceSettings::PWMMSK, &MotorInterfaceSettings::PWMPER,
                                  &MotorInterfaceSettings::PWMSFRQ,
                                  &MotorInterfaceSettings::PWMCTL};
constexpr std::array Pwm_Names{"PWMMSK", "PWMPER", "PWMSFRQ", "PWMCTL"};

std::span<const MotorField> Block_Fields(MotorInterfaceModel::DriveClass drive, bool from_3) {
    if (drive == MotorInterfaceModel::DriveClass::H) {
        return H_Class;
    }
    if (drive == MotorInterfaceModel::DriveClass::M && !from_3) {
        return M_Below_3;
    }
    return M_L_Class;
}

// Field count of a write after the user ID: checksum, then 255s up to it.
int Checksum_Position(std::span<const MotorField> fields, bool pwm) {
    // A PWM write holds four register bytes, so its checksum is at 5. Otherwise the checksum is
    // the byte after the last field: CLKTYP at 7 gives 8.
    if (pwm) {
        return 5;
    }
    const MotorField& last = fields.back();
    return last.Position + last.Width;
}

void Put_Block(QByteArray& reply, int p, const MotorParameters& parameters,
               std::span<const MotorField> fields) {
    for (const MotorField& field : fields) {
        // With p = 3, MRC lands at byte 7; Put_Number fills any gap before it with 0xFF.
        Put_Number(reply, p + 3 + field.Position,
                   Encode_Field(parameters.*field.Member, field.Codec), field.Width,
                   ByteOrder::Big);
    }
}

}  // namespace

// Only 'M' and 'L' map to their own class; every other letter gives H.
MotorInterfaceModel::MotorInterfaceModel(const DeviceIdentity& identity)
    : DeviceModel(identity),
      class_(identity.Letter == 'M'   ? DriveClass::M
             : identity.Letter == 'L' ? DriveClass::L
                                      : DriveClass::H) {
    if (class_ != DriveClass::M) {
        // L and H start with these PWM values, while an M keeps the MotorInterfaceSettings
        // defaults.
        settings_.PWMMSK = 0xAA;
        settings_.PWMPER = 0x5F;
        settings_.PWMSFRQ = 0x0A;
        settings_.PWMCTL = 0x20;
    }
}

bool MotorInterfaceModel::Has_Pwm() const {
    return class_ == DriveClass::L || (class_ == DriveClass::M && Version().From_3());
}

QByteArray MotorInterfaceModel::Header() const {
    QByteArray reply = Idle_Reply();
    reply.append(static_cast<char>(Version().Major_Minor));
    reply.append(static_cast<char>(Version().Revision));
    return reply;
}

QByteArray MotorInterfaceModel::Firmware_Reply(std::uint8_t command) {
    // 0x40 always reads the user block, and so does 0x60 on an M below 3.0. 0x60 on an H gets the
    // idle reply, like any other command.
    if (command == 0x40 || (command == 0x60 && class_ == DriveClass::M && !Version().From_3())) {
        return User_Reply();
    }
    if (command == 0x60 && Has_Pwm()) {
        return Pwm_Reply();
    }
    return Idle_Reply();
}

QByteArray MotorInterfaceModel::User_Reply() const {
    const float v = Version().Number();
    const bool from_3 = v >= 3.0f;
    // b is the block base: 3 when a three-byte user ID follows the header (M from 2.0, L from
    // 3.0), otherwise 0.
    const int b =
        (class_ == DriveClass::M && v >= 2.0f) || (class_ == DriveClass::L && from_3) ? 3 : 0;
    QByteArray reply = Header();
    if (b == 3) {
        reply.append(settings_.User_ID.leftJustified(3, ' ', true));
    }
    const std::span<const MotorField> fields = Block_Fields(class_, from_3);
    Put_Block(reply, b, settings_.User, fields);
    int fault = 0;
    if (class_ == DriveClass::M) {
        if (v >= 2.0f && !from_3) {
            // An M from 2.0 up to but not including 3.0 also reports its defaults at base b + 4 =
            // 7, in bytes 11..14, right after the user block's bytes 7..10. Its fault byte follows
            // at 15.
            Put_Block(reply, b + 4, settings_.Defaults, fields);
            fault = 15;
        } else if (from_3) {
            // Each fault position is the byte after the last field. M or L from 3.0 uses bytes
            // 7..13 with the fault at 14; L below 3.0 uses 4..10 with the fault at 11; H from 2.1
            // uses 4..9 with the fault at 10.
            fault = 14;
        }
    } else if (class_ == DriveClass::L) {
        fault = from_3 ? 14 : 11;
    } else if (v >= 2.1f) {
        fault = 10;
    }
    if (fault != 0) {
        Put_Number(reply, fault, Reported_Fault(), 1, ByteOrder::Big);
    }
    return reply;
}

QByteArray MotorInterfaceModel::Pwm_Reply() const {
    QByteArray reply = Header();
    for (int k = 0; k < 4; ++k) {
        // The registers go to bytes 4..7, one byte each, so a value over 255 keeps only its low
        // byte.
        Put_Number(reply, 4 + k, settings_.*Pwm_Registers[k], 1, ByteOrder::Big);
    }
    if (Version().From_3()) {
        Put_Number(reply, 8, Reported_Fault(), 1, ByteOrder::Big);
    }
    return reply;
}

RequestOutcome MotorInterfaceModel::Firmware_Request(const QByteArray& request) {
    // The request must hold at least the command byte.
    const auto command = static_cast<std::uint8_t>(request[0]);
    if (command == 0x40) {
        return {QStringLiteral("read settings image")};
    }
    if (command == 0x60) {
        return {Has_Pwm() ? QStringLiteral("read PWM registers")
                          : QStringLiteral("read settings image (no PWM registers)")};
    }
    // Any other command with bit 0x40 set, such as 0x41 or 0xC0, counts as a read and gets only
    // the idle answer.
    if ((command & 0x40) != 0) {
        return {QStringLiteral("read 0x%1, idle answer").arg(command, 2, 16, QLatin1Char('0'))};
    }
    if (command == 0x8A) {
        return Unlock_Frame(request);
    }
    return Write(request);
}

RequestOutcome MotorInterfaceModel::Write(const QByteArray& request) {
    const auto command = static_cast<std::uint8_t>(request[0]);
    const bool from_3 = Version().From_3();
    const bool defaults = command == 0x90;
    const bool old_m = class_ == DriveClass::M && !from_3;
    // On an M below 3.0, 0xA0 writes the user parameters, not PWM registers.
    const bool pwm = command == 0xA0 && !old_m;
    // Only 0x80, 0x90 and 0xA0 are writes, and an H also refuses 0xA0.
    if ((command != 0x80 && command != 0x90 && command != 0xA0) ||
        (command == 0xA0 && !old_m && !Has_Pwm())) {
        return {
            QStringLiteral("command 0x%1 not understood").arg(command, 2, 16, QLatin1Char('0'))};
    }
    // The user ID leads the write for 0x80 from 3.0 and for 0x90 always; 0xA0 never carries it.
    // Example: 0x80 on an M at 3.0 has the ID in bytes 1..3 and MRC at 4.
    const int uid = ((command & 0x20) == 0 && from_3) || defaults ? 3 : 0;
    const std::span<const MotorField> fields = Block_Fields(class_, from_3);
    // Changes go into a copy, which reaches settings_ only through the callback handed to
    // Checked_Write.
    MotorInterfaceSettings written = settings_;
    QStringList values;
    if (uid == 3) {
        written.User_ID = request.mid(1, 3).leftJustified(3, '\xFF', true);
        values << QStringLiteral("User_ID=%1").arg(QString::fromLatin1(written.User_ID));
    }
    QString what;
    if (pwm) {
        what = QStringLiteral("write PWM registers");
        for (int k = 0; k < 4; ++k) {
            written.*Pwm_Registers[k] = Byte_At(request, uid + 1 + k);
            values << QStringLiteral("%1=%2")
                          .arg(QLatin1String(Pwm_Names[k]))
                          .arg(written.*Pwm_Registers[k]);
        }
    } else {
        MotorParameters& target = defaults ? written.Defaults : written.User;
        what = defaults ? QStringLiteral("write default parameters")
                        : QStringLiteral("write user parameters");
        for (const MotorField& field : fields) {
            // Decoding undoes the wire coding, so an MSEL byte of 0 is stored as 256.
            target.*field.Member =
                Decode_Field(Get_Number(request, uid + field.Position, field.Width, ByteOrder::Big),
                             field.Codec);
            values
                << QStringLiteral("%1=%2").arg(QLatin1String(field.Name)).arg(target.*field.Member);
        }
    }
    // Example: a 0x80 write on an M at 3.0 has its checksum at 3 + 8 = 11.
    return Checked_Write(request, uid + Checksum_Position(fields, pwm),
                         what + QLatin1Char(' ') + values.join(QLatin1Char(' ')),
                         [&] { settings_ = written; });
}

// Accepts any name from either field table, whatever the device's class. Numbers are stored as
// given, without coding or range check: MRC=300 is kept as 300 and goes out in its one reply byte
// as 0x2C.
bool Set_Motor_Interface_Field(MotorInterfaceSettings& settings, const QString& name,
                               const QString& value) {
    // Names compare case-sensitively, and User_ID takes text, not a number.
    if (name == QLatin1String("User_ID")) {
        settings.User_ID = value.toLatin1().leftJustified(3, ' ', true);
        return true;
    }
    const std::optional<std::uint32_t> parsed = Option_Number(value);
    if (!parsed) {
        return false;
    }
    const std::uint32_t number = *parsed;
    for (std::size_t k = 0; k < Pwm_Names.size(); ++k) {
        if (name == QLatin1String(Pwm_Names[k])) {
            settings.*Pwm_Registers[k] = number;
            return true;
        }
    }
    // "Default.MRC" sets MRC in the Defaults block. The prefix does not reach User_ID or the PWM
    // names, so "Default.PWMMSK" is refused.
    const bool defaults = name.startsWith(QLatin1String("Default."));
    const QString field_name = defaults ? name.mid(8) : name;
    MotorParameters& target = defaults ? settings.Defaults : settings.User;
    for (auto table :
         {std::span<const MotorField>(M_L_Class), std::span<const MotorField>(H_Class)}) {
        for (const MotorField& field : table) {
            if (field_name == QLatin1String(field.Name)) {
                target.*field.Member = number;
                return true;
            }
        }
    }
    return false;
}
