/*
 * Emulates a speed control's firmware on top of DeviceModel. Firmware_Reply builds the bytes the
 * device shifts out for a read command, and Firmware_Request describes what a finished request
 * meant and applies writes. Before firmware 3.0 there is one settings image, whose tail moves one
 * byte later when DCLT is present. From 3.0 there are three blocks (settings image with user ID,
 * PWM, anti-stall), each laid out from a field table. Every read reply ends with the fault byte
 * and a diagnostics trailer, and analog reads step through a scripted list of samples.
 */
#include "speed_control_model.h"

#include <QStringList>

namespace {

constexpr int Pre3_Checksum = 20;
constexpr int V3_Image_Checksum = 36;
constexpr int V3_Pwm_Checksum = 5;
constexpr int V3_Anti_Stall_Checksum = 16;
constexpr int Upgrade_Checksum = 9;
// Example: a field at request position 4 appears at reply byte 7.
constexpr int V3_Reply_Shift = 3;  // reply byte k carries request byte k - 3

QString Command_Hex(std::uint8_t command) {
    // Example: 0x7 gives "0x07", 0xA0 gives "0xA0".
    return QStringLiteral("0x") + QString::number(command, 16).toUpper().rightJustified(2, u'0');
}

}  // namespace

SpeedControlModel::SpeedControlModel(const DeviceIdentity& identity, int drive_type)
    : DeviceModel(identity), drive_type_(drive_type) {
    if (Version().Number() < 3.0f) {
        // Older firmware leaves the factory with its own motion settings,
        // within the limits of speed range 3.
        settings_.ACCL = 2000;
        settings_.VM = 20000;
        settings_.VI = 400;
    }
}

bool SpeedControlModel::DCLT_Present() const {
    const float v = Version().Number();
    // Examples: 1.1 with revision 0 gives false, 1.1 with revision 2 gives true, 2.5 gives true,
    // and 1.0 and 3.0 give false.
    return (v > 1.1f && v < 3.0f) || (v == 1.1f && Version().Revision > 0);
}

void SpeedControlModel::Set_Analog_Script(std::vector<AnalogSample> samples) {
    script_ = std::move(samples);
    // Rewinds playback to the first sample; Append_Analog_Samples keeps the current position.
    next_sample_ = 0;
}

void SpeedControlModel::Append_Analog_Samples(const std::vector<AnalogSample>& samples) {
    script_.insert(script_.end(), samples.begin(), samples.end());
}

QByteArray SpeedControlModel::Firmware_Reply(std::uint8_t command) {
    // 0x7E is answered the same way on every firmware version; any command not matched below gets
    // the idle reply.
    if (command == 0x7E) {
        return Analog_Reply();
    }
    const bool v3 = Version().From_3();
    if (command == 0x40) {
        // The last arguments are the reply position of the fault byte (39, 8 and 19 for the three
        // blocks) and whether the user ID follows the version bytes.
        return v3 ? V3_Block(V3_Image_Fields(), 39, true) : Pre3_Image();
    }
    if (v3 && command == 0x60) {
        return V3_Block(V3_Pwm_Fields(), 8, false);
    }
    if (v3 && command == 0x50) {
        return V3_Block(V3_Anti_Stall_Fields(), 19, false);
    }
    return Idle_Reply();
}

QByteArray SpeedControlModel::Pre3_Image() const {
    const int d = DCLT_Present() ? 1 : 0;
    QByteArray reply = Idle_Reply();
    reply.append(static_cast<char>(Version().Major_Minor));
    reply.append(static_cast<char>(Version().Revision));
    for (const SpeedControlField& field : Pre3_Fields()) {
        // Fields past position 16 are not placed in this image.
        if (field.Position <= 16) {
            Put_Number(reply, field.Position + 3,
                       Encode_Field(settings_.*field.Member, field.Codec), field.Width,
                       field.Order);
        }
    }
    // DCLT takes byte 20 and shifts everything after it by d. Example: with DCLT the fault byte is
    // 24 and the trailer starts at 25; without it, the fault byte is 23.
    if (d == 1) {
        Put_Number(reply, 20, settings_.DCLT, 1, ByteOrder::Big);
    }
    const bool half_full_drive = drive_type_ == 3 || drive_type_ == 4;
    // Drive types 3 and 4 report half step as 0 or 1; every other type reports MSEL in its encoded
    // form.
    const std::uint32_t step = half_full_drive ? (settings_.Half_Full != 0 ? 1 : 0)
                                               : Encode_Field(settings_.MSEL, FieldCodec::Msel);
    Put_Number(reply, 20 + d, step, 1, ByteOrder::Big);
    Put_Number(reply, 21 + d, static_cast<std::uint32_t>(drive_type_), 1, ByteOrder::Big);
    Put_Number(reply, 22 + d, settings_.Flags, 1, ByteOrder::Big);
    Put_Number(reply, 23 + d, Reported_Fault(), 1, ByteOrder::Big);
    Put_Trailer(reply, 23 + d);
    return reply;
}

