#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "spi/connection_texts.h"
#include "spi/identification.h"

class PortClaim;
class SpiLink;
struct ConnectedDevice;
struct LinkState;

// What the start-up scan shows while it runs, and how it learns that the
// window has been closed meanwhile (the waits of a COM probe run events).
class ScanView {
  public:
    virtual ~ScanView() = default;
    // Shows the progress line and repaints it at once.
    virtual void Show_Progress(const QString& text) = 0;
    virtual bool Scan_Stopped() const = 0;
    // A port another program holds is skipped; text names it and its holder.
    virtual void Show_Port_In_Use(const QString& text) { Show_Progress(text); }
    // A device answered on the port Port_Index names (its answer in reply).
    // True goes on with the next port, so that a listing meets every device;
    // false ends the scan at this one, as the start-up does.
    virtual bool Scan_On_After(const IdentifyCells& reply) {
        (void)reply;
        return false;
    }
};

// True when a device file exists but this user may not open it.
using AccessRefused = std::function<bool(const QString& path)>;

struct ScanOutcome {
    bool Found = false;    // Port_Index and LPT_Base name the port that answered
    int Devices = 0;       // devices that answered (a scan that went on after one)
    bool Stopped = false;  // the window closed during the scan
    // A port that exists but refused access, for the advice text (serial
    // ports are named before parallel ones); empty when there is none.
    QString Refused_Path;
    PortKind Refused_Kind = PortKind::Serial;
    // The ports skipped because another program holds them, as
    // Port_In_Use_Text words them.
    QStringList In_Use;
    // The ports the identification was sent to, as Scanned_Port_Text words
    // them ("COM1 (/dev/ttyUSB0)").
    QStringList Tried;
    // The serial ports whose device file exists but did not open, with the
    // system's reason ("COM2 (/dev/ttyS1) cannot be opened: Device or
    // resource busy"); a port that stands for no device file is not named.
    QStringList Not_Opened;
};

// The probing part of the start-up: the non-standard port and LPT1..LPT4
// (each prepared before its probe), then COM1..COM10, each probed with
// Identify_Device. The scan moves Port_Index and LPT_Base of link_state (the
// link's own state); the last probe's answer is left in reply. When nothing
// answers, Port_Index = 1 and LPT_Base keeps the last parallel-port probe's
// value. lpt_paths holds the device files of LPT1..LPT4 for the access check.
// Each port's lock is taken in claim before anything is sent there; a port
// another program holds is skipped. The claim keeps the port that answered
// and holds nothing when none did.
ScanOutcome Scan_Ports(LinkState& link_state, const ConnectedDevice& device, SpiLink& link,
                       ScanView& view, PortClaim& claim, const QStringList& lpt_paths,
                       const AccessRefused& refused, IdentifyCells& reply);

// The serial bridge's line settings: 19200 baud, no parity, 8 data bits,
// 1 stop bit.
QString Bridge_Line_Settings();

// The system check: the file exists and opening it for reading and writing
// fails for lack of permission.
bool Access_Refused(const QString& path);
