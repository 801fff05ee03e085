/*
 * Reads the program's switches from one argument string and sets Options and ConnectedDevice
 * fields from them. Get_Command_Line splits the text into words. Apply_Switches first resets four
 * of the fields it sets, then matches each of the first Max_Switches words by its first two
 * characters. Switch_Help_Text describes the same switches for --help. Where two words set the
 * same field, the later word wins.
 */
#include "core/command_line.h"

#include "core/connected_device.h"
#include "core/options.h"
#include "core/text_value.h"

namespace {

constexpr int Max_Switches = 4;

}  // namespace

// Only blanks and tabs separate words, and quotes have no meaning; the scan stops at the first
// word past max_args, so "a  b\tc" with max_args 2 gives "a" and "b".
QStringList Get_Command_Line(const QString& argument_text, int max_args) {
    QStringList words;
    bool in_word = false;
    for (QChar c : argument_text) {
        if (c == u' ' || c == u'\t') {
            in_word = false;
            continue;
        }
        if (!in_word) {
            if (words.size() >= max_args) {
                break;
            }
            words.append(QString());
            in_word = true;
        }
        words.last().append(c);
    }
    return words;
}

void Apply_Switches(Options& options, ConnectedDevice& device, const QString& argument_text) {
    // Reset so that these four fields reflect only this text; Show_Delay_Counts, MI_Extra_Bytes,
    // Allow_Hex_Files and Factory_Mode keep whatever they held.
    device.SC_Drive_Type = 2;
    options.Show_AD_Debug = false;
    options.Show_PWM_View = false;
    device.Version_Forced = false;

    for (const QString& word : Get_Command_Line(argument_text, Max_Switches)) {
        const QString head = word.left(2);
        // Only the first two characters count, so "-jx" acts as "-j"; only -v reads the rest of
        // its word.
        if (head == u"-j") {
            options.Show_AD_Debug = true;
        } else if (head == u"-c") {
            options.Show_Delay_Counts = true;
        } else if (head == u"-d") {
            options.MI_Extra_Bytes = true;
        } else if (head == u"-f") {
            options.Allow_Hex_Files = true;
        } else if (head == u"-S" || head == u"-s" || head == u"-U" || head == u"-u") {
            // The simulated letter is the switch's own letter: "-u" makes Sim_Device "u".
            device.Sim_Device = head.mid(1);
            device.SC_Drive_Type = 2;
        } else if (head == u"-h") {
            device.SC_Drive_Type = 3;
        } else if (head == u"-H") {
            device.Sim_Device = QStringLiteral("H");
            device.MI_Drive_Type = 3;
        } else if (head == u"-L") {
            device.Sim_Device = QStringLiteral("L");
            device.MI_Drive_Type = 5;
        } else if (head == u"-M") {
            device.Sim_Device = QStringLiteral("M");
            device.MI_Drive_Type = 2;
        } else if (head == u"-p") {
            options.Show_PWM_View = true;
        } else if (head == u"-D") {
            options.Factory_Mode = true;
        } else if (head == u"-v") {
            const QString version = word.mid(2);
            // The rest of the word is the version: "-v2.5" gives 2.5, and a bare "-v" gives 0 from
            // Text_Value.
            device.Firmware_Version = static_cast<float>(Text_Value(version));
            device.Version_Forced = true;
            // The text form is kept only for a simulated device whose switch came before -v in the
            // words.
            if (!device.Sim_Device.isEmpty()) {
                device.Firmware_Version_Text = version;
            }
        }
    }
}

QString Switch_Help_Text() {
    return QStringLiteral(
        "Switches (at most four are read; each is matched by its first two characters):\n"
        "  -j        Speed Control: show the raw analog values (8 more bytes per transfer)\n"
        "  -c        show the calibrated delay counts\n"
        "  -d        Motor Interface: 8 more bytes per transfer\n"
        "  -f        upgrade files may also be .hex files\n"
        "  -S -s -U -u  simulate a Speed Control answering with that letter\n"
        "  -h        Speed Control drive type 3\n"
        "  -H -L -M  simulate a Motor Interface answering with that letter\n"
        "  -p        show the PWM view entries\n"
        "  -D        Motor Interface factory entries\n"
        "  -vN       force firmware version N (e.g. -v2.5)\n"
        "  --trace FILE  every SPI transaction as one JSON line in FILE (the\n"
        "            environment variable SPI_INTERFACE_TRACE does the same)\n"
        "  --help    print this text and exit\n"
        "  --version print the version and exit\n");
}
