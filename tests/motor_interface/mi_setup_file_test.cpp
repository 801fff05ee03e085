#include "motor_interface/mi_setup_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/shared_state.h"
#include "settings/ini_document.h"

namespace {

SharedState Setup_State() {
    SharedState state;
    state.App_Version = QStringLiteral("901.0.14");
    state.Firmware_Version_Text = QStringLiteral("3.1.05");
    return state;
}

MI_Image Held() {
    MI_Image image = MI_Factory_Image(MI_Class::L);
    image.MRC = 40;
    image.MHC = 0;
    image.MSEL = 256;
    image.HLFFUL = 1;
    image.HCDT = 65000;
    image.CW_CCW = 1;
    image.CLKTYP = 2;
    image.User_ID = "ABC";
    return image;
}

QByteArray Read_All(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(MiSetupFile, BytesOfASavedFile) {
    EXPECT_EQ(MI_Setup_Bytes(Setup_State(), Held()), QByteArray("[MotorInterface]\r\n"
                                                                "Ver=901.0.14\r\n"
                                                                "\r\n"
                                                                "[Setup]\r\n"
                                                                "Ver=3.1.05\r\n"
                                                                "MRC=40\r\n"
                                                                "MHC=0\r\n"
                                                                "MSEL=256\r\n"
                                                                "HLFFUL=1\r\n"
                                                                "HCDT=65000\r\n"
                                                                "CW_CCW=1\r\n"));
}

TEST(MiSetupFile, SaveAndLoadRoundTripWithBackup) {
    QTemporaryDir dir;
    SharedState state = Setup_State();
    state.Start_Dir = dir.path();
    ASSERT_TRUE(MI_Save_Setup(state, Held(), "Job.mot"));
    MI_Image other = Held();
    other.MRC = 77;
    ASSERT_TRUE(MI_Save_Setup(state, other, "Job.mot"));
    EXPECT_TRUE(Read_All(dir.filePath("Job.mot.bak")).contains("MRC=40\r\n"));

    const MI_Setup_Values values = MI_Load_Setup(IniDocument::Read(dir.filePath("Job.mot")));
    EXPECT_EQ(values.MRC, "77");
    EXPECT_EQ(values.MHC, "0");
    EXPECT_EQ(values.MSEL, "256");
    EXPECT_EQ(values.HCDT, "65000");
    EXPECT_EQ(values.Half_Step, true);
    EXPECT_EQ(values.CCW, true);
}

TEST(MiSetupFile, MissingKeysLoadTheirDefaults) {
    const MI_Setup_Values values =
        MI_Load_Setup(IniDocument::Parse("[Setup]\r\nMHC=12\r\nCW_CCW=abc\r\n"));
    EXPECT_EQ(values.MRC, "25");
    EXPECT_EQ(values.MHC, "12");
    EXPECT_EQ(values.MSEL, "256");
    EXPECT_EQ(values.HCDT, "500");
    EXPECT_EQ(values.Half_Step, false);
    EXPECT_FALSE(values.CCW) << "no number: the direction is left alone";

    // Integers are read as the INI reads them: the leading number.
    const MI_Setup_Values leading =
        MI_Load_Setup(IniDocument::Parse("[Setup]\nHLFFUL= 2x\nCW_CCW=-1\n"));
    EXPECT_EQ(leading.Half_Step, true);
    EXPECT_EQ(leading.CCW, true);
}

TEST(MiSetupFile, UnwritableFileKeepsThePreviousOne) {
    QTemporaryDir dir;
    SharedState state = Setup_State();
    state.Start_Dir = dir.path();
    ASSERT_TRUE(MI_Save_Setup(state, Held(), "Job.mot"));
    EXPECT_FALSE(MI_Save_Setup(state, Held(), dir.filePath("no such folder/Job.mot")));
    EXPECT_FALSE(MI_Save_Setup(state, Held(), QString()));
    EXPECT_TRUE(Read_All(dir.filePath("Job.mot")).startsWith("[MotorInterface]\r\n"));
}

}  // namespace
