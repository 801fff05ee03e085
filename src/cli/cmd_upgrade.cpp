// spictl upgrade FILE: the checked upgrade of the upgrade core, as the
// wizard runs it: the file checked first, the boot loader reached, the
// versions shown, a confirmation, the records with their progress, the
// device restarted. An upgrade that stopped after the erase says that the
// device waits in its boot loader and how to repeat it.
#include <unistd.h>

#include <QFileInfo>
#include <QJsonObject>
#include <QTextStream>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/json_values.h"
#include "cli/link_session.h"
#include "cli/output.h"
#include "cli/port_choice.h"
#include "cli/repeat_command.h"
#include "cli/terminal_progress.h"
#include "core/device_kind.h"
#include "core/shared_state.h"
#include "upgrade/boot_loader_link.h"
#include "upgrade/run_upgrade.h"
#include "upgrade/upgrade_file.h"

namespace {

QString Family_Of(int letter) {
    switch (Device_Kind_Of(letter)) {
        case DeviceKind::Speed_Control:
            return QStringLiteral("Speed Control");
        case DeviceKind::Motor_Interface:
            return QStringLiteral("Motor Interface");
        default:
            return QStringLiteral("Unknown");
    }
}

// "the Speed Control", "the Motor Interface", "the device".
QString The_Device(int letter) {
    const QString family = Family_Of(letter);
    return QStringLiteral("the ") + (family == u"Unknown" ? QStringLiteral("device") : family);
}

QString Or_Unknown(const QString& text) {
    return text.isEmpty() ? QStringLiteral("unknown") : text;
}

// A file that was usable when it was checked and not when the upgrade
// began: what is wrong with it now.
QString Changed_Reason(const QString& path) {
    const UpgradeFile now = Scan_Upgrade_File(path);
    return now.Usable() ? QStringLiteral("changed after it was checked")
                        : QStringLiteral("%1 (changed after it was checked)").arg(now.Reason());
}

}  // namespace

bool Confirmed(const QString& question) {
    std::fprintf(stderr, "%s [y/N] ", question.toUtf8().constData());
    std::fflush(stderr);
    QTextStream in(stdin);
    const QString answer = in.readLine().trimmed().toLower();
    return answer == u"y" || answer == u"yes";
}

int Check_Upgrade_Start(const CliArgs& args, const SharedState& state, const Output& out,
                        UpgradeFile& file) {
    // Nothing prompts without a terminal: a script says --yes.
    if (!args.Yes && ::isatty(STDIN_FILENO) == 0) {
        out.Error(
            QStringLiteral("standard input is not a terminal: add --yes to upgrade "
                           "without a question"));
        return exit_code::Usage;
    }
    // The file is checked before any port is touched: a file that is not
    // usable sends nothing, not even the erase.
    const QString suffix = QFileInfo(args.File).suffix().toLower();
    if (suffix != u"nrv" && !(suffix == u"hex" && state.Allow_Hex_Files)) {
        out.Error(
            QStringLiteral("%1: an upgrade file is a .nrv file (.hex with -f)").arg(args.File));
        return exit_code::File_Refused;
    }
    file = Scan_Upgrade_File(args.File);
    if (!file.Usable()) {
        out.Error(QStringLiteral("%1: %2").arg(args.File, file.Reason()));
        return exit_code::File_Refused;
    }
    return exit_code::Done;
}

