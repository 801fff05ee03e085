// The editor's layouts as a person sees them: nothing clipped or overlapping
// in the design font and in one two points larger; and pictures for looking
// at them: run with --gtest_also_run_disabled_tests; they go to
// $SC_PICTURE_DIR (or /tmp/scwin).
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QPixmap>
#include <QTest>

#include "sc_window_fixture.h"
#include "text_fit_check.h"

namespace {

// Returns $SC_PICTURE_DIR when it is set and not empty, otherwise /tmp/scwin. The directory is
// created with its parents on every call. A failed mkpath goes unchecked here and shows up later
// as a failed save.
QString Picture_Dir() {
    const QString dir = qEnvironmentVariableIsEmpty("SC_PICTURE_DIR")
                            ? QStringLiteral("/tmp/scwin")
                            : qEnvironmentVariable("SC_PICTURE_DIR");
    QDir().mkpath(dir);
    return dir;
}

// One layout to check or to picture. File names both the picture and the failure trace. Letter,
// Version and Drive_Type go to Attach. View 0 loads the pre-3 settings, View 1 is left as Open
// shows it, and any higher View is clicked to after Open.
struct Shown_Case {
    const char* File;
    char Letter;
    const char* Version;
    int View;
    int Drive_Type = 2;
    bool Diagnostics = false;  // -j: the A/D labels beside the buttons
};
// Both tests walk this list, and each entry gets a freshly opened window. Only the _half entry
// changes Drive_Type, and only the two _debug entries turn on Diagnostics.
const Shown_Case Shown_Cases[] = {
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

class ScShownTest : public ScWindowTest {
  protected:
    // The view flags and the device's diagnostic readings are set before Open, so they are already
    // in place when the window first reads and lays itself out. The final processEvents lets
    // pending layout run before anything is measured or grabbed.
    void Open_Case(const Shown_Case& c) {
        state.Show_PWM_View = true;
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
    }
    // Adds points to the window's own point size, so 0.0 leaves it as designed and 2.0 makes it
    // two points larger. processEvents lets the children lay themselves out again before the
    // check.
    void Enlarge_Font(double points) {
        QFont font = window->font();
        font.setPointSizeF(font.pointSizeF() + points);
        window->setFont(font);
        QApplication::processEvents();
    }
};

// Every case runs twice, at the design size and at two points larger. Each pass opens its own
// window and deletes it at the end, so no font or view carries into the next pass.
TEST_F(ScShownTest, NothingIsClippedOrOverlapsInTheDesignFontOrOneTwoPointsLarger) {
    for (const Shown_Case& c : Shown_Cases) {
        for (const double larger : {0.0, 2.0}) {
            SCOPED_TRACE(std::string(c.File) + (larger > 0 ? ", 2 points larger" : ""));
            Open_Case(c);
            Enlarge_Font(larger);
            // The faults are joined into one string and compared with an empty one, so a failure
            // prints every clipped or overlapping widget at once.
            EXPECT_EQ(text_fit::Faults(window->centralWidget()).join('\n').toStdString(), "");
            delete window.data();
        }
    }
}

// The outer loop runs over font size, so all design-size pictures are written first. The larger
// ones follow with a _larger suffix on the same file name.
TEST_F(ScShownTest, DISABLED_WritePictures) {
    for (const double larger : {0.0, 2.0}) {
        for (const Shown_Case& c : Shown_Cases) {
            Open_Case(c);
            QString file = QString::fromLatin1(c.File);
            if (larger > 0) {
                Enlarge_Font(larger);
                file += QStringLiteral("_larger");
            }
            const QString path = Picture_Dir() + QStringLiteral("/%1.png").arg(file);
            // grab renders the window into a pixmap, and save returns false when the file cannot
            // be written. The path is printed with the failure.
            EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
            delete window.data();
        }
    }
}

// The File menu with recent entries, and the editor during an initialisation.
TEST_F(ScWindowTest, DISABLED_WriteFileMenuAndInitPictures) {
    // The ini is written into Start_Dir before Attach and Open, so the editor starts with three
    // recent files in its File menu. Its lines end in \r\n.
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
    // The wait gives the popup time to show and paint before it is grabbed.
    QTest::qWait(100);
    EXPECT_TRUE(menu->grab().save(Picture_Dir() + "/v3_file_menu.png"));
    menu->close();

    // Three analog readings are scripted for the initialisation. The loop waits until the device
    // has served all three or 5 s have passed, handling events in 2 ms steps. The picture is taken
    // either way.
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
