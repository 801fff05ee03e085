/*
 * Builds spictl's help texts from fixed pieces: Program_Help joins the usage line and command list
 * with the shared options, several-devices, environment and exit-code sections, and Command_Help
 * picks one command's usage paragraph and appends only the sections that apply to it. The shared
 * pieces are Latin-1 C strings in an anonymous namespace, converted to QString each time they are
 * joined. Exit_Code_Help comes from exit_codes.h, so both paths end with the same exit-code table.
 * A name that Command_Help does not know yields an empty QString.
 */
#include "cli/help_text.h"

#include <QStringList>

#include "cli/exit_codes.h"

namespace {

// Shared by the program help and each command's page, so an option listed here reaches every
// command page even where that command's usage line omits it, as --trace and --quiet are omitted.
// The strings are plain ASCII and become QString through fromLatin1 where they are joined.
const char* Common_Options =
    "Common options:\n"
    "  --port P     COM1..COM10, LPT1..LPT4, a device path (/dev/ttyUSB0,\n"
    "               /dev/parport0) or the hexadecimal base address of a\n"
    "               non-standard parallel port (378); without it the ports are\n"
    "               scanned in the program's order and the first device is used\n"
    "  --port P --port Q ...  upgrade, write, factory, status: those devices side\n"
    "               by side (see \"Several devices\")\n"
    "  --all        upgrade, write, factory, status: every device the scan finds\n"
    "  --id ID      the device whose user ID is ID (as \"list\" shows it), found\n"
    "               among the scanned ports; not with --port\n"
    "  --trace FILE every SPI transaction as one JSON line in FILE (boot-loader\n"
    "               codes masked; the file stops at 16 MiB and says so)\n"
    "  --json       one JSON document on standard output (a failed command:\n"
    "               {\"error\": ..., \"exit\": N}, with its result where it has one)\n"
    "  -q, --quiet  no messages or progress on standard error (errors still)\n"
    "  -h, --help   this text; COMMAND --help for one command\n"
    "  --version    the program's version\n"
    "  -j -d        the program's switches: 8 more bytes per Speed Control (-j) or\n"
    "               Motor Interface (-d) transfer\n"
    "  -S -s -U -u -H -L -M  a simulated device answering with that letter\n"
    "  -vN          force firmware version N (e.g. -v2.5)\n"
    "  -f           upgrade: .hex files too, the percentage in the label\n";

// Appended to the program help and to the pages of the commands in Command_Help's several list
// only; its rule that the overall exit is the highest device code relies on the ordering of the
// numbers in exit_codes.h.
const char* Several_Devices_Help =
    "Several devices (upgrade, write, factory, status with --port more than once\n"
    "or --all):\n"
    "  each device is worked on side by side by a spictl of its own (its own link\n"
    "  and port lock); --all takes every device the scan finds that the command\n"
    "  takes and lists the others as skipped: upgrade --all --family F only the\n"
    "  devices of family F (speed-control or motor-interface; an upgrade file\n"
    "  names no family), write --all those of the setup file's family, write and\n"
    "  factory none in its boot loader. Standard error shows one line per device;\n"
    "  standard output the summary table (port, device, time, result) or with\n"
    "  --json an array of one document per device (\"port\", \"exit\" and\n"
    "  \"seconds\" added). The exit code is the highest of the devices' codes\n"
    "  (skipped devices count as 0). upgrade asks once; --serial is refused.\n"
    "  Ctrl+C aborts every upgrade, each sending its end record.\n";

// Goes into the program help alone: Command_Help never appends it, so a command's page does not
// mention SPICTL_TIME_BUDGET or its defaults.
const char* Environment =
    "Environment:\n"
    "  SPICTL_TIME_BUDGET  the seconds a command may take before it gives up (a\n"
    "               whole number above 0; without it 60, list 120, upgrade 1800)\n";

}  // namespace

// Each section already ends with a newline, so the extra newline between pieces leaves one blank
// line before the next section; the command list ends with two newlines for the same gap.
QString Program_Help() {
    return QStringLiteral(
               "Usage: spictl [options] COMMAND [arguments]\n"
               "Sets up an Analog Speed Control or a Motor Interface from a terminal or a "
               "script.\n"
               "Results go to standard output, messages and progress to standard error.\n"
               "SPI_Hardware.Ini in the current directory maps COM and LPT numbers to "
               "devices.\n\n"
               "Commands:\n"
               "  list           every device found: port, device path, kind, letter,\n"
               "                 firmware version, user ID\n"
               "  read [-o FILE] the device's settings as a setup file (.osc Speed Control,\n"
               "                 .mot Motor Interface) to FILE or standard output\n"
               "  write FILE [--dry-run]\n"
               "                 a setup file into the device: differences shown, written,\n"
               "                 read back and verified; --dry-run writes nothing\n"
               "  factory        the factory defaults written and verified\n"
               "  status         kind, version, user ID and the fault report\n"
               "  upgrade FILE [--serial S] [--type T] [--yes]\n"
               "                 new firmware from an upgrade file (.nrv; .hex with -f)\n"
               "  history        the device's earlier writes, newest first (history/)\n"
               "  restore ENTRY [--dry-run]\n"
               "                 writes back what the device held before an earlier write\n\n") +
           QString::fromLatin1(Common_Options) + QLatin1Char('\n') +
           QString::fromLatin1(Several_Devices_Help) + QLatin1Char('\n') +
           QString::fromLatin1(Environment) + QLatin1Char('\n') +
           QString::fromLatin1(Exit_Code_Help);
}

