#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "device_model.h"
#include "late_option.h"
#include "speed_control_model.h"

class QCommandLineParser;

// What the spi-device-emulator command line chose.
struct EmulatorOptions {
    char Letter = 'U';
    QString Firmware;  // empty: 3.1.05 for a Speed Control, 3.0.00 for a Motor Interface
    int Drive_Type = 2;
    bool Boot = false;
    bool No_Firmware = false;
    int Fault = 0;
    QStringList Settings;  // NAME=VALUE
    std::vector<AnalogSample> Analog;
    QString Serial = QStringLiteral("1234");
    QString Type_Number = QStringLiteral("A1");
    bool Paced = true;
    QString Ports_File;
    QString Log_File;
    QString Ini_Dir;                       // where SPI_Hardware.Ini gives the boot-loader codes
    std::vector<ReplySpoil> Spoils;        // --spoil-once, in the order given
    std::vector<LateAnswer> Late_Answers;  // --late-once: answers the bridge holds back
};

// Declares the options (and --help) on the parser.
void Add_Emulator_Options(QCommandLineParser& parser);
// Reads the processed parser; false with a message for the user.
bool Read_Emulator_Options(const QCommandLineParser& parser, EmulatorOptions& options,
                           QString& error);

// "20,1000,x300,505": counts, an "x" in front marks a sample not valid.
std::optional<std::vector<AnalogSample>> Parse_Analog_Script(const QString& text);

// The device the options describe, with the boot-loader codes given.
std::unique_ptr<DeviceModel> Make_Device(const EmulatorOptions& options, const QString& unlock_code,
                                         const QString& access_text, QString& error);

bool Is_Speed_Control_Letter(char letter);
bool Is_Motor_Interface_Letter(char letter);
