#pragma once

#include <memory>

#include "cli/family_editor.h"
#include "cli/link_session.h"

class Output;
struct CliArgs;
struct SharedState;
struct UpgradeFile;

// What every command works with.
struct CliContext {
    const CliArgs& Args;
    const Output& Out;
    SharedState& State;
    LinkSession& Session;
};

// Each returns the exit code (exit_codes.h).
int Run_List(CliContext& context);
int Run_Read(CliContext& context);
int Run_Write(CliContext& context);
int Run_Factory(CliContext& context);
int Run_Status(CliContext& context);
int Run_Upgrade_Command(CliContext& context);
int Run_History(CliContext& context);
int Run_Restore(CliContext& context);

// The editor of the device found: Exit 0 and the editor after its opening
// reads; otherwise the exit code, with the message out (no device, a device
// in its boot loader, a device that stopped answering).
struct OpenedEditor {
    int Exit = 0;
    std::unique_ptr<FamilyEditor> Editor;
};
// found: the device a command has found already (nothing: find it now).
OpenedEditor Open_Editor(CliContext& context, const LinkSession::Found* found = nullptr);
// The editor for a device letter (Speed Control or Motor Interface), before
// its reads; nothing for another letter.
std::unique_ptr<FamilyEditor> Editor_For(int letter, CliContext& context);

// A setup file into the opened editor's device: checked, loaded, the
// differences shown, written and verified (--dry-run: shown only). what
// names the file's values in the difference report ("file").
int Write_Setup_File(CliContext& context, FamilyEditor& editor, const QString& path);

// Before an upgrade touches a port: a question needs a terminal on standard
// input (or --yes), and the file must be a usable upgrade file (read into
// file). 0, or the exit code with the message out.
int Check_Upgrade_Start(const CliArgs& args, const SharedState& state, const Output& out,
                        UpgradeFile& file);
// The question on a terminal; true for "y" or "yes".
bool Confirmed(const QString& question);
