// Pictures of the editor for looking at the layouts: run with
// --gtest_also_run_disabled_tests; they go to $SC_PICTURE_DIR (or /tmp/scwin).
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QPixmap>
#include <QTest>

#include "sc_window_fixture.h"

namespace {

QString Picture_Dir() {
    const QString dir = qEnvironmentVariableIsEmpty("SC_PICTURE_DIR")
                            ? QStringLiteral("/tmp/scwin")
                            : qEnvironmentVariable("SC_PICTURE_DIR");
    QDir().mkpath(dir);
    return dir;
}

TEST_F(ScWindowTest, DISABLED_WritePictures) {
    struct Case {
        const char* File;
        char Letter;
        const char* Version;
        int View;
        int Drive_Type = 2;
        bool Diagnostics = false;  // -j: the A/D labels beside the buttons
    };
    const Case cases[] = {
        {"pre3_U_2_0", 'U', "2.0", 0},
        {"pre3_u_2_0", 'u', "2.0", 0},
        {"pre3_S_2_0", 'S', "2.0", 0},
        {"pre3_s_2_0", 's', "2.0", 0},
        {"pre3_U_1_5", 'U', "1.5", 0},
        {"pre3_U_1_3", 'U', "1.3", 0},
        {"v3_analog", 'U', "3.1.05", 1},
        {"v3_motion", 'U', "3.1.05", 2},
        {"v3_io", 'U', "3.1.05", 3},
        {"v3_pwm", 'U', "3.1.05", 4},
        {"v3_antistall", 'U', "3.1.05", 5},
        {"pre3_U_2_0_half", 'U', "2.0", 0, 3},
        {"pre3_U_1_1", 'U', "1.1", 0},
        {"pre3_U_2_0_debug", 'U', "2.0", 0, 2, true},
        {"v3_debug", 'U', "3.1.05", 1, 2, true},
    };
    state.Show_PWM_View = true;
    for (const Case& c : cases) {
        state.Show_AD_Debug = c.Diagnostics;
        Attach(c.Letter, c.Version, c.Drive_Type);
        device->Set_Diagnostics({700, 12, 800});
        if (c.View == 0) {
            Use_Pre3_Settings();
        }
        Open();
        if (c.View > 1) {
            window->mView_Click(c.View);
        }
        QApplication::processEvents();
        const QString path = Picture_Dir() + QStringLiteral("/%1.png").arg(c.File);
        EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
        delete window.data();
    }
}

// The File menu with recent entries, and the editor during an initialisation.
TEST_F(ScWindowTest, DISABLED_WriteFileMenuAndInitPictures) {
    QFile ini(QDir(Start_Dir()).filePath("SpeedControl.Ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(
        "[SpeedControl]\r\n[Setup]\r\nFileCt=3\r\n[LastOpened]\r\nFile0=/home/pat/Line "
        "2/Conveyor.osc\r\nFile1=/home/pat/Mixer.osc\r\nFile2=/home/pat/Feeder.osc\r\n");
    ini.close();
    Attach('U', "3.1.05");
    Open();
    QMenu* menu = Find<QMenu>("mnuFile");
    menu->popup(window->mapToGlobal(QPoint(0, 0)));
    QTest::qWait(100);
    EXPECT_TRUE(menu->grab().save(Picture_Dir() + "/v3_file_menu.png"));
    menu->close();

    device->Set_Analog_Script({{20}, {1000}, {430}});
    Action("mInit")->trigger();
    QElapsedTimer clock;
    clock.start();
    while (device->Analog_Reads() < 3 && clock.elapsed() < 5000) {
        QTest::qWait(2);
    }
    EXPECT_TRUE(window->grab().save(Picture_Dir() + "/v3_initialising.png"));
    window->close();
}

}  // namespace
