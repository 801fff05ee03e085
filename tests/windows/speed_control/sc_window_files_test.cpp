// Setup files, the recent-file list and closing with unsaved changes, against
// the emulated Speed Control.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include "locked_folder.h"
#include "sc_window_fixture.h"
#include "settings/file_dialog.h"
#include "settings/ini_document.h"
#include "windows/common/setup_file_menu.h"

namespace {

// Answers the file dialog from a list; an empty answer is Cancel.
class ScriptedDialog : public FileDialogService {
  public:
    QString Ask(const FileDialogRequest& request) override {
        asked.push_back(request);
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    QStringList answers;
    std::vector<FileDialogRequest> asked;
};

struct Question {
    QString Text;
    QString Title;
};

class ScFilesTest : public ScWindowTest {
  protected:
    frmSpeedControl& Open_Editor() {
        Open();
        window->Set_Write_Wait_MSec(0);
        window->File_Menu().Set_File_Dialog(&dialog);
        window->File_Menu().Ask = [this](const QString& text, const QString& title,
                                         QMessageBox::StandardButtons, QMessageBox::Icon) {
            questions.push_back({text, title});
            return answer;
        };
        return *window;
    }
    QString Path(const QString& name) { return QDir(Start_Dir()).filePath(name); }
    void Write(const QString& name, const QByteArray& bytes) {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QString Stored(const QString& name, const char* key) {
        return IniDocument::Read(Path(name)).Get_String("Setup", key, "(missing)");
    }
    // File > Open with the dialog answering name.
    void Open_File(const QString& name) {
        dialog.answers = {Path(name)};
        Action("mFile_0")->trigger();
    }
    QAction* Entry(int index) { return Action(QStringLiteral("mFile_%1").arg(index)); }
    bool Entry_Shown(int index) {
        QAction* item = window->findChild<QAction*>(QStringLiteral("mFile_%1").arg(index));
        return item != nullptr && item->isVisible();
    }

    ScriptedDialog dialog;
    std::vector<Question> questions;
    QMessageBox::StandardButton answer = QMessageBox::No;
};

TEST_F(ScFilesTest, FileMenuEntries) {
    Attach('U', "3.1.05");
    Open_Editor();
    const char* captions[] = {"&Open", "", "&Save", "Save &As...", "", "E&xit"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Entry(i)->text(), QString::fromLatin1(captions[i])) << i;
        EXPECT_EQ(Entry(i)->isSeparator(), captions[i][0] == '\0') << i;
    }
    EXPECT_TRUE(Entry(6)->isSeparator());
    EXPECT_FALSE(Entry(6)->isVisible());
    // History… stands after Save As, before the separator above Exit.
    const QList<QAction*> order = Find<QMenu>("mnuFile")->actions();
    QAction* history = Find<QAction>("mFile_History");
    EXPECT_EQ(history->text(), QStringLiteral("&History…"));
    EXPECT_EQ(order.indexOf(history), 4);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(order.indexOf(Entry(i)), i < 4 ? i : i + 1);
    }
}

// What is saved is the device's setup, not the entries being edited; loading
// it back restores every field, on both layouts.
TEST_F(ScFilesTest, SaveThenLoadRoundTrip) {
    const struct {
        const char* version;
        const char* vi_box;
        const char* vi;
        const char* accl_box;
        const char* accl;
        const char* option;  // a direction option the flags select
    } cases[] = {
        {"2.1.03", "txtVI", "300", "txtAccl", "4000", "optMtr2_Dir_1"},
        {"3.1.05", "txtG7T_VI", "1200", "txtG7T_ACCL", "4000", "optG7T_Mtr2_Dir_1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        state.SC_Setup_File.clear();
        Attach('U', c.version);
        if (QString(c.version).startsWith('2')) {
            Use_Pre3_Settings();
        }
        SpeedControlSettings& s = device->Settings();
        s.VI = QString(c.vi).toUInt();
        s.ACCL = 4000;
        s.FullScale = 990;
        s.Center = 505;
        s.DB = 10;
        s.DECL = 5000;
        s.Flags = 0x85;  // "A1 && PWM", "0-20 mA", motor 2 CCW
        Open_Editor();
        Box(c.vi_box)->setText("350");  // edited, not set: not saved
        dialog.answers = {Path("Round.osc")};
        Action("mFile_3")->trigger();
        EXPECT_EQ(Stored("Round.osc", "VI"), QString(c.vi));
        EXPECT_EQ(Stored("Round.osc", "InpMode"), "133");

        // Another setup on the device; the file brings the saved one back.
        s.VI = 200;
        s.ACCL = 3000;
        s.FullScale = 1000;
        s.Flags = 0;
        window->mnuRecall_Click();
        Open_File("Round.osc");
        EXPECT_EQ(Text(c.vi_box), QString(c.vi));
        EXPECT_EQ(Text(c.accl_box), QString(c.accl));
        EXPECT_EQ(Colour(c.accl_box), Blue_Text);
        EXPECT_TRUE(Find<QRadioButton>(c.option)->isChecked());
        if (QString(c.version).startsWith('3')) {
            EXPECT_EQ(Text("txtG7T_DECL"), "5000");
            EXPECT_EQ(Text("txtG7T_AD_0"), "990");
        } else {
            EXPECT_EQ(Text("txtAD_0"), "990");
            EXPECT_TRUE(Find<QRadioButton>("optChannel_1_Mode_2")->isChecked());
        }
        EXPECT_TRUE(window->File_Menu().Setup_Changed());
        delete window.data();
    }
}

TEST_F(ScFilesTest, FileEqualToTheDeviceMarksNothingAndClosesWithoutAsking) {
    Attach('U', "2.1.03");
    Use_Pre3_Settings();
    Open_Editor();
    dialog.answers = {Path("Same.osc")};
    Action("mFile_3")->trigger();
    Open_File("Same.osc");
    EXPECT_TRUE(window->Masks().Changed_Mask.none());
    EXPECT_FALSE(window->File_Menu().Setup_Changed());
    window->close();
    EXPECT_TRUE(questions.empty());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ScFilesTest, CloseWithChangesAsks) {
    const struct {
        QMessageBox::StandardButton answer;
        bool closes;
        bool saved;
    } cases[] = {
        {QMessageBox::Cancel, false, false},
        {QMessageBox::No, true, false},
        {QMessageBox::Yes, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        Attach('U', "2.1.03");
        Use_Pre3_Settings();
        Write("Other.osc",
              "[Setup]\r\nRange=3\r\nVI=500\r\nVM=20000\r\nACCL=2000\r\nDrvType=2\r\n");
        QFile::remove(Path("Other.osc.bak"));
        questions.clear();
        Open_Editor();
        Open_File("Other.osc");
        EXPECT_EQ(Text("txtVI"), "500");
        ASSERT_TRUE(window->File_Menu().Setup_Changed());
        answer = c.answer;
        window->close();
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions[0].Text, "Setup Changed!\r\nSave Changes?");
        EXPECT_EQ(questions[0].Title, "Save Setup");
        EXPECT_EQ(window->isVisible(), !c.closes);
        // Yes saves what the window shows, which is the loaded file's setup,
        // not the device's (VI 400) it was asked about.
        EXPECT_EQ(Stored("Other.osc", "VI"), "500");
        EXPECT_EQ(QFileInfo::exists(Path("Other.osc.bak")), c.saved);
        // An answer settles the question: the next window does not ask again.
        EXPECT_EQ(window->File_Menu().Setup_Changed(), !c.closes);
        if (c.closes) {
            // The recent list is stored when the window closes.
            EXPECT_EQ(
                IniDocument::Read(Path("SpeedControl.Ini")).Get_String("LastOpened", "File0", ""),
                Path("Other.osc"));
        }
        delete window.data();
    }
}

// Yes with a field that is not valid saves nothing, says which field, and
// keeps the window open.
TEST_F(ScFilesTest, YesWithAnInvalidFieldNamesItAndKeepsTheWindow) {
    Attach('U', "2.1.03");
    Use_Pre3_Settings();
    Write("Job.osc", "[Setup]\r\nRange=3\r\nVI=500\r\nVM=20000\r\nDrvType=2\r\n");
    Open_Editor();
    Open_File("Job.osc");
    ASSERT_TRUE(window->File_Menu().Setup_Changed());
    Box("txtVI")->setText("30000");  // above VM
    ASSERT_FALSE(Set_Button()->isEnabled());
    answer = QMessageBox::Yes;
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Stored("Job.osc", "VI"), "500");
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().Text, "The setup was not saved. Not valid: VI");
    EXPECT_TRUE(window->File_Menu().Setup_Changed());
}

