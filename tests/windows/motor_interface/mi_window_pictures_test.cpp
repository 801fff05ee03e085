// Pictures of the editor for looking at the layouts: run with
// --gtest_also_run_disabled_tests; they go to $MI_PICTURE_DIR (or /tmp/miwin).
#include <QDir>

#include "mi_window_fixture.h"

namespace {

TEST_F(MiWindowTest, DISABLED_WritePictures) {
    const QString dir = qEnvironmentVariableIsEmpty("MI_PICTURE_DIR")
                            ? QStringLiteral("/tmp/miwin")
                            : qEnvironmentVariable("MI_PICTURE_DIR");
    QDir().mkpath(dir);
    struct Case {
        const char* File;
        char Letter;
        const char* Version;
        MI_View View;
        bool Delay_Counts = false;
    };
    const Case cases[] = {
        {"m_3_1", 'M', "3.1.05", MI_View::User},
        {"m_2_5", 'M', "2.5.00", MI_View::User},
        {"m_1_2", 'M', "1.2.00", MI_View::User},
        {"l_2_0", 'L', "2.0.00", MI_View::User},
        {"h_2_1", 'H', "2.1.00", MI_View::User},
        {"l_3_0_pwm", 'L', "3.0.00", MI_View::Motor},
        {"m_2_5_defaults", 'M', "2.5.00", MI_View::Defaults},
        {"m_3_1_counts", 'M', "3.1.05", MI_View::User, true},
    };
    state.Show_PWM_View = true;
    state.Factory_Mode = true;
    for (const Case& c : cases) {
        state.Show_Delay_Counts = c.Delay_Counts;
        state.Port_Index = c.Delay_Counts ? 0 : 1;
        Attach(c.Letter, c.Version).Set_Fault(c.Delay_Counts ? 0x21 : 0);
        Open();
        if (c.View != MI_View::User) {
            window->mView_Click(c.View == MI_View::Defaults ? 1 : 2);
        }
        QApplication::processEvents();
        const QString path = dir + QStringLiteral("/%1.png").arg(c.File);
        EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
        delete window.data();
    }
}

}  // namespace
