#pragma once

// What spictl's exit status says. Scripts test these numbers; they never
// change meaning.
namespace exit_code {
inline constexpr int Done = 0;
inline constexpr int Failed = 1;          // the result or a history entry could not be written
inline constexpr int Usage = 2;           // unknown command or option, missing argument
inline constexpr int No_Device = 3;       // nothing answered, the device stopped answering,
                                          // or another program holds the port
inline constexpr int Wrong_Device = 4;    // the device or the file is of the wrong kind
inline constexpr int Not_Verified = 5;    // the device does not hold what was written
inline constexpr int File_Refused = 6;    // a setup or upgrade file is missing, damaged or invalid
inline constexpr int Upgrade_Failed = 7;  // the upgrade failed or was aborted
// The upgrade failed or was aborted after the erase: the device has no working
// firmware and waits in its boot loader.
inline constexpr int Left_In_Boot_Loader = 8;
// A write was sent and not checked: the device stopped answering or its
// answers disagreed after it, or the time budget ran out. The device may
// hold the new settings or the old ones.
inline constexpr int Write_Unchecked = 9;
inline constexpr int No_Id_Match = 10;   // --id: devices answered, none has that user ID
inline constexpr int Id_Ambiguous = 11;  // --id: more than one device has that user ID
// Ctrl+C (128 + SIGINT, as a shell counts it).
inline constexpr int Interrupted = 130;
}  // namespace exit_code

// The table for --help and the README.
inline constexpr const char* Exit_Code_Help =
    "Exit codes:\n"
    "  0  done\n"
    "  1  the result could not be written (output file, disk), or the history\n"
    "     entry a write keeps first (nothing was written then)\n"
    "  2  usage error (also an invalid SPICTL_TIME_BUDGET)\n"
    "  3  no device answered, the device stopped answering, or the port is in use\n"
    "     by another program\n"
    "  4  wrong device or wrong file family (.osc for a Speed Control, .mot for a\n"
    "     Motor Interface; a device in its boot loader for read, write, factory)\n"
    "  5  the device did not verify: it does not hold what was written\n"
    "  6  file refused: missing, unreadable, damaged or holding invalid values\n"
    "  7  upgrade failed or aborted (Ctrl+C), or the boot loader did not answer\n"
    "  8  upgrade failed or aborted after the erase: the device has no working\n"
    "     firmware and waits in its boot loader; repeat the upgrade\n"
    "  9  a write was sent but not checked: the device stopped answering or the\n"
    "     time budget ran out after it; run \"spictl read\" to see what it holds\n"
    " 10  --id: devices answered, but none has that user ID\n"
    " 11  --id: more than one device has that user ID (name one with --port)\n"
    "  130  interrupted (Ctrl+C); a write says whether it was sent\n";