int Run_Upgrade_Command(CliContext& context) {
    const Output& out = context.Out;
    const CliArgs& args = context.Args;
    UpgradeFile file;
    if (const int refused = Check_Upgrade_Start(args, context.State, out, file)) {
        return refused;
    }

    const LinkSession::Found found = context.Session.Find_Device(out);
    if (found.Exit != 0) {
        return found.Exit;
    }
    // A device in its boot loader names its family in reply byte 2.
    const bool in_boot_loader = Device_Kind_Of(found.Letter) == DeviceKind::Boot_Loader;
    const int family_letter = in_boot_loader ? found.Reply[2] : found.Letter;
    const QChar firmware_letter =
        Device_Kind_Of(family_letter) == DeviceKind::Speed_Control ||
                Device_Kind_Of(family_letter) == DeviceKind::Motor_Interface
            ? QChar(family_letter)
            : QChar();
    out.Note(QStringLiteral("%1 on %2 %3%4")
                 .arg(Family_Of(family_letter), context.Session.Port_Name(),
                      context.Session.Port_Path(),
                      in_boot_loader ? QStringLiteral(" (boot loader)") : QString()));

    BootLoaderLink boot(context.Session.Link(), context.Session.Hardware());
    if (!boot.Boot_Connect(firmware_letter)) {
        out.Error(QStringLiteral("the boot loader did not answer (COMM not Established)"));
        return exit_code::Upgrade_Failed;
    }
    const std::optional<BootDeviceInfo> info = boot.Boot_Query();
    if (!info) {
        out.Error(QStringLiteral("the boot loader did not answer its queries"));
        boot.Boot_Restart();
        return exit_code::Upgrade_Failed;
    }
    UpgradeRequest request;
    request.File = args.File;
    request.Serial_Number = args.Serial.isEmpty() ? info->Serial_Number : args.Serial;
    request.Type_Number = args.Type.isEmpty() ? info->Type_Number : args.Type;
    request.Show_Percent = context.State.Allow_Hex_Files;
    out.Note(QStringLiteral("installed version: %1\nupgrade version:   %2\nserial number:     "
                            "%3\ntype number:       %4")
                 .arg(Or_Unknown(info->Installed_Version), Or_Unknown(file.Version_Text),
                      Or_Unknown(request.Serial_Number), Or_Unknown(request.Type_Number)));

    if (!args.Yes &&
        !Confirmed(QStringLiteral("Upgrade the %1 to %2?")
                       .arg(Family_Of(family_letter), Or_Unknown(file.Version_Text)))) {
        out.Error(QStringLiteral("not upgraded"));
        boot.Boot_Restart();
        return exit_code::Upgrade_Failed;
    }

    Catch_Interrupt();
    UpgradeResult result = UpgradeResult::Not_Started;
    QString label;
    {
        TerminalProgress progress(out);
        result = ::Run_Upgrade(boot, request, progress);
        label = progress.Last_Label();
    }
    // As the wizard closes after an upgrade it started: the device restarts.
    out.Note(QStringLiteral("restarting the device"));
    boot.Boot_Restart();

    const bool in_boot_loader_now = Left_In_Boot_Loader(result);
    // The port the device waits on, when it can be named again with --port.
    const QString port =
        Parse_Port_Choice(context.Session.Port_Name()) ? context.Session.Port_Name() : QString();
    const QString repeat =
        Repeat_Upgrade_Command(args, port, request.Serial_Number, request.Type_Number);
    const QJsonObject document{
        {"file", args.File},
        {"installed_version", Json_Text(info->Installed_Version)},
        {"upgrade_version", Json_Text(file.Version_Text)},
        {"result", label},
        {"left_in_boot_loader", in_boot_loader_now},
        {"repeat", in_boot_loader_now ? QJsonValue(repeat) : QJsonValue(QJsonValue::Null)}};
    out.Result_Document(document);
    switch (result) {
        case UpgradeResult::Done:
            out.Note(QStringLiteral("Done"));
            return exit_code::Done;
        case UpgradeResult::Not_Started:
            out.Error(QStringLiteral("%1: %2: nothing was sent")
                          .arg(args.File, Changed_Reason(args.File)));
            return exit_code::File_Refused;
        case UpgradeResult::Aborted:
        case UpgradeResult::Aborted_Before_Erase:
            out.Error(Interrupted() ? QStringLiteral("ABORTED UPGRADE")
                                    : QStringLiteral("Aborted"));
            break;
        case UpgradeResult::Failed:
            out.Error(QStringLiteral("Failed: a record was refused or not answered"));
            break;
    }
    if (!in_boot_loader_now) {
        out.Error(QStringLiteral("nothing was sent: %1 keeps its firmware")
                      .arg(The_Device(family_letter)));
        return exit_code::Upgrade_Failed;
    }
    out.Error(QStringLiteral("%1 has no working firmware and waits in its boot loader; the "
                             "upgrade can be repeated:\n  %2")
                  .arg(The_Device(family_letter), repeat));
    return exit_code::Left_In_Boot_Loader;
}
