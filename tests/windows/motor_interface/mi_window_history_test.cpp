// File > History…: the drive's earlier writes, and Restore loading what it
// held into the controls as changes; the history itself writes nothing.
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTreeWidget>

#include "mi_window_fixture.h"
#include "settings/write_history.h"
#include "windows/common/history_dialog.h"
#include "windows/common/setup_file_menu.h"

namespace {

TEST_F(MiWindowTest, HistoryRestoresWhatTheDriveHeldAsChanges) {
    MotorInterfaceModel& model = Attach('M', "3.0.00");
    model.Settings().User = {40, 7, 128, 0, 900, 0, 0};
    model.Settings().User_ID = "AB1";
    Open();
    Box("txtMRC")->setText("61");
    Set_Button()->click();
    ASSERT_EQ(model.Settings().User.MRC, 61u);
    EXPECT_EQ(Text("txtMRC"), "61");

    // The dialog lists the write with its change and restores the entry.
    const History_Device history{Start_Dir(), "MotorInterface", "AB1", ".mot"};
    ASSERT_EQ(History_Of(history).size(), 1u);
    {
        dlgHistory dialog(window.data(), history);
        auto* list = dialog.findChild<QTreeWidget*>("lstHistory");
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->topLevelItemCount(), 1);
        EXPECT_TRUE(list->topLevelItem(0)->text(1).contains("MRC 40 → 61"))
            << list->topLevelItem(0)->text(1).toStdString();
        auto* restore = dialog.findChild<QPushButton*>("cmdRestore");
        EXPECT_FALSE(restore->isEnabled());
        list->setCurrentItem(list->topLevelItem(0));
        EXPECT_TRUE(restore->isEnabled());
    }

    QString offered;
    window->File_Menu().Choose_History = [&](const History_Device& shown) {
        offered = shown.User_ID;
        return History_Of(shown).front().Path;
    };
    device->Clear_Transactions();
    Find<QAction>("mFile_History")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(offered, "AB1");
    EXPECT_EQ(Text("txtMRC"), "40");
    EXPECT_EQ(Colour("txtMRC"), Blue_Text);
    EXPECT_TRUE(Set_Button()->font().bold());
    EXPECT_TRUE(Requests(0x80).empty());
    EXPECT_EQ(model.Settings().User.MRC, 61u);
    EXPECT_TRUE(state.MI_Setup_File.isEmpty()) << "a Save never writes into the history";

    Set_Button()->click();
    EXPECT_EQ(model.Settings().User.MRC, 40u);
    EXPECT_EQ(History_Of(history).size(), 2u);
}

// A picture of the dialog after two writes, for looking at its layout:
// run with --gtest_also_run_disabled_tests; it goes to $MI_PICTURE_DIR (or
// /tmp/miwin).
TEST_F(MiWindowTest, DISABLED_WriteHistoryPicture) {
    const QString dir = qEnvironmentVariableIsEmpty("MI_PICTURE_DIR")
                            ? QStringLiteral("/tmp/miwin")
                            : qEnvironmentVariable("MI_PICTURE_DIR");
    QDir().mkpath(dir);
    Attach('M', "3.0.00").Settings().User_ID = "AB1";
    Open();
    Box("txtMRC")->setText("61");
    Box("txtHCDT")->setText("1200");
    Set_Button()->click();
    Box("txtMHC")->setText("9");
    Set_Button()->click();
    dlgHistory dialog(window.data(), {Start_Dir(), "MotorInterface", "AB1", ".mot"});
    dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.grab().save(dir + QStringLiteral("/history.png")));
}

}  // namespace
