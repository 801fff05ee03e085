// The Motor Interface's read cycle and Set through the link, and a setup
// file's values into entries.
#include "motor_interface/mi_device_io.h"

#include <gtest/gtest.h>

#include "core/shared_state.h"
#include "fake_clocks.h"
#include "fake_serial_port.h"
#include "mi_fixture.h"
#include "spi/delay_timer.h"
#include "spi/spi_link.h"
#include "spi/virtual_port_io.h"

namespace {

// With the drive at M 3.0 every field the file names is taken. The option pairs are set by list
// index, and the two pairs map index to value differently: the half-step choice sits at HLFFUL
// index 0 yet holds value 1, while CCW sits at CW_CCW index 1 with value 1.
TEST(MiApplySetup, FileValuesGoWhereTheLoadPutsThem) {
    MiValues values;
    values.MSEL = 64;
    MI_Entries entries = Entries_Of(values);
    MI_Setup_Values file;
    file.MRC = "33";
    file.MHC = "7";
    file.MSEL = "16";
    file.HCDT = "900";
    file.Half_Step = true;
    file.CCW = true;
    MI_Apply_Setup(file, Drive(MI_Class::M, 3.0f), entries);
    EXPECT_EQ(entries.Text_Of(MI_Field::MRC), "33");
    EXPECT_EQ(entries.Text_Of(MI_Field::MHC), "7");
    EXPECT_EQ(entries.Text_Of(MI_Field::MSEL), "16");
    EXPECT_EQ(entries.Text_Of(MI_Field::HCDT), "900");
    EXPECT_EQ(entries.Index_Of(MI_Field::HLFFUL), 0);  // "Half Step"
    EXPECT_EQ(entries.Index_Of(MI_Field::CW_CCW), 1);  // "CCW"
    EXPECT_EQ(MI_Entry_Value(entries, MI_Field::CW_CCW), 1);
    EXPECT_EQ(MI_Entry_Value(entries, MI_Field::HLFFUL), 1);

    // A microstep count the drive's list does not hold, and options the file
    // gave no number for, leave the entries as they were.
    file.MSEL = "100";  // listed for L-class drives and M-class drives from 3.0 only
    file.Half_Step.reset();
    file.CCW.reset();
    MI_Apply_Setup(file, Drive(MI_Class::M, 2.5f), entries);
    EXPECT_EQ(entries.Text_Of(MI_Field::MSEL), "16");
    EXPECT_EQ(entries.Index_Of(MI_Field::CW_CCW), 1);
    // The same file against an L-class drive at 3.0 takes the 100, so the refusal above comes from
    // the drive's microstep list, not from the text itself.
    MI_Apply_Setup(file, Drive(MI_Class::L, 3.0f), entries);
    EXPECT_EQ(entries.Text_Of(MI_Field::MSEL), "100");
}

TEST(MiApplySetup, TheMicrostepListDecides) {
    // Texts are compared as numbers, so "016" matches 16. A count of 3 is refused, and 200 is
    // refused below 3.0 but accepted at M 3.0.
    EXPECT_TRUE(MI_MSEL_Listed(Drive(MI_Class::M, 2.0f), "256"));
    EXPECT_TRUE(MI_MSEL_Listed(Drive(MI_Class::M, 2.0f), "016"));
    EXPECT_FALSE(MI_MSEL_Listed(Drive(MI_Class::M, 2.0f), "3"));
    EXPECT_FALSE(MI_MSEL_Listed(Drive(MI_Class::M, 2.0f), "200"));
    EXPECT_TRUE(MI_MSEL_Listed(Drive(MI_Class::M, 3.0f), "200"));
}

TEST(MiSetupFields, ByClassAndVersion) {
    struct Case {
        MI_Class drive_class;
        float version;
        MI_Field_Set fields;
    };
    using F = MI_Field;
    // By these cases, M-class below 3.0 has no delay-time field, and H-class drives carry the
    // half/full step choice in place of the microstep count.
    const Case cases[] = {
        {MI_Class::M, 1.5f, MI_Fields({F::MRC, F::MHC, F::MSEL, F::CW_CCW})},
        {MI_Class::M, 3.0f, MI_Fields({F::MRC, F::MHC, F::MSEL, F::HCDT, F::CW_CCW})},
        {MI_Class::L, 2.5f, MI_Fields({F::MRC, F::MHC, F::MSEL, F::HCDT, F::CW_CCW})},
        {MI_Class::H, 2.1f, MI_Fields({F::MRC, F::MHC, F::HLFFUL, F::HCDT, F::CW_CCW})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MI_Setup_Fields_Of(Drive(c.drive_class, c.version)), c.fields) << c.version;
    }
}

class MiDeviceIoTest : public ::testing::Test {
  protected:
    MiDeviceIoTest() {
        state.Port_Index = 1;
        state.LPT_Base = 0x378;
        port_io.Set_LPT_Address(1, 0x378);
    }
    SharedState state;
    VirtualPortIo port_io;
    ClosedSerialPort comm;
    SteppingClock clock;
    // Members are built in declaration order. Because delay and link take references to state,
    // port_io, comm and clock, they must stay declared after those members.
    DelayTimer delay{state};
    SpiLink link{state, port_io, comm, delay, clock};
    MI_Image image;
    MI_Defaults defaults;
    std::vector<int> tx;
    std::vector<int> rx;
};

// Nothing answers on the virtual port. The read reports neither an answer nor a decode, leaves the
// image's MRC at 77 and the drive type at 0, and Set then reports failure.
TEST_F(MiDeviceIoTest, NoAnswerTakesNothing) {
    image.MRC = 77;
    const MI_Read_Result result = MI_Read_Device(link, state, state, true, MI_View::User,
                                                 MI_Entries{}, image, defaults, tx, rx);
    EXPECT_FALSE(result.Answered);
    EXPECT_FALSE(result.Decoded);
    EXPECT_EQ(image.MRC, 77);
    EXPECT_EQ(state.MI_Drive_Type, 0);
    EXPECT_FALSE(MI_Write_Device(link, state, state, MI_View::User, MI_Entries{}, image, tx, rx));
}

// With Sim_Device set and the version forced, the read is answered from the entries passed in. MRC
// therefore comes back as 42, the user ID as "KVL", and the drive type becomes 2.
TEST_F(MiDeviceIoTest, ASimulatedDeviceAnswersFromTheEntries) {
    state.Sim_Device = QStringLiteral("M");
    state.Firmware_Version = 2.5f;
    state.Version_Forced = true;
    MiValues values;
    values.MRC = 42;
    const MI_Read_Result result = MI_Read_Device(link, state, state, true, MI_View::User,
                                                 Entries_Of(values), image, defaults, tx, rx);
    ASSERT_TRUE(result.Answered);
    ASSERT_TRUE(result.Decoded);
    EXPECT_EQ(image.MRC, 42);
    EXPECT_EQ(image.User_ID, "KVL");
    EXPECT_EQ(state.MI_Drive_Type, 2);
    // Set sends nothing and takes the entries: the last reply's letter stands.
    values.MRC = 50;
    EXPECT_TRUE(
        MI_Write_Device(link, state, state, MI_View::User, Entries_Of(values), image, tx, rx));
    EXPECT_EQ(image.MRC, 50);
}

TEST(MiWriteCommand, ByView) {
    // These are the commands before the view is applied: MI_Build_Request turns 0x80 into 0xA0 in
    // the Motor view, as the request tests show.
    EXPECT_EQ(MI_Write_Command_Of(MI_View::User), 0x80);
    EXPECT_EQ(MI_Write_Command_Of(MI_View::Motor), 0x80);
    EXPECT_EQ(MI_Write_Command_Of(MI_View::Defaults), 0x90);
}

}  // namespace