TEST_F(ScFilesTest, YesWithAReadOnlyFolderKeepsTheWindowAndTheFile) {
    Attach('U', "2.1.03");
    Use_Pre3_Settings();
    ASSERT_TRUE(QDir(Start_Dir()).mkdir("locked"));
    Write("locked/Job.osc", "[Setup]\r\nVI=500\r\nDrvType=2\r\n");
    Open_Editor();
    Open_File("locked/Job.osc");
    ASSERT_TRUE(window->File_Menu().Setup_Changed());
    {
        LockedFolder locked(Path("locked"));
        if (!locked.Locked()) {
            GTEST_SKIP() << "the folder cannot be made read-only here";
        }
        answer = QMessageBox::Yes;
        window->close();
    }
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->File_Menu().Setup_Changed());
    EXPECT_EQ(Stored("locked/Job.osc", "VI"), "500");
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.back().Text.startsWith("The setup file could not be saved"));
}

TEST_F(ScFilesTest, DriveTypePrompt) {
    for (bool cancel : {true, false}) {
        SCOPED_TRACE(cancel);
        Attach('U', "2.1.03", 2);
        Use_Pre3_Settings();
        device->Settings().MSEL = 16;
        Write("Type3.osc", "[Setup]\r\nVI=500\r\nDrvType=3\r\nHALF/FULL=0\r\nMSEL=8\r\n");
        questions.clear();
        Open_Editor();
        answer = cancel ? QMessageBox::Yes : QMessageBox::No;
        Open_File("Type3.osc");
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(
            questions[0].Text,
            "Saved Drive Type doesn't match Connect Drive Type\r\nCancel Loading Setup Data?");
        EXPECT_EQ(questions[0].Title, "Load Setup");
        EXPECT_EQ(Text("txtVI"), cancel ? "400" : "500");
        // The step setting is never taken from a file of another drive type.
        EXPECT_EQ(Find<QComboBox>("cboMSEL")->currentText(), "16");
        EXPECT_EQ(window->File_Menu().Setup_Changed(), !cancel);
        delete window.data();
    }
}

