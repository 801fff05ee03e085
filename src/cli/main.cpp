// spictl: the set-up utility's jobs from a terminal or a script.
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "cli/batch_command.h"
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/help_text.h"
#include "cli/id_choice.h"
#include "cli/link_session.h"
#include "cli/output.h"
#include "cli/port_choice.h"
#include "cli/signal_ending.h"
#include "cli/time_budget.h"
#include "cli/write_watch.h"
#include "core/app_version.h"
#include "core/command_line.h"
#include "core/shared_state.h"
#include "settings/app_settings.h"
#include "settings/ini_document.h"
#include "spi/spi_link.h"
#include "spi/trace_file.h"

namespace {

// Any command not named here, including none, runs the status command.
int Run_Command(CliContext& context) {
    const QString& command = context.Args.Command;
    if (command == u"list") {
        return Run_List(context);
    }
    if (command == u"read") {
        return Run_Read(context);
    }
    if (command == u"write") {
        return Run_Write(context);
    }
    if (command == u"factory") {
        return Run_Factory(context);
    }
    if (command == u"upgrade") {
        return Run_Upgrade_Command(context);
    }
    if (command == u"history") {
        return Run_History(context);
    }
    if (command == u"restore") {
        return Run_Restore(context);
    }
    return Run_Status(context);
}

// Checks the --port text, the time budget and the trace file in that order, and each failure ends
// with its exit code. It then builds the state from the switches and the start directory, and only
// then opens the link. Every path leaves through out.Finish.
int Run(const CliArgs& args) {
    const Output out(args.Json, args.Quiet);
    std::optional<PortChoice> port;
    if (!args.Port.isEmpty()) {
        // Parse_Port_Choice gives nothing for text that names no port.
        port = Parse_Port_Choice(args.Port);
        if (!port) {
            out.Error(QStringLiteral("--port %1 names no port: COM1..COM10, LPT1..LPT4, a device "
                                     "path or a hexadecimal address")
                          .arg(args.Port));
            return out.Finish(exit_code::Usage);
        }
    }

    const QString budget_text = qEnvironmentVariable("SPICTL_TIME_BUDGET");
    // The budget depends on the command; a SPICTL_TIME_BUDGET text it cannot read gives nothing
    // and a usage error.
    const std::optional<int> budget =
        Time_Budget_Of(args.Command.toLatin1().constData(), budget_text);
    if (!budget) {
        out.Error(QStringLiteral("SPICTL_TIME_BUDGET=%1 is no time budget: give a whole number "
                                 "of seconds above 0, or leave it unset")
                      .arg(budget_text));
        return out.Finish(exit_code::Usage);
    }

    // Before the link: every transaction it runs is written.
    TraceFile trace;
    // Without --trace no observer is attached to either session.
    LinkObserver* observer = nullptr;
    if (!args.Trace.isEmpty()) {
        if (!trace.Open(args.Trace)) {
            out.Error(QStringLiteral("--trace %1 cannot be written: %2")
                          .arg(args.Trace, trace.Error_Text()));
            return out.Finish(exit_code::Failed);
        }
        observer = &trace;
    }

    SharedState state;
    Apply_Switches(state, state, args.Switches);
    // The current directory is the start directory: the hardware INI and the application INI are
    // read from it.
    state.Start_Dir = QDir::currentPath();
    state.App_Version = App_Version_Text();
    state.Keep_Write_History = Write_History_On(IniDocument::Read(App_INI_Path(state.Start_Dir)));
    if (Several_Devices(args)) {
        // Each device's spictl keeps its own budget; this one also scans.
        Start_Time_Budget(*budget + Time_Budget_Of("list").value_or(0), args.Json);
        // Several devices return here, before --id or the session below.
        return out.Finish(Run_On_Several(args, out, state));
    }
    Start_Time_Budget(*budget, args.Json);

    if (!args.Id.isEmpty()) {
        // The --id scan runs its own session and has closed it before the session below is built;
        // the trace sees its transactions too.
        const IdChoice chosen = Choose_By_Id(args, out, state, observer);
        if (chosen.Exit != exit_code::Done) {
            return out.Finish(chosen.Exit);
        }
        // The chosen port replaces any --port; it is empty for a simulated device.
        port = chosen.Port;
    }
    LinkSession session(state, port);
    // The upgrade has its own Ctrl+C (the wizard's Abort) and its own words
    // for a device left in its boot loader.
    if (args.Command != u"upgrade") {
        Watch_Writes(session.Link());
        End_On_Ctrl_C(args.Json);
    }
    if (observer != nullptr) {
        session.Link().Add_Observer(observer);
    }
    CliContext context{args, out, state, session};
    return out.Finish(Run_Command(context));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("spictl"));
    QStringList arguments = QCoreApplication::arguments();
    // The program name is dropped, so the parser sees only the arguments.
    arguments.removeFirst();

    CliArgs args;
    QString error;
    if (!Parse_Cli_Args(arguments, args, error)) {
        // The usage error is a failure like any other: with --json (wherever
        // it stood) standard output holds its document.
        const Output out(args.Json || arguments.contains(QStringLiteral("--json")), false);
        out.Error(error);
        std::fputs("Try \"spictl --help\".\n", stderr);
        return out.Finish(exit_code::Usage);
    }
    const Output out(args.Json, args.Quiet);
    // --version wins over --help, and neither opens a port or reads the environment.
    if (args.Version) {
        out.Line(QStringLiteral("spictl ") + App_Version_Text());
        return out.Finish(exit_code::Done);
    }
    if (args.Help) {
        // Command_Help gives empty text for an unknown command, which is a usage error.
        const QString help = args.Command.isEmpty() ? Program_Help() : Command_Help(args.Command);
        if (help.isEmpty()) {
            out.Error(QStringLiteral("unknown command %1").arg(args.Command));
            return out.Finish(exit_code::Usage);
        }
        out.Bytes(help.toUtf8());
        return out.Finish(exit_code::Done);
    }
    return Run(args);
}