QByteArray SpeedControlModel::V3_Block(std::span<const SpeedControlField> fields,
                                       int fault_position, bool with_user_id) const {
    QByteArray reply = Idle_Reply();
    reply.append(static_cast<char>(Version().Major_Minor));
    reply.append(static_cast<char>(Version().Revision));
    if (with_user_id) {
        // Pads or cuts the ID to exactly three bytes: "KV" becomes "KV ".
        reply.append(settings_.User_ID.leftJustified(3, ' ', true));
    }
    for (const SpeedControlField& field : fields) {
        Put_Number(reply, field.Position + V3_Reply_Shift,
                   Encode_Field(settings_.*field.Member, field.Codec), field.Width, field.Order);
    }
    Put_Number(reply, fault_position, Reported_Fault(), 1, ByteOrder::Big);
    Put_Trailer(reply, fault_position);
    return reply;
}

void SpeedControlModel::Put_Trailer(QByteArray& reply, int f) const {
    // Byte f+1 is zero and bytes f+2..f+3 hold a 10-bit analog value, big-endian, taken from the
    // Raw_AD override when set, otherwise from the last sample. Example: 0x4A7 is masked to 0x0A7
    // and sent as 0x00, 0xA7.
    const int ad = diagnostics_.Raw_AD.value_or(last_sample_.Value) & 0x3FF;
    Put_Number(reply, f + 1, 0, 1, ByteOrder::Big);
    Put_Number(reply, f + 2, static_cast<std::uint32_t>(ad), 2, ByteOrder::Big);
    Put_Number(reply, f + 4, static_cast<std::uint32_t>(diagnostics_.Velocity_Pointer), 1,
               ByteOrder::Big);
    if (diagnostics_.Velocity) {
        Put_Number(reply, f + 5, static_cast<std::uint32_t>(*diagnostics_.Velocity) & 0x3FF, 2,
                   ByteOrder::Big);
    } else {
        // 0xFFFF marks the velocity as unknown, a value a masked velocity never reaches.
        Put_Number(reply, f + 5, 0xFFFF, 2, ByteOrder::Big);
    }
}

QByteArray SpeedControlModel::Analog_Reply() {
    // Once the script is used up the last sample repeats; with an empty script last_sample_ stays
    // as it was.
    if (next_sample_ < script_.size()) {
        last_sample_ = script_[next_sample_++];
    } else if (!script_.empty()) {
        last_sample_ = script_.back();
    }
    ++analog_reads_;
    const auto value = static_cast<std::uint32_t>(last_sample_.Value) & 0x3FF;
    QByteArray reply = Idle_Reply();
    // The top two value bits go in the first byte, with bit 7 set for a sample that is not valid.
    // Example: 0x2C5 not valid gives 0x82, 0xC5.
    reply.append(static_cast<char>((value >> 8) | (last_sample_.Valid ? 0 : 0x80)));
    reply.append(static_cast<char>(value & 0xFF));
    reply.append(QByteArray(3, '\0'));
    return reply;
}

RequestOutcome SpeedControlModel::Firmware_Request(const QByteArray& request) {
    const auto command = static_cast<std::uint8_t>(request[0]);
    // Commands with bit 0x40 set are reads: they change no settings, and the outcome only
    // describes them.
    if ((command & 0x40) != 0) {
        const bool v3 = Version().From_3();
        QString meaning = QStringLiteral("read %1, idle answer").arg(Command_Hex(command));
        if (command == 0x40) {
            meaning = QStringLiteral("read settings image");
        } else if (command == 0x7E) {
            meaning = QStringLiteral("analog sample %1%2")
                          .arg(last_sample_.Value)
                          .arg(last_sample_.Valid ? QString() : QStringLiteral(" (not valid)"));
        } else if (v3 && command == 0x60) {
            meaning = QStringLiteral("read PWM block");
        } else if (v3 && command == 0x50) {
            meaning = QStringLiteral("read anti-stall block");
        }
        return {meaning};
    }
    if (command == 0x8A) {
        // Unlock and upgrade frames are taken out before Write, which would report them as not
        // understood.
        return Unlock_Frame(request);
    }
    if (command == 0x9A) {
        return Upgrade_Request(request);
    }
    return Write(request);
}