TEST_F(ScFilesTest, RecentListKeepsTheFiveNewest) {
    Attach('U', "3.1.05");
    Open_Editor();
    EXPECT_FALSE(Entry_Shown(6));
    for (const char* name : {"a.osc", "b.osc", "c.osc", "d.osc", "e.osc", "f.osc"}) {
        Open_File(name);
    }
    const char* newest[] = {"f.osc", "e.osc", "d.osc", "c.osc", "b.osc"};
    EXPECT_TRUE(Entry_Shown(6));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Entry(7 + i)->text(), Path(newest[i]));
        EXPECT_TRUE(Entry_Shown(7 + i));
    }
    EXPECT_FALSE(Entry_Shown(12));

    // The same file again, by the dialog or by its entry: nothing moves.
    Open_File("d.osc");
    Write("c.osc", "[Setup]\r\nVI=4321\r\n");
    Entry(10)->trigger();
    EXPECT_EQ(state.SC_Setup_File, Path("c.osc"));
    EXPECT_EQ(Text("txtG7T_VI"), "4321");
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Entry(7 + i)->text(), Path(newest[i]));
    }
}

TEST_F(ScFilesTest, RecentListComesFromTheSettingsFile) {
    Attach('U', "3.1.05");
    Write("SpeedControl.Ini",
          "[SpeedControl]\r\nVer=1\r\n[Setup]\r\nFileCt=2\r\n[LastOpened]\r\nFile0=/jobs/R&D "
          "Ölmühle.osc\r\nFile1=/jobs/b.osc\r\n");
    Open_Editor();
    EXPECT_TRUE(Entry_Shown(6));
    EXPECT_EQ(Entry(7)->text(), "/jobs/R&&D Ölmühle.osc");
    EXPECT_EQ(Entry(8)->text(), "/jobs/b.osc");
    EXPECT_FALSE(Entry_Shown(9));
}