// Returns one command's page, or an empty QString for any name other than the eight handled here.
// The comparison is exact and case-sensitive, so "Status" gets an empty result.
QString Command_Help(const QString& command) {
    QString text;
    if (command == u"list") {
        text = QStringLiteral(
            "Usage: spictl list [--port P] [--json]\n"
            "Scans the parallel ports, then COM1..COM10, and prints one line per device\n"
            "(tab-separated): port, device path, kind, letter, firmware version, user ID.\n"
            "Nothing found: the ports tried and where to look next on standard error,\n"
            "exit 3.\n");
    } else if (command == u"read") {
        text = QStringLiteral(
            "Usage: spictl read [-o FILE] [--port P] [--json]\n"
            "Reads the device and writes its settings as a setup file, byte for byte as\n"
            "the editor saves it, to FILE (the old FILE kept as FILE.bak) or standard\n"
            "output (also for -o -). --json prints the settings, keyed by the setup\n"
            "file's keys, and the file's text as one document.\n");
    } else if (command == u"write") {
        // The exit numbers 4, 5 and 6 are written into this text by hand; they match Wrong_Device,
        // Not_Verified and File_Refused only as long as exit_codes.h keeps those values.
        text = QStringLiteral(
            "Usage: spictl write FILE [--dry-run] [--port P... | --all] [--json]\n"
            "Loads the setup file as the editor does, refuses it when it is of the other\n"
            "family (exit 4) or missing, damaged or invalid (exit 6, the line and key\n"
            "named), prints every field that differs as \"name: device -> file\", writes\n"
            "them with the editor's Set, reads the device back and verifies it (exit 5\n"
            "on a mismatch). --dry-run prints the differences and writes nothing.\n");
    } else if (command == u"factory") {
        text = QStringLiteral(
            "Usage: spictl factory [--port P... | --all] [--json]\n"
            "Restores the factory defaults as the editor's Defaults/Factory followed by\n"
            "Set, prints what changes, reads the device back and verifies it.\n");
    } else if (command == u"status") {
        text = QStringLiteral(
            "Usage: spictl status [--port P... | --all] [--json]\n"
            "Prints the port, kind, letter, firmware version, user ID and the fault\n"
            "report (code, short text and long text) of the device.\n");
    } else if (command == u"upgrade") {
        // This page quotes exits 2, 6, 7 and 8 and the 10- and 5-character limits for --serial and
        // --type as literal text, so a change to those numbers elsewhere leaves this page
        // unchanged until it is edited too.
        text = QStringLiteral(
            "Usage: spictl upgrade FILE [--serial S] [--type T] [--yes]\n"
            "                      [--port P... | --all --family F]\n"
            "Checks the upgrade file first (a damaged file is refused before anything is\n"
            "sent, exit 6), reaches the boot loader (unlocking a device in its normal\n"
            "firmware), shows the installed and the new version, asks unless --yes\n"
            "(without a terminal on standard input --yes is needed), sends the records\n"
            "with a progress bar (percent lines when standard error is no terminal) and\n"
            "restarts the device. Ctrl+C aborts as the wizard's Abort does: the end\n"
            "record is sent. Stopped before the erase, the device keeps its firmware\n"
            "(exit 7); stopped after it, the device has no working firmware and waits\n"
            "in its boot loader: the command that repeats the upgrade is printed\n"
            "(exit 8). --serial (at most 10 characters) and --type (at most 5) replace\n"
            "the serial and type numbers written back into the device; a longer one is\n"
            "a usage error (exit 2). -f also takes .hex files and shows the percentage\n"
            "in the progress label. With --json a failed or aborted upgrade adds\n"
            "\"error\" and \"exit\" to its result document.\n");
    } else if (command == u"history") {
        // The numbering history describes, newest first, is the one restore's page relies on when
        // it counts entry 1 as the newest.
        text = QStringLiteral(
            "Usage: spictl history [--port P] [--json]\n"
            "Lists the device's earlier writes kept in history/, newest first: the entry\n"
            "number, the time, the file and each field the write changed as\n"
            "\"name: held -> written\".\n");
    } else if (command == u"restore") {
        text = QStringLiteral(
            "Usage: spictl restore ENTRY [--dry-run] [--port P] [--json]\n"
            "Writes back the settings the device held before an earlier write: ENTRY is\n"
            "its number in \"spictl history\" (1 the newest) or its file. As write: the\n"
            "differences are shown, written and verified; --dry-run writes nothing.\n");
    } else {
        // An unknown name returns before the shared sections are added, so the caller gets an
        // empty string rather than a page holding only the common options.
        return QString();
    }
    // Built once, on the first call. These four are the commands whose usage lines offer --port
    // P... or --all; a command that gains those options must be added here to get the
    // several-devices section.
    static const QStringList several = {QStringLiteral("upgrade"), QStringLiteral("write"),
                                        QStringLiteral("factory"), QStringLiteral("status")};
    // One blank line separates the command's paragraph from Common_Options and another follows it.
    text += QLatin1Char('\n') + QString::fromLatin1(Common_Options) + QLatin1Char('\n');
    // For example "write" yields usage, common options, several devices and exit codes, while
    // "read" skips the several-devices section.
    if (several.contains(command)) {
        text += QString::fromLatin1(Several_Devices_Help) + QLatin1Char('\n');
    }
    // Every known command's page ends with the same exit-code table that Program_Help ends with.
    return text + QString::fromLatin1(Exit_Code_Help);
}
