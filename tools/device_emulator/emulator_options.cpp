/*
 * Turns the command line into a device model in two checked steps. Add_Emulator_Options declares
 * every option with its help text and defaults on a QCommandLineParser. After the parser has
 * processed the arguments, Read_Emulator_Options copies and range-checks each value into
 * EmulatorOptions, stopping at the first bad one with a message. Make_Device then picks the
 * firmware version, builds a SpeedControlModel or MotorInterfaceModel by the device letter, and
 * applies the --set settings, the fault byte and the reply spoils. The --late-once entries are
 * only parsed here; Make_Device does not apply them.
 */
#include "emulator_options.h"

#include <QCommandLineParser>

#include "field_codec.h"
#include "motor_interface_model.h"
#include "spoil_option.h"

namespace {

// Each option has one name constant, used both to declare it and to read it back, so the two
// cannot drift apart.
const QString Device = QStringLiteral("device");
const QString Firmware = QStringLiteral("firmware");
const QString Drive_Type = QStringLiteral("drive-type");
const QString Boot = QStringLiteral("boot");
const QString No_Firmware = QStringLiteral("no-firmware");
const QString Fault = QStringLiteral("fault");
const QString Set = QStringLiteral("set");
const QString Analog = QStringLiteral("analog");
const QString Serial = QStringLiteral("serial");
const QString Type_Number = QStringLiteral("type-number");
const QString No_Pace = QStringLiteral("no-pace");
const QString Ports_File = QStringLiteral("ports-file");
const QString Log = QStringLiteral("log");
const QString Ini_Dir = QStringLiteral("ini-dir");
const QString Spoil_Once = QStringLiteral("spoil-once");
const QString Late_Once = QStringLiteral("late-once");

}  // namespace

// True only for the Speed Control letters U u S s; case matters.
bool Is_Speed_Control_Letter(char letter) {
    return QByteArray("UuSs").contains(letter);
}

// True only for the Motor Interface letters M L H l h; case matters.
bool Is_Motor_Interface_Letter(char letter) {
    return QByteArray("MLHlh").contains(letter);
}

// A default in the option list is what parser.value returns for an option left out.
// Read_Emulator_Options therefore sees "U", "2", "0", "1234" and "A1" rather than empty text.
// --firmware has no default, and its empty value lets Make_Device choose by family.
void Add_Emulator_Options(QCommandLineParser& parser) {
    parser.setApplicationDescription(QStringLiteral(
        "A virtual Speed Control or Motor Interface behind a USB/serial bridge on a "
        "pseudo-terminal.\nThe boot-loader codes come from [Upgrade] of SPI_Hardware.Ini in "
        "--ini-dir (factory codes when absent).\nStops cleanly on SIGTERM or SIGINT."));
    // With --help, QCommandLineParser::process prints the help and ends the program.
    parser.addHelpOption();
    parser.addOptions({
        {Device,
         QStringLiteral("Identification letter: U u S s (Speed Control), M L H l h "
                        "(Motor Interface). Default U."),
         QStringLiteral("letter"), QStringLiteral("U")},
        {Firmware,
         QStringLiteral("Firmware version, e.g. 3.1.05, 2.0.00, 1.1.01. Default 3.1.05 "
                        "(Speed Control) or 3.0.00 (Motor Interface)."),
         QStringLiteral("version")},
        {Drive_Type,
         QStringLiteral("Speed Control drive type in the pre-3 image: 2 microstep, "
                        "3 or 4 full/half step. Default 2."),
         QStringLiteral("n"), QStringLiteral("2")},
        {Boot, QStringLiteral("Start in the boot loader (answers \"$\" and the family letter).")},
        {No_Firmware, QStringLiteral("With --boot: no firmware image is installed, so a restart "
                                     "stays in the boot loader until one is programmed.")},
        {Fault, QStringLiteral("Fault byte the device reports: flags 1..127 or a code 128..255."),
         QStringLiteral("n"), QStringLiteral("0")},
        {Set,
         QStringLiteral("Initial setting, repeatable: VI=40000, User_ID=ABC, PWMMSK=0x66; "
                        "Motor Interface: MRC=30, Default.MRC=25, HCDT=500."),
         QStringLiteral("name=value")},
        {Analog,
         QStringLiteral("Analog samples answered by the 0x7E read, e.g. 20,1000,x300,505 "
                        "(x: not valid); the last repeats."),
         QStringLiteral("list")},
        {Serial, QStringLiteral("Serial number in the boot loader's memory (up to 10 characters)."),
         QStringLiteral("text"), QStringLiteral("1234")},
        {Type_Number, QStringLiteral("Type number in the boot loader's memory (up to 5)."),
         QStringLiteral("text"), QStringLiteral("A1")},
        {No_Pace, QStringLiteral("Answer at once instead of at 19200 baud.")},
        {Ports_File,
         QStringLiteral("Write this SPI_Hardware.Ini with COM1 = the pseudo-terminal "
                        "(other entries of an existing file are kept)."),
         QStringLiteral("file")},
        {Log, QStringLiteral("Write one JSON line per transaction to this file."),
         QStringLiteral("file")},
        {Ini_Dir,
         QStringLiteral("Directory whose SPI_Hardware.Ini gives the boot-loader codes. "
                        "Default: the --ports-file directory, else the current one."),
         QStringLiteral("dir")},
        {Spoil_Once,
         QStringLiteral(
             "Line fault, repeatable: the T-th transaction answered (from 1, identification "
             "included) sends V in place of its reply byte P, once. P counts the SPI reply "
             "bytes: 0 goes out with the command byte, 1 is the letter, 2 and 3 the firmware "
             "version; in the bridge's answer 16, 1, N, bytes, 16, 4 it is character P+4 (the "
             "program's reply cell 1 is the answer's fifth character). V: decimal, 0x hex or "
             "a character in single quotes, e.g. 1:1=0x4D, 3:2=32, 2:1='L'."),
         QStringLiteral("T:P=V")},
        {Late_Once,
         QStringLiteral(
             "Late answer, repeatable: the bridge sends the answer of the T-th transaction "
             "(counted as --spoil-once counts) MS milliseconds after the device gave it, once, "
             "e.g. 40:600. A request that comes meanwhile drops the held answer, as a program "
             "that gave up on it has closed the port."),
         QStringLiteral("T:MS")},
    });
}

