/*
 * Checks the two steps of the settings file dialog. File_Dialog_Request turns a SharedState and a
 * numeric kind into a FileDialogRequest. Select_File passes that request to a FileDialogService
 * and writes the answer into the path field the kind belongs to. AnsweringDialog replies with a
 * fixed name and records what it was asked, so no real window opens. Every case builds a fresh
 * SharedState, so nothing carries over between cases.
 */
#include "settings/file_dialog.h"

#include <gtest/gtest.h>

#include "core/shared_state.h"
#include "settings_test_files.h"

namespace {

// Answers the dialog with a fixed name and remembers what it was asked.
class AnsweringDialog : public FileDialogService {
  public:
    // An empty answer is how the cases model a dialog that returns no name.
    explicit AnsweringDialog(QString answer) : answer_(std::move(answer)) {}
    QString Ask(const FileDialogRequest& request) override {
        asked_ = request;
        ++calls_;
        return answer_;
    }
    const FileDialogRequest& Asked() const { return asked_; }
    int Calls() const { return calls_; }

  private:
    QString answer_;
    // Holds a copy of the last request given to Ask, while calls_ counts how many times Ask ran.
    FileDialogRequest asked_;
    int calls_ = 0;
};

// Holds one expected request per kind: kinds 22 and 23 ask to save and the rest to open, and the
// upgrade kinds have no default extension.
struct KindCase {
    int kind;
    bool allow_hex;
    bool save;
    const char* title;
    const char* extension;
    QStringList filters;
    const char* start;
};

TEST(SettingsFileDialog, BuildsTheRequestOfEachKind) {
    // Kind 23 with Allow_Hex_Files set still lists only *.osc, so the hex filter reaches the
    // upgrade kinds alone. Each upgrade kind narrows its second filter to its own name prefix.
    const KindCase cases[] = {
        {2,
         false,
         false,
         "Select Setup File",
         "mot",
         {"Setup Files (*.mot)", "All Files (*)"},
         "mi.mot"},
        {22,
         false,
         true,
         "Select Setup File",
         "mot",
         {"Setup Files (*.mot)", "All Files (*)"},
         "mi.mot"},
        {3,
         false,
         false,
         "Select Setup File",
         "osc",
         {"Setup Files (*.osc)", "All Files (*)"},
         "sc.osc"},
        {23,
         true,
         true,
         "Select Setup File",
         "osc",
         {"Setup Files (*.osc)", "All Files (*)"},
         "sc.osc"},
        {4,
         false,
         false,
         "Select QRA Upgrade File",
         "",
         {"UPGRADE Files (*.nrv)", "QRA*.nrv"},
         "up.nrv"},
        {4,
         true,
         false,
         "Select QRA Upgrade File",
         "",
         {"UPGRADE Files (*.nrv *.hex)", "QRA*.nrv"},
         "up.nrv"},
        {5,
         false,
         false,
         "Select QRB Upgrade File",
         "",
         {"UPGRADE Files (*.nrv)", "QRB*.nrv"},
         "up.nrv"},
        {6,
         true,
         false,
         "Select Quorin Upgrade File",
         "",
         {"UPGRADE Files (*.nrv *.hex)", "QR*.nrv"},
         "up.nrv"},
    };
    for (const KindCase& c : cases) {
        SharedState state;
        state.Allow_Hex_Files = c.allow_hex;
        state.MI_Setup_File = "mi.mot";
        state.SC_Setup_File = "sc.osc";
        // Each start field holds a different name, so Start_Name shows which field the kind reads.
        state.Upgrade_File = "up.nrv";
        const FileDialogRequest request = File_Dialog_Request(state, c.kind);
        EXPECT_EQ(request.Save, c.save) << c.kind;
        EXPECT_EQ(request.Title, c.title) << c.kind;
        EXPECT_EQ(request.Default_Extension, c.extension) << c.kind;
        EXPECT_EQ(request.Filters, c.filters) << c.kind;
        EXPECT_EQ(request.Start_Name, c.start) << c.kind;
    }
}

struct AnswerCase {
    int kind;
    const char* answer;
    bool chosen;
    const char* path;  // the kind's path field afterwards
};

TEST(SettingsFileDialog, StoresTheChosenName) {
    ScratchDir dir;
    ScratchDir::Write(dir.Path("plain"), "exists");
    const QString plain = dir.Path("plain");
    // A name without an extension gets the kind's own one (.osc or .mot) appended, while any
    // extension, such as .txt or .OSC, is kept. The dot in the folder "/w.d" does not count.
    // Upgrade names are stored as typed. An empty answer, or kind 7, returns false and leaves the
    // field at "start".
    const AnswerCase cases[] = {
        {23, "/w/SpeedControl", true, "/w/SpeedControl.osc"},
        {23, "/w/Job.OSC", true, "/w/Job.OSC"},
        {22, "/w/Job.txt", true, "/w/Job.txt"},
        {22, "/w.d/Job", true, "/w.d/Job.mot"},
        {3, "/w/missing", true, "/w/missing.osc"},
        {2, "/w/a.mot", true, "/w/a.mot"},
        {4, "/w/QRA12", true, "/w/QRA12"},
        {6, "/w/QR1.hex", true, "/w/QR1.hex"},
        {23, "", false, "start"},
        {4, "", false, "start"},
        {7, "/w/x.osc", false, "start"},
    };
    for (const AnswerCase& c : cases) {
        SharedState state;
        state.MI_Setup_File = state.SC_Setup_File = state.Upgrade_File = "start";
        AnsweringDialog dialog(c.answer);
        EXPECT_EQ(Select_File(state, dialog, c.kind), c.chosen) << c.kind << " " << c.answer;
        const QString& field = c.kind == 2 || c.kind == 22   ? state.MI_Setup_File
                               : c.kind == 3 || c.kind == 23 ? state.SC_Setup_File
                                                             : state.Upgrade_File;
        EXPECT_EQ(field, c.path) << c.kind << " " << c.answer;
    }

    // An existing file opened by its typed name keeps that name.
    SharedState state;
    // Because "plain" exists on disk, kind 3 stores it without .osc appended, and the two other
    // fields stay empty.
    AnsweringDialog dialog(plain);
    EXPECT_TRUE(Select_File(state, dialog, 3));
    EXPECT_EQ(state.SC_Setup_File, plain);
    EXPECT_EQ(state.MI_Setup_File, "");
    EXPECT_EQ(state.Upgrade_File, "");
}

}  // namespace
