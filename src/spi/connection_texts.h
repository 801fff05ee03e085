#pragma once

#include <QString>
#include <cstdint>

struct PortHolder;

// The fixed texts of the main window's three status labels.

QString Trying_Non_Standard_Text();
// "Trying LPT Port 2"
QString Trying_Lpt_Text(int lpt_number);
// "Trying USB/Comm Port 3"
QString Trying_Comm_Text(int com_number);
// "Connected - Comm3" for a COM index (5..14), "Connected - LPT2" otherwise.
QString Connected_Text(int port_index);
// The heading of the status texts while and after a device is found.
QString Establishing_Text();
QString Disconnected_Text();
QString No_Device_Text();
// The advice after a scan that found nothing, with its trailing line break.
QString Advice_Text();
QString Last_Connected_Text();

// Which group a user needs for a port that exists but refused access.
enum class PortKind { Serial, Parallel };
// One more advice line naming that port and group.
QString Permission_Advice_Line(const QString& device_path, PortKind kind);

// Why a typed non-standard address is not used: this system lists no
// parallel port there. "0CF8" style address.
QString Port_Not_Permitted_Text(std::uint16_t base);

// The port a port index names: "COM3" (5..14), "LPT2" (1..4), "LPT 0378"
// (0, the non-standard address).
QString Port_Name_Text(int port_index, std::uint16_t lpt_base);
// "COM1 (/dev/ttyUSB0) is in use by spictl (process 1234)": a port another
// program holds, which is left alone.
QString Port_In_Use_Text(const QString& port_name, const QString& device_file,
                         const PortHolder& holder);
// That text as one more advice line.
QString In_Use_Advice_Line(const QString& in_use_text);
// A port as a scan names it: "COM1 (/dev/ttyUSB0)", or the name alone when
// it has no device file ("LPT 0378").
QString Scanned_Port_Text(const QString& port_name, const QString& device_file);
// "COM2 (/dev/ttyS1) cannot be opened: Device or resource busy".
QString Port_Not_Opened_Text(const QString& port_name, const QString& device_file,
                             const QString& reason);