// Splits on commas and drops empty pieces, so "20,,30" gives two samples and an empty text gives
// an empty list rather than a failure. A piece may start with x or X to mark the sample not valid;
// the rest must be a count 0..1023. "20, x300" gives 20, then 300 with Valid false, while "x" or
// "1024" makes the whole script fail.
std::optional<std::vector<AnalogSample>> Parse_Analog_Script(const QString& text) {
    std::vector<AnalogSample> samples;
    for (QString item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        item = item.trimmed();
        AnalogSample sample;
        if (item.startsWith(QLatin1Char('x'), Qt::CaseInsensitive)) {
            sample.Valid = false;
            item = item.mid(1);
        }
        bool ok = false;
        sample.Value = item.toInt(&ok);
        if (!ok || sample.Value < 0 || sample.Value > 1023) {
            return std::nullopt;
        }
        samples.push_back(sample);
    }
    return samples;
}

// Fills `options` in the order the checks run and returns false at the first bad value with
// `error` set. On failure `options` may be partly filled and should not be used.
bool Read_Emulator_Options(const QCommandLineParser& parser, EmulatorOptions& options,
                           QString& error) {
    const QString letter = parser.value(Device);
    // The value must be exactly one of the nine letters. toLatin1 turns a character outside
    // Latin-1 into 0, which neither letter set holds.
    if (letter.size() != 1 || !(Is_Speed_Control_Letter(letter[0].toLatin1()) ||
                                Is_Motor_Interface_Letter(letter[0].toLatin1()))) {
        error = QStringLiteral("--device: one of U u S s M L H l h");
        return false;
    }
    options.Letter = letter[0].toLatin1();
    options.Firmware = parser.value(Firmware);
    bool ok = false;
    // Decimal only, so "0x2" is refused here although --fault accepts hex.
    options.Drive_Type = parser.value(Drive_Type).toInt(&ok);
    if (!ok || options.Drive_Type < 0 || options.Drive_Type > 255) {
        error = QStringLiteral("--drive-type: a number 0..255");
        return false;
    }
    // Option_Number takes decimal or 0x hex. The 255 limit matters because Make_Device passes the
    // fault on as one byte.
    const std::optional<std::uint32_t> fault = Option_Number(parser.value(Fault));
    if (!fault || *fault > 255) {
        error = QStringLiteral("--fault: a number 0..255");
        return false;
    }
    options.Fault = static_cast<int>(*fault);
    // Both flags are kept as given; Make_Device only honours No_Firmware together with Boot.
    options.Boot = parser.isSet(Boot);
    options.No_Firmware = parser.isSet(No_Firmware);
    // The NAME=VALUE texts stay unchecked here; Make_Device checks them against the chosen
    // family's setter.
    options.Settings = parser.values(Set);
    // Without --analog, the default empty list is left in place.
    if (parser.isSet(Analog)) {
        const auto samples = Parse_Analog_Script(parser.value(Analog));
        if (!samples) {
            error = QStringLiteral("--analog: counts 0..1023 separated by commas, x for not valid");
            return false;
        }
        options.Analog = *samples;
    }
    options.Serial = parser.value(Serial);
    options.Type_Number = parser.value(Type_Number);
    // Lengths count QString characters. Both values are read first, so one message covers either
    // limit.
    if (options.Serial.size() > 10 || options.Type_Number.size() > 5) {
        error = QStringLiteral("--serial: at most 10 characters, --type-number: at most 5");
        return false;
    }
    options.Paced = !parser.isSet(No_Pace);
    options.Ports_File = parser.value(Ports_File);
    options.Log_File = parser.value(Log);
    options.Ini_Dir = parser.value(Ini_Dir);
    // Parse_Spoils and Parse_Late_Answers write their own message into `error`, so it is passed
    // straight through.
    const auto spoils = Parse_Spoils(parser.values(Spoil_Once), error);
    if (!spoils) {
        return false;
    }
    options.Spoils = *spoils;
    const auto late = Parse_Late_Answers(parser.values(Late_Once), error);
    if (!late) {
        return false;
    }
    options.Late_Answers = *late;
    return true;
}

