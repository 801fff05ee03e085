#pragma once

#include <QString>

class BootLoaderLink;
class UpgradeProgress;

// What the upgrade is to do.
struct UpgradeRequest {
    QString File;           // the upgrade file chosen
    QString Serial_Number;  // written back into the device (from Boot_Query or typed)
    QString Type_Number;
    bool Show_Percent = false;  // factory mode (-f): "Upgrading... 42%", "... - Failed"
};

enum class UpgradeResult {
    Done,     // every record programmed ("Done")
    Failed,   // the boot loader refused a record of the file or never answered it ("Failed")
    Aborted,  // after the erase frame went out: aborted, caller gone, erase or segment
              // record refused ("Aborted")
    Aborted_Before_Erase,  // aborted before anything was sent ("Aborted")
    Not_Started,           // the file is missing or not usable: nothing was sent
};

// Whether the upgrade left the device without a working firmware: the erase
// went out and not every record was programmed (Failed, Aborted). The device
// then waits in its boot loader, also after "::r", and the upgrade can be
// repeated from the opening of the boot loader.
bool Left_In_Boot_Loader(UpgradeResult result);

// Whether a progress label is the last one of an upgrade that stopped before
// its end ("Failed", "Upgrading... 42% - Failed", "Aborted").
bool Stopped_Label(const QString& label);

// The upgrade of a device whose boot loader is open (Boot_Connect):
//  1. the file is read and checked again (it may have changed since it was
//     chosen); a file that is not usable is reported (File_Missing or
//     File_Refused) and nothing at all is sent, not even the erase;
//  2. "Upgrading..."; "::e", 10 s, its answer; the upper-segment record, the
//     serial-number record (its outcome is not acted on), the lower-segment
//     record;
//  3. the file's records as the send pass selects them, each as the line it
//     is, the progress once per counted data record; the end record of the
//     file ends the pass with "Done"; a refused record with "Failed" (its end
//     record is not sent);
//  4. after an abort, after the caller went away, or when the erase or a
//     segment record was refused: 200 ms, the end record ":00000001FF",
//     "Aborted". An abort is seen before every step, also during the erase
//     and the first records: the erase wait is served in full (the device is
//     erasing), then nothing more but the end record is sent. An abort seen
//     before the erase frame went out sends nothing at all ("Aborted",
//     Aborted_Before_Erase);
//  5. the progress bar at 100.
// Events keep flowing during the waits (at least 7 ms twice per record sent).
// The caller's Abort may therefore stop the upgrade for the whole call, the
// erase included; a caller whose window closes answers Is_Closed and is not
// called again. Serial and type number that together exceed the record's 15
// characters are cut to fit, the serial number first (Fit_Serial_And_Type).
UpgradeResult Run_Upgrade(BootLoaderLink& boot, const UpgradeRequest& request,
                          UpgradeProgress& progress);
