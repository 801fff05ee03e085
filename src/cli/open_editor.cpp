/*
 * Turns a found device into a ready editor for the command line. Open_Editor scans unless it is
 * given a scan result, records the connection, refuses a boot loader, builds the family editor
 * with Editor_For and runs its opening reads. The caller gets an exit code, and an editor only
 * when all of these succeeded.
 */
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/link_session.h"
#include "cli/mi_editor.h"
#include "cli/output.h"
#include "cli/sc_editor.h"
#include "core/device_kind.h"
#include "core/shared_state.h"

// The device letter picks the family; the Motor Interface editor also gets the letter, and any
// kind without an editor here yields nullptr.
std::unique_ptr<FamilyEditor> Editor_For(int letter, CliContext& context) {
    switch (Device_Kind_Of(letter)) {
        case DeviceKind::Speed_Control:
            return std::make_unique<ScEditor>(context.State, context.Session.Link());
        case DeviceKind::Motor_Interface:
            return std::make_unique<MiEditor>(context.State, context.Session.Link(), letter);
        default:
            return nullptr;
    }
}

OpenedEditor Open_Editor(CliContext& context, const LinkSession::Found* already_found) {
    OpenedEditor opened;
    // A caller that already scanned passes its result, so the port is not scanned twice.
    const LinkSession::Found found =
        already_found != nullptr ? *already_found : context.Session.Find_Device(context.Out);
    if (found.Exit != 0) {
        opened.Exit = found.Exit;
        return opened;
    }
    Record_Connection(context.State, found.Letter);
    if (Device_Kind_Of(found.Letter) == DeviceKind::Boot_Loader) {
        context.Out.Error(QStringLiteral("the device on %1 is in its boot loader: only "
                                         "\"spictl upgrade\" can serve it")
                              .arg(context.Session.Port_Name()));
        opened.Exit = exit_code::Wrong_Device;
        return opened;
    }
    context.Out.Note(QStringLiteral("%1 on %2 %3")
                         .arg(context.State.Last_Connected, context.Session.Port_Name(),
                              context.Session.Port_Path())
                         .trimmed());
    context.State.Connected = true;
    opened.Editor = Editor_For(found.Letter, context);
    // On a failed opening read the editor is dropped, so the caller sees a null Editor with
    // exit_code::No_Device; disagreeing answers and silence get different messages.
    if (!opened.Editor->Open_Reads()) {
        context.Out.Error(
            opened.Editor->Answers_Disagreed()
                ? QStringLiteral("the answers of the device on %1 disagree: nothing was taken "
                                 "from them (check the cable and try again)")
                      .arg(context.Session.Port_Name())
                : QStringLiteral("the device on %1 stopped answering")
                      .arg(context.Session.Port_Name()));
        opened.Exit = exit_code::No_Device;
        opened.Editor.reset();
    }
    return opened;
}