TEST_F(ScFilesTest, SaveAsProposesTheDefaultNameAndLeavesTheList) {
    Attach('U', "3.1.05");
    Open_Editor();
    dialog.answers = {QString()};  // Cancel
    Action("mFile_3")->trigger();
    ASSERT_EQ(dialog.asked.size(), 1u);
    EXPECT_TRUE(dialog.asked[0].Save);
    EXPECT_EQ(dialog.asked[0].Start_Name, "SpeedControl.OSC");
    // Cancelled: Save asks again rather than writing the proposed name.
    dialog.answers = {Path("Saved As.osc")};
    Action("mFile_2")->trigger();
    ASSERT_EQ(dialog.asked.size(), 2u);
    EXPECT_EQ(dialog.asked[1].Start_Name, "SpeedControl.OSC");
    EXPECT_TRUE(QFileInfo::exists(Path("Saved As.osc")));
    EXPECT_FALSE(QFileInfo::exists(Path("SpeedControl.OSC")));
    EXPECT_TRUE(state.Last_Opened.isEmpty());
    EXPECT_FALSE(Entry_Shown(6));
    // Save now writes the chosen file without asking.
    Action("mFile_2")->trigger();
    EXPECT_EQ(dialog.asked.size(), 2u);
}

TEST_F(ScFilesTest, FullScaleInVoltsLoadsAsVolts) {
    Attach('U', "3.1.05");
    Open_Editor();
    QTest::mouseClick(Find("lblUnits_3"), Qt::LeftButton);  // FS in volts
    Write("Volts.osc", "[Setup]\r\nFullScale=1023\r\nCenter=512\r\n");
    Open_File("Volts.osc");
    EXPECT_EQ(Text("txtG7T_AD_0"), "4.995");
    EXPECT_EQ(Text("txtG7T_AD_1"), "512");
}

// The proposed setup file and the editor's settings file keep their own
// backups: closing the editor after saving SpeedControl.OSC twice leaves the
// setup file's previous contents in SpeedControl.OSC.bak.
TEST_F(ScFilesTest, SetupAndSettingsFilesKeepTheirOwnBackups) {
    Attach('U', "2.1.03");
    Use_Pre3_Settings();
    Open_Editor();
    state.SC_Setup_File = QStringLiteral("SpeedControl.OSC");
    Action("mFile_2")->trigger();
    device->Settings().VI = 450;
    window->mnuRecall_Click();
    Action("mFile_2")->trigger();
    window->close();
    delete window.data();
    EXPECT_EQ(Stored("SpeedControl.OSC", "VI"), "450");
    EXPECT_EQ(Stored("SpeedControl.OSC.bak", "VI"), "400");
    EXPECT_EQ(Stored("SpeedControl.bak", "VI"), "(missing)");  // the settings file's own backup
}

