// What the editor shows for each drive class and firmware generation.
#include <QDir>
#include <QFile>
#include <QMenu>

#include "core/colours.h"
#include "mi_window_fixture.h"
#include "settings/file_dialog.h"
#include "windows/common/setup_file_menu.h"

namespace {

// Opens the editor once for each drive letter and firmware version in the table and checks the
// frame caption, the client height and which controls are shown; each case gives the drive user ID
// XYZ and fault 0x21 before opening.
TEST_F(MiWindowTest, EachClassAndFirmware) {
    struct Case {
        char letter;
        const char* version;
        const char* caption;
        int client_height;
        bool fault, user_id, clock_type, direction, msel, hcdt;
    };
    const Case cases[] = {
        {'M', "1.2.00", "Motor Interface (v1.2.00) Settings:", 2640, false, false, false, false,
         true, false},
        {'M', "1.3.00", "Motor Interface (v1.3.00) Settings:", 2640, false, false, false, true,
         true, false},
        {'M', "2.0.00", "Motor Interface (v2.0.00 XYZ) Settings:", 3120, true, false, false, false,
         true, false},
        {'M', "2.5.00", "Motor Interface (v2.5.00 XYZ) Settings:", 3120, true, false, false, true,
         true, false},
        {'M', "3.0.00", "Motor Interface (v3.0.00 XYZ) Settings:", 3120, true, true, true, true,
         true, true},
        {'L', "2.0.00", "Motor Interface (v2.0.00) Settings:", 3120, true, false, true, false, true,
         true},
        {'L', "2.5.00", "Motor Interface (v2.5.00 ) Settings:", 3120, true, false, true, true, true,
         true},
        {'L', "3.0.00", "Motor Interface (v3.0.00 XYZ) Settings:", 3120, true, true, true, true,
         true, true},
        {'H', "2.0.00", "Motor Interface (v2.0.00) Settings:", 2640, false, false, false, true,
         false, true},
        {'h', "2.1.00", "Motor Interface (v2.1.00) Settings:", 3120, true, false, false, true,
         false, true},
    };
    for (const Case& c : cases) {
        // Fresh records for each case, so reads of one case do not carry into the next.
        records = MI_Records{};
        MotorInterfaceModel& model = Attach(c.letter, c.version);
        model.Settings().User_ID = "XYZ";
        model.Set_Fault(0x21);
        Open();
        const std::string where = std::string(1, c.letter) + " " + c.version;
        // The caption shows the user ID only for some classes and versions, e.g. M 2.0.00 shows
        // XYZ while L 2.0.00 does not, and L 2.5.00 leaves an empty place before the bracket.
        EXPECT_EQ(Find<QGroupBox>("fraMotorInterface")->title(), c.caption) << where;
        // Client_Height is the central widget in twips, expected 555 below the table value, e.g.
        // 2640 gives 2085 and 3120 gives 2565.
        EXPECT_EQ(Client_Height(), c.client_height - 555) << where;
        EXPECT_EQ(Shown("fraFault"), c.fault) << where;
        EXPECT_EQ(Shown("fraUserID"), c.user_id) << where;
        EXPECT_EQ(Shown("fraCLKTYP"), c.clock_type) << where;
        EXPECT_EQ(Shown("optCW_CCW_0"), c.direction) << where;
        EXPECT_EQ(Shown("lblMotor_Interface_4"), c.direction) << where;
        EXPECT_EQ(Shown("cboMSEL"), c.msel) << where;
        // The microstep list and the half/full options are never shown together.
        EXPECT_EQ(Shown("optHalfFull_0"), !c.msel) << where;
        EXPECT_EQ(Shown("txtHCDT"), c.hcdt) << where;
        if (c.fault) {
            EXPECT_NE(Text("txtFault"), "None") << where;
            EXPECT_EQ(Colour("txtFault"), 0x800000u) << where << " dark red";
        }
        EXPECT_TRUE(messages.empty()) << where;
        // Deleting through the QPointer leaves it null, and the next Open builds a new window.
        delete window.data();
    }
}

TEST_F(MiWindowTest, DefaultParametersViewWritesTheDefaultsWithTheUserId) {
    // Set before Open so the window is built in factory mode, where the test expects mView_1 to be
    // visible.
    state.Factory_Mode = true;
    MotorInterfaceModel& model = Attach('M', "2.5.00");
    model.Settings().User_ID = "XYZ";
    Open();
    QAction* defaults_view = Find<QAction>("mView_1");
    ASSERT_TRUE(defaults_view->isVisible());
    defaults_view->trigger();
    EXPECT_TRUE(defaults_view->isChecked());
    EXPECT_FALSE(Find<QAction>("mView_0")->isChecked());
    EXPECT_EQ(Find<QGroupBox>("fraMotorInterface")->title(), "Default (v2.5.00 XYZ) Settings:");
    Box("txtMRC")->setText("31");
    Set_Button()->click();
    // Collects what the device received with command 0x90; one Set press gives one such write.
    const auto writes = Requests(0x90);
    ASSERT_EQ(writes.size(), 1u);
    // Bytes 1 to 3 of that write carry the user ID and byte 4 the MRC value, here "XYZ" then 31.
    EXPECT_EQ(writes[0].mid(1, 3), "XYZ");
    EXPECT_EQ(static_cast<int>(writes[0][4]), 31);
    EXPECT_EQ(model.Settings().Defaults.MRC, 31u);
}

// Answers the file dialogs with the next name of a list.
class NamedFiles : public FileDialogService {
  public:
    QStringList Names;
    // Each call takes and removes the first queued name; an empty queue returns an empty string,
    // as a cancelled dialog does.
    QString Ask(const FileDialogRequest&) override {
        return Names.isEmpty() ? QString() : Names.takeFirst();
    }
};

TEST_F(MiWindowTest, SetupFilesAndTheRecentList) {
    Attach('L', "3.0.00");
    Open();
    NamedFiles dialog;
    // The window's file menu asks this object in place of a real dialog.
    window->File_Menu().Set_File_Dialog(&dialog);
    const QDir dir(Start_Dir());

    // Save with no current file proposes MotorSetup.mot.
    dialog.Names << dir.filePath("Saved.mot");
    window->mFile_Click(2);
    ASSERT_TRUE(QFile::exists(dir.filePath("Saved.mot")));

    // Six files opened: the oldest falls out, an opened listed one keeps its place.
    for (int i = 1; i <= 6; ++i) {
        const QString path = dir.filePath(QStringLiteral("Job%1.mot").arg(i));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[Setup]\r\nMRC=%1\r\n").arg(20 + i).toLatin1());
        file.close();
        dialog.Names << path;
        window->mFile_Click(0);
    }
    EXPECT_EQ(Text("txtMRC"), "26");
    EXPECT_EQ(Colour("txtMRC"), Blue_Text);
    EXPECT_TRUE(state.Setup_Changed);
    // Five names are kept, newest first: Job6 down to Job2, with Job1 dropped.
    EXPECT_EQ(state.Last_Opened.size(), 5);
    EXPECT_EQ(state.Last_Opened.front(), dir.filePath("Job6.mot"));
    EXPECT_FALSE(state.Last_Opened.contains(dir.filePath("Job1.mot")));
    EXPECT_EQ(Find<QAction>("mFile_7")->text(), dir.filePath("Job6.mot"));
    // Entry 7 is the first recent name, so 9 is the third, Job4, which keeps index 2 after being
    // opened again.
    window->mFile_Click(9);  // the third recent file: Job4
    EXPECT_EQ(Text("txtMRC"), "24");
    EXPECT_EQ(state.Last_Opened.at(2), dir.filePath("Job4.mot"));
}

}  // namespace
