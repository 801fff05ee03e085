/*
 * Runs one command on several devices at once: each device gets its own spictl with the same
 * switches, command and file, and the results are gathered into one summary. Run_On_Several first
 * checks every --port name and refuses what can be refused once (the upgrade file, the setup
 * file's family), which also sets the Wanted filter. It then takes devices from --port or from a
 * scan, asks one confirmation for upgrade, and hands the argument list to Run_Side_By_Side. Errors
 * of failed devices are written before the summary, and the exit code comes from Worst_Exit over
 * all devices.
 */
#include <QJsonDocument>
#include <cstdio>

#include "cli/batch_command.h"
#include "cli/batch_progress.h"
#include "cli/batch_run.h"
#include "cli/batch_summary.h"
#include "cli/batch_targets.h"
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/output.h"
#include "cli/port_choice.h"
#include "cli/setup_check.h"
#include "cli/terminal_progress.h"
#include "core/shared_state.h"
#include "upgrade/upgrade_file.h"

namespace {

// The family of a setup file that is fit to load: 0, or the exit code with
// the message out (missing, damaged).
int Setup_File_Family(const QString& path, const Output& out, DeviceKind& family) {
    // Speed Control is tried first, and only a Wrong_Device answer leads to the Motor Interface
    // check, so a damaged file is reported from the Speed Control check. family is set either way
    // but is used only when the result is Done.
    SetupCheck check = Check_Setup_File(path, SetupFamily::Speed_Control);
    family = DeviceKind::Speed_Control;
    if (check.Exit == exit_code::Wrong_Device) {
        check = Check_Setup_File(path, SetupFamily::Motor_Interface);
        family = DeviceKind::Motor_Interface;
    }
    if (check.Exit != exit_code::Done) {
        out.Error(check.Message);
    }
    return check.Exit;
}

// The arguments of each device's own spictl, its port added by the run.
QStringList Device_Arguments(const CliArgs& args) {
    // Empty switches give no words because of SkipEmptyParts. --serial and --trace are never
    // added, since Devices_Fit refuses them with several devices; --json is always added.
    QStringList arguments = args.Switches.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    arguments << args.Command;
    if (!args.File.isEmpty()) {
        arguments << args.File;
    }
    if (args.Dry_Run) {
        arguments << QStringLiteral("--dry-run");
    }
    if (!args.Type.isEmpty()) {
        arguments << QStringLiteral("--type") << args.Type;
    }
    if (args.Command == u"upgrade") {
        // The one question was asked here.
        arguments << QStringLiteral("--yes");
    }
    arguments << QStringLiteral("--json");
    return arguments;
}

void Show_Errors(const Output& out, const std::vector<BatchDevice>& devices) {
    for (const BatchDevice& device : devices) {
        if (device.Exit == exit_code::Done) {
            continue;
        }
        for (const QString& line : device.Errors) {
            // Lines starting with "spictl: " lose those 8 characters and are prefixed with the
            // device's port instead; any other line is written as it is.
            if (line.startsWith(QStringLiteral("spictl: "))) {
                out.Error(device.Port + QStringLiteral(": ") + line.mid(8));
            } else {
                std::fprintf(stderr, "%s\n", line.toUtf8().constData());
            }
        }
    }
    std::fflush(stderr);
}

void Show_Summary(const Output& out, const QString& command,
                  const std::vector<BatchDevice>& devices) {
    if (out.Json()) {
        // With --json the whole summary is one indented document, trimmed of its trailing newline.
        const QByteArray text =
            QJsonDocument(Summary_Documents(devices)).toJson(QJsonDocument::Indented);
        out.Line(QString::fromUtf8(text).trimmed());
        return;
    }
    for (const QString& line : Summary_Table(command, devices)) {
        out.Line(line.trimmed());
    }
}

}  // namespace

int Run_On_Several(const CliArgs& args, const Output& out, SharedState& state) {
    // Every name is checked before anything runs, so one bad --port stops the whole batch with a
    // usage error; with --all the list is empty and nothing is checked.
    for (const QString& port : args.Ports) {
        if (!Parse_Port_Choice(port)) {
            out.Error(QStringLiteral("--port %1 names no port: COM1..COM10, LPT1..LPT4, a device "
                                     "path or a hexadecimal address")
                          .arg(port));
            return exit_code::Usage;
        }
    }
    // What can be refused once is refused before any device is touched.
    Wanted wanted;
    UpgradeFile upgrade_file;
    if (args.Command == u"upgrade") {
        // Check_Upgrade_Start fills upgrade_file, whose version text goes into the confirmation
        // below.
        if (const int refused = Check_Upgrade_Start(args, state, out, upgrade_file)) {
            return refused;
        }
        wanted.Boot_Loader = true;
        // Devices_Fit has already required and lowercased --family for upgrade --all; any value
        // other than motor-interface, an empty one included, means Speed Control here.
        wanted.Family = args.Family == u"motor-interface" ? DeviceKind::Motor_Interface
                                                          : DeviceKind::Speed_Control;
    } else if (args.Command == u"write") {
        DeviceKind family = DeviceKind::None;
        if (const int refused = Setup_File_Family(args.File, out, family)) {
            return refused;
        }
        wanted.Family = family;
    } else if (args.Command == u"status") {
        wanted.Boot_Loader = true;
    }

    // Wanted only filters the scan; devices given by --port are never marked skipped.
    std::vector<BatchDevice> devices =
        args.All ? Devices_Found(state, out, wanted) : Devices_Of_Ports(args.Ports);
    QStringList taking;
    for (const BatchDevice& device : devices) {
        if (device.Skipped.isEmpty()) {
            taking << device.Port;
        }
    }
    // A scan that found only skipped devices still shows them with their reasons before the error;
    // an empty scan shows nothing and exits No_Device.
    if (taking.isEmpty()) {
        if (!devices.empty()) {
            Show_Summary(out, args.Command, devices);
            out.Error(QStringLiteral("no device found that %1 takes").arg(args.Command));
        }
        return exit_code::No_Device;
    }
    // Asked once for all taken devices unless --yes was given: two taken ports COM1 and COM3 ask
    // "Upgrade 2 device(s) (COM1, COM3) to" followed by the file's version, or "unknown" when it
    // has none.
    if (args.Command == u"upgrade" && !args.Yes &&
        !Confirmed(QStringLiteral("Upgrade %1 device(s) (%2) to %3?")
                       .arg(taking.size())
                       .arg(taking.join(QStringLiteral(", ")), upgrade_file.Version_Text.isEmpty()
                                                                   ? QStringLiteral("unknown")
                                                                   : upgrade_file.Version_Text))) {
        out.Error(QStringLiteral("not upgraded"));
        return exit_code::Upgrade_Failed;
    }

    Catch_Interrupt();
    BatchProgress progress(out);
    Run_Side_By_Side(Device_Arguments(args), devices, progress);
    // Errors are written first, so the summary ends the output.
    Show_Errors(out, devices);
    Show_Summary(out, args.Command, devices);
    return Worst_Exit(devices);
}