// Returns nullptr with `error` set at the first problem: a firmware text that does not parse, a
// --set without "=", or a setting the family's setter refuses. Settings are applied in the given
// order, so a later one of the same name overwrites an earlier one.
std::unique_ptr<DeviceModel> Make_Device(const EmulatorOptions& options, const QString& unlock_code,
                                         const QString& access_text, QString& error) {
    const bool speed_control = Is_Speed_Control_Letter(options.Letter);
    // With no --firmware, the version falls back by family: letter M gives "3.0.00" and letter U
    // gives "3.1.05".
    const QString text = !options.Firmware.isEmpty() ? options.Firmware
                         : speed_control             ? QStringLiteral("3.1.05")
                                                     : QStringLiteral("3.0.00");
    const std::optional<FirmwareVersion> version = FirmwareVersion::From_Text(text);
    if (!version) {
        error = QStringLiteral("--firmware: a version such as 3.1.05");
        return nullptr;
    }
    DeviceIdentity identity;
    identity.Letter = options.Letter;
    identity.Version = *version;
    identity.Unlock_Code = unlock_code;
    identity.Access_Text = access_text;
    identity.Serial = options.Serial;
    identity.Type_Number = options.Type_Number;
    identity.Start_In_Boot_Loader = options.Boot;
    identity.No_Firmware = options.Boot && options.No_Firmware;

    std::unique_ptr<DeviceModel> device;
    // All settings are checked for "=" before any model exists. A malformed one is therefore
    // reported even when it comes after an unknown name.
    for (const QString& setting : options.Settings) {
        if (!setting.contains(QLatin1Char('='))) {
            error = QStringLiteral("--set %1: expected name=value").arg(setting);
            return nullptr;
        }
    }
    // A generic lambda, so one loop serves both families' setters. Each setting splits at its
    // first "=", so "User_ID=A=B" sets User_ID to "A=B"; name and value are both trimmed.
    auto set_each = [&](auto&& set_one) {
        for (const QString& setting : options.Settings) {
            const qsizetype eq = setting.indexOf(QLatin1Char('='));
            if (!set_one(setting.left(eq).trimmed(), setting.mid(eq + 1).trimmed())) {
                error = QStringLiteral("--set %1: unknown name or bad value").arg(setting);
                return false;
            }
        }
        return true;
    };
    if (speed_control) {
        auto model = std::make_unique<SpeedControlModel>(identity, options.Drive_Type);
        // Only a Speed Control receives the analog script; a Motor Interface ignores --analog.
        model->Set_Analog_Script(options.Analog);
        if (!set_each([&](const QString& name, const QString& value) {
                return Set_Speed_Control_Field(model->Settings(), name, value);
            })) {
            return nullptr;
        }
        device = std::move(model);
    } else {
        auto model = std::make_unique<MotorInterfaceModel>(identity);
        if (!set_each([&](const QString& name, const QString& value) {
                return Set_Motor_Interface_Field(model->Settings(), name, value);
            })) {
            return nullptr;
        }
        device = std::move(model);
    }
    // Fault and spoils are applied after the settings, with spoils in the order given. The cast
    // keeps the value because Read_Emulator_Options limited it to 0..255.
    device->Set_Fault(static_cast<std::uint8_t>(options.Fault));
    for (const ReplySpoil& spoil : options.Spoils) {
        device->Spoil_Once(spoil);
    }
    return device;
}