// Loading a file leaves the frames of the device's layout as the read showed
// them: the A1 frame of an older Speed Control stays.
TEST_F(ScFilesTest, LoadKeepsTheInputModeFrame) {
    Attach('U', "2.1.03");
    Use_Pre3_Settings();
    Write("Job.osc", "[Setup]\r\nVI=500\r\nDrvType=2\r\n");
    Open_Editor();
    ASSERT_TRUE(Shown("fraInputMode"));
    Open_File("Job.osc");
    EXPECT_TRUE(Shown("fraInputMode"));
    EXPECT_TRUE(Shown("fraMSEL"));
}

// A microstep count the list does not hold leaves the previous selection.
TEST_F(ScFilesTest, UnlistedMicrostepsLeaveTheSelection) {
    for (const char* msel : {"7", "99999"}) {
        SCOPED_TRACE(msel);
        Attach('U', "3.1.05").Settings().MSEL = 16;
        Write("Odd.osc", QByteArray("[Setup]\r\nVI=2000\r\nMSEL=") + msel + "\r\n");
        Open_Editor();
        Open_File("Odd.osc");
        EXPECT_EQ(Find<QComboBox>("cboG7T_MSEL")->currentText(), "16");
        EXPECT_EQ(Colour("cboG7T_MSEL"), Black_Text);
        EXPECT_TRUE(Set_Button()->isEnabled());
        delete window.data();
    }
}

// Values out of range are shown and flagged; nothing reaches the device. A
// value the list cannot show is named. A file that holds no setup is refused
// and changes nothing; one cut short within its setup loads what it holds.
TEST_F(ScFilesTest, BadFilesLoadWithoutHarm) {
    QByteArray binary;
    for (int i = 0; i < 2000; ++i) {
        binary.append(static_cast<char>((i * 91 + 7) % 256));
    }
    const struct {
        const char* name;
        QByteArray bytes;  // null: no file
        bool refused;
        const char* fs_text;
        QRgb fs_colour;
        bool set_enabled;
    } cases[] = {
        {"Out of range.osc", "[Setup]\r\nFullScale=5000\r\nMSEL=3\r\n", false, "5000", Red_Text,
         false},
        {"Binary.osc", binary, true, "1023", Black_Text, true},
        {"Truncated.osc", "[Setup]\r\nVI=1000\r\nFullSc", false, "1023", Black_Text, true},
        {"Empty.osc", "", true, "1023", Black_Text, true},
        {"No setup.osc", "[Speed Control]\r\nVer=901.0.14\r\n\r\n", true, "1023", Black_Text, true},
        {"Missing.osc", QByteArray(), true, "1023", Black_Text, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Attach('U', "3.1.05");
        if (!c.bytes.isNull()) {
            Write(c.name, c.bytes);
        }
        Open_Editor();
        const QString vi_before = Text("txtG7T_VI");
        const bool set_before = Set_Button()->isEnabled();
        messages.clear();
        Open_File(c.name);
        if (c.refused) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].Text, "The setup file could not be read:\r\n" + Path(c.name));
            EXPECT_EQ(messages[0].Title, "Load Setup");
            EXPECT_EQ(Text("txtG7T_VI"), vi_before);
            EXPECT_EQ(Set_Button()->isEnabled(), set_before);
            EXPECT_FALSE(window->File_Menu().Setup_Changed());
        } else if (c.fs_colour == Red_Text) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_TRUE(messages[0].Text.contains("MSEL=3")) << messages[0].Text.toStdString();
        } else {
            EXPECT_TRUE(messages.empty());
        }
        EXPECT_EQ(Text("txtG7T_AD_0"), QString(c.fs_text));
        EXPECT_EQ(Colour("txtG7T_AD_0"), c.fs_colour);
        EXPECT_EQ(Set_Button()->isEnabled(), c.set_enabled);
        device->Clear_Transactions();
        Set_Button()->click();
        EXPECT_EQ(Requests(0x80).size(), c.set_enabled ? 1u : 0u);
        EXPECT_EQ(state.Last_Opened.value(0), Path(c.name));
        delete window.data();
    }
}

}  // namespace
