#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "speed_control/sc_fields.h"
#include "speed_control/sc_image.h"

class IniDocument;
struct ConnectedDevice;
struct SessionState;
struct SharedState;

// Speed Control setup files (".osc"): INI text with the sections
// "Speed Control" and "Setup". A save stores the held image (the device's
// setup); a load yields the writes that put a file's values into the editor's
// controls, in the order in which their change checks must run.
//
// Besides the keys older versions wrote, a save adds "DECL" and "InpMode" (the
// held Flags) at the end of "Setup", so that a file loads back with its
// deceleration, sources, input mode and directions. Files without them load
// with the defaults (DECL 1000000, flags 0).

// The bytes of a setup file for the held image: "[Speed Control]", an empty
// line, "[Setup]", then the keys in the order the format fixes, CRLF ends.
QByteArray SC_Setup_Bytes(const SharedState& state, const SC_Image& image);

// Writes the setup file whole; the previous file becomes its backup, the
// whole name followed by ".bak" ("Job.osc.bak").
// False when the file could not be written; the previous file is then intact.
// reason, when given, receives the system's message of a failure.
bool SC_Save_Setup(const SharedState& state, const SC_Image& image, const QString& path,
                   QString* reason = nullptr);

// The drive type a file was saved from ("DrvType", default 1); 0 when the
// value is no number.
int SC_Setup_File_Drive(const IniDocument& file);
// Whether the load must ask "Cancel Loading Setup Data?": a device is
// connected and its drive type differs from the file's.
bool SC_Setup_Asks_Drive(const SharedState& state, int file_drive);
inline const QString SC_Drive_Prompt_Text = QStringLiteral(
    "Saved Drive Type doesn't match Connect Drive Type\r\n"
    "Cancel Loading Setup Data?");
inline const QString SC_Drive_Prompt_Title = QStringLiteral("Load Setup");

// The old layout's step-setting frames that a load hides and shows.
enum class SC_Frame : std::uint8_t { MSEL, Half_Full };

// One write of a load, applied in list order to the active layout.
struct SC_Setup_Step {
    enum class Kind {
        Hide_Frame,  // Frame: hide it
        Show_Frame,  // Frame: show it
        Text,        // Field: a text or combo box gets Text (runs its check); an
                     // analog field's Value is the count behind the text
        Option,      // Field: an option group selects button Value
        Flags,       // Value: the held Flags of SC_Image
    };
    Kind What = Kind::Text;
    SC_Field Field = SC_Field::Count;
    SC_Frame Frame = SC_Frame::MSEL;
    QString Text;
    int Value = 0;
};

// The writes that load a setup file into the active layout. analog_units are
// the current unit codes of FS, C and DB; prompted says the drive-type prompt
// was shown (and answered No), which leaves the step setting alone. A value
// that is no number skips its write.
std::vector<SC_Setup_Step> SC_Load_Setup_Steps(const IniDocument& file,
                                               const ConnectedDevice& state, const SC_Image& image,
                                               const int analog_units[3], int file_drive,
                                               bool prompted);