RequestOutcome SpeedControlModel::Write(const QByteArray& request) {
    const auto command = static_cast<std::uint8_t>(request[0]);
    const bool v3 = Version().From_3();
    std::span<const SpeedControlField> fields;
    int checksum = 0;
    QString what;
    if (command == 0x80) {
        // Before 3.0 only 0x80 is a write; 0xA0 and 0x90 fall through to "not understood".
        fields = v3 ? V3_Image_Fields() : Pre3_Fields();
        checksum = v3 ? V3_Image_Checksum : Pre3_Checksum;
        what = QStringLiteral("write settings image");
    } else if (v3 && command == 0xA0) {
        fields = V3_Pwm_Fields();
        checksum = V3_Pwm_Checksum;
        what = QStringLiteral("write PWM block");
    } else if (v3 && command == 0x90) {
        fields = V3_Anti_Stall_Fields();
        checksum = V3_Anti_Stall_Checksum;
        what = QStringLiteral("write anti-stall block");
    } else {
        return {QStringLiteral("command %1 not understood").arg(Command_Hex(command))};
    }
    QStringList values;
    // Values decode into a copy; settings_ takes them only if Checked_Write runs the callback.
    SpeedControlSettings written = settings_;
    if (v3 && command == 0x80) {
        // The user ID comes from request bytes 1..3, padded with 0xFF when the request is shorter.
        written.User_ID = request.mid(1, 3).leftJustified(3, '\xFF', true);
        values << QStringLiteral("User_ID=%1").arg(QString::fromLatin1(written.User_ID));
    }
    for (const SpeedControlField& field : fields) {
        written.*field.Member = Decode_Field(
            Get_Number(request, field.Position, field.Width, field.Order), field.Codec);
        values << QStringLiteral("%1=%2").arg(QLatin1String(field.Name)).arg(written.*field.Member);
    }
    if (!v3 && command == 0x80) {
        // Byte 18 means MSEL for drive type 2 and half step for types 3 and 4, where only the
        // value 1 selects it; for other types the byte is ignored.
        const std::uint8_t step = Byte_At(request, 18);
        if (drive_type_ == 2) {
            written.MSEL = Decode_Field(step, FieldCodec::Msel);
            values << QStringLiteral("MSEL=%1").arg(written.MSEL);
        } else if (drive_type_ == 3 || drive_type_ == 4) {
            written.Half_Full = step == 1 ? 1 : 0;
            values << QStringLiteral("Half_Full=%1").arg(written.Half_Full);
        }
    }
    return Checked_Write(request, checksum, what + QLatin1Char(' ') + values.join(QLatin1Char(' ')),
                         [&] { settings_ = written; });
}

RequestOutcome SpeedControlModel::Upgrade_Request(const QByteArray& request) {
    // Bytes 1..7 the code digits as numbers 0..9, byte 8 = 0, byte 9 checksum.
    QByteArray digits;
    for (int k = 1; k <= 7; ++k) {
        const std::uint8_t digit = Byte_At(request, k);
        // A byte above 9 becomes '?' rather than a digit.
        digits.append(digit <= 9 ? static_cast<char>('0' + digit) : '?');
    }
    bool match = false;
    RequestOutcome outcome =
        Checked_Write(request, Upgrade_Checksum, QStringLiteral("upgrade request"),
                      [&] { match = Unlock_Matches(digits) && Byte_At(request, 8) == 0; });
    if (outcome.Verdict == Transaction::Checksum::Good) {
        outcome.Meaning +=
            match ? QStringLiteral(": accepted") : QStringLiteral(": wrong code, ignored");
        if (match) {
            Request_Boot_Loader();
        }
    }
    // Set on every outcome, whether or not the checksum was good or the code matched.
    outcome.Carries_Secret = true;
    return outcome;
}
