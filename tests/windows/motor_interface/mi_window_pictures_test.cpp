// The editor's layouts as a person sees them: nothing clipped or overlapping
// in the design font and in one two points larger; and pictures for looking
// at them: run with --gtest_also_run_disabled_tests; they go to
// $MI_PICTURE_DIR (or /tmp/miwin).
#include <QDir>

#include "mi_window_fixture.h"
#include "text_fit_check.h"

namespace {

struct Mi_Shown_Case {
    const char* File;
    char Letter;
    const char* Version;
    MI_View View;
    // A case with Delay_Counts also uses port index 0 and gives the device fault 0x21 in
    // Open_Case.
    bool Delay_Counts = false;
    // What the drive holds where it differs from a new drive: microsteps the
    // list does not hold, the widest clock type.
    bool Odd_Settings = false;
};
// Each row is opened twice below, in the design font and two points larger.
const Mi_Shown_Case Mi_Shown_Cases[] = {
    {"m_3_1", 'M', "3.1.05", MI_View::User},
    {"m_2_5", 'M', "2.5.00", MI_View::User},
    {"m_1_2", 'M', "1.2.00", MI_View::User},
    {"l_2_0", 'L', "2.0.00", MI_View::User},
    {"h_2_1", 'H', "2.1.00", MI_View::User},
    {"l_3_0_pwm", 'L', "3.0.00", MI_View::Motor},
    {"m_2_5_defaults", 'M', "2.5.00", MI_View::Defaults},
    {"m_3_1_counts", 'M', "3.1.05", MI_View::User, true},
    {"m_3_1_odd", 'M', "3.1.05", MI_View::User, false, true},
};

class MiShownTest : public MiWindowTest {
  protected:
    void Open_Case(const Mi_Shown_Case& c) {
        state.Show_PWM_View = true;
        // PWM view and factory mode are turned on for every case.
        state.Factory_Mode = true;
        state.Show_Delay_Counts = c.Delay_Counts;
        // Cases with delay counts use port index 0 in place of LPT1, index 1.
        state.Port_Index = c.Delay_Counts ? 0 : 1;
        MotorInterfaceModel& model = Attach(c.Letter, c.Version);
        model.Set_Fault(c.Delay_Counts ? 0x21 : 0);
        if (c.Odd_Settings) {
            model.Settings().User.MSEL = 7;
            model.Settings().User.CLKTYP = 1;
        }
        Open();
        if (c.View != MI_View::User) {
            // After loading, a view other than User is chosen by its mView entry: 1 for Defaults,
            // 2 for Motor.
            window->mView_Click(c.View == MI_View::Defaults ? 1 : 2);
        }
        // Pending events run so layout is settled before the font changes or a picture is taken.
        QApplication::processEvents();
    }
};

TEST_F(MiShownTest, NothingIsClippedOrOverlapsInTheDesignFontOrOneTwoPointsLarger) {
    for (const Mi_Shown_Case& c : Mi_Shown_Cases) {
        for (const double larger : {0.0, 2.0}) {
            SCOPED_TRACE(std::string(c.File) + (larger > 0 ? ", 2 points larger" : ""));
            Open_Case(c);
            QFont font = window->font();
            font.setPointSizeF(font.pointSizeF() + larger);
            window->setFont(font);
            QApplication::processEvents();
            // Faults gives one line per problem in the central widget; joining them and comparing
            // with "" prints every problem when the check fails.
            EXPECT_EQ(text_fit::Faults(window->centralWidget()).join('\n').toStdString(), "");
            // Each font size gets a freshly opened window, deleted here so the next Open_Case
            // starts anew.
            delete window.data();
        }
    }
}

TEST_F(MiShownTest, DISABLED_WritePictures) {
    const QString dir = qEnvironmentVariableIsEmpty("MI_PICTURE_DIR")
                            ? QStringLiteral("/tmp/miwin")
                            : qEnvironmentVariable("MI_PICTURE_DIR");
    QDir().mkpath(dir);
    for (const double larger : {0.0, 2.0}) {
        for (const Mi_Shown_Case& c : Mi_Shown_Cases) {
            Open_Case(c);
            QString file = QString::fromLatin1(c.File);
            if (larger > 0) {
                QFont font = window->font();
                font.setPointSizeF(font.pointSizeF() + larger);
                window->setFont(font);
                QApplication::processEvents();
                // Pictures in the larger font get a suffix, e.g. m_2_5 becomes m_2_5_larger.png.
                file += QStringLiteral("_larger");
            }
            const QString path = dir + QStringLiteral("/%1.png").arg(file);
            EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
            delete window.data();
        }
    }
}

}  // namespace
