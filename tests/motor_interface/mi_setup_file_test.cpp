/*
 * Tests the Motor Interface setup file: the exact bytes saved from a held image, a save and load
 * round trip that keeps the previous file as .bak, defaults for missing keys, and saves that fail.
 * Saving reads the application and firmware version texts from the shared state, and a bare file
 * name is saved under its Start_Dir. Loading parses an IniDocument and returns entry texts
 * together with the set of fields the file settles.
 */
#include "motor_interface/mi_setup_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/shared_state.h"
#include "settings/ini_document.h"

namespace {

// These two texts appear verbatim as the Ver keys of the two sections.
SharedState Setup_State() {
    SharedState state;
    state.App_Version = QStringLiteral("901.0.14");
    state.Firmware_Version_Text = QStringLiteral("3.1.05");
    return state;
}

// A class L image with MHC at 0 and HCDT at 65000. CLKTYP and User_ID are set too, yet neither
// appears in the saved bytes.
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

// A file that cannot be opened reads as "<missing>", so a comparison with it fails visibly rather
// than matching an empty file.
QByteArray Read_All(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The application section comes first, then a blank line, then the firmware Ver and the six keys
// in MI_Setup_Fields order, each line ending CR LF.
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

// The option buttons a load selects ("Half Step", "CCW"); nothing when the
// file leaves them as they are.
std::optional<bool> Half_Step(const MI_Setup_Values& values) {
    // When HLFFUL is not among the loaded fields, the load leaves the option buttons alone. Index
    // 0 is "Half Step".
    if (!values.Fields.test(MI_Index(MI_Field::HLFFUL))) {
        return std::nullopt;
    }
    return values.Entries.Index_Of(MI_Field::HLFFUL) == 0;
}
std::optional<bool> CCW(const MI_Setup_Values& values) {
    if (!values.Fields.test(MI_Index(MI_Field::CW_CCW))) {
        return std::nullopt;
    }
    // Index 1 is "CCW".
    return values.Entries.Index_Of(MI_Field::CW_CCW) == 1;
}

TEST(MiSetupFile, SaveAndLoadRoundTripWithBackup) {
    QTemporaryDir dir;
    SharedState state = Setup_State();
    state.Start_Dir = dir.path();
    // The second save, with MRC 77, must move the first file aside to Job.mot.bak, which still
    // holds MRC=40.
    ASSERT_TRUE(MI_Save_Setup(state, Held(), "Job.mot"));
    MI_Image other = Held();
    other.MRC = 77;
    ASSERT_TRUE(MI_Save_Setup(state, other, "Job.mot"));
    EXPECT_TRUE(Read_All(dir.filePath("Job.mot.bak")).contains("MRC=40\r\n"));

    const MI_Setup_Values values = MI_Load_Setup(IniDocument::Read(dir.filePath("Job.mot")));
    EXPECT_EQ(values.Entries.Text_Of(MI_Field::MRC), "77");
    EXPECT_EQ(values.Entries.Text_Of(MI_Field::MHC), "0");
    EXPECT_EQ(values.Entries.Text_Of(MI_Field::MSEL), "256");
    EXPECT_EQ(values.Entries.Text_Of(MI_Field::HCDT), "65000");
    // A held HLFFUL of 1 loads as index 0 and a held CW_CCW of 1 as index 1.
    EXPECT_EQ(Half_Step(values), true);
    EXPECT_EQ(CCW(values), true);
}

TEST(MiSetupFile, MissingKeysLoadTheirDefaults) {
    // Only MHC has a number. MRC, MSEL and HCDT take 25, 256 and 500. A missing HLFFUL selects
    // Full Step, and CW_CCW with no leading number is left out of the loaded fields.
    const MI_Setup_Values values =
        MI_Load_Setup(IniDocument::Parse("[Setup]\r\nMHC=12\r\nCW_CCW=abc\r\n"));
    EXPECT_EQ(values.Entries.Text_Of(MI_Field::MRC), "25");
    EXPECT_EQ(values.Entries.Text_Of(MI_Field::MHC), "12");
    EXPECT_EQ(values.Entries.Text_Of(MI_Field::MSEL), "256");
    EXPECT_EQ(values.Entries.Text_Of(MI_Field::HCDT), "500");
    EXPECT_EQ(Half_Step(values), false);
    EXPECT_FALSE(CCW(values)) << "no number: the direction is left alone";

    // Integers are read as the INI reads them: the leading number.
    const MI_Setup_Values leading =
        MI_Load_Setup(IniDocument::Parse("[Setup]\nHLFFUL= 2x\nCW_CCW=-1\n"));
    // " 2x" reads as 2 and "-1" as -1. Both are nonzero, so the load selects Half Step and CCW.
    EXPECT_EQ(Half_Step(leading), true);
    EXPECT_EQ(CCW(leading), true);
}

TEST(MiSetupFile, UnwritableFileKeepsThePreviousOne) {
    QTemporaryDir dir;
    SharedState state = Setup_State();
    state.Start_Dir = dir.path();
    ASSERT_TRUE(MI_Save_Setup(state, Held(), "Job.mot"));
    // A path into a missing folder and an empty name both return false, and the first Job.mot
    // stays whole.
    EXPECT_FALSE(MI_Save_Setup(state, Held(), dir.filePath("no such folder/Job.mot")));
    EXPECT_FALSE(MI_Save_Setup(state, Held(), QString()));
    EXPECT_TRUE(Read_All(dir.filePath("Job.mot")).startsWith("[MotorInterface]\r\n"));
}

}  // namespace
