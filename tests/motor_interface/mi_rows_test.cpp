// The Motor Interface's description rows against each other and against the
// layouts: what one table says, the others must not contradict.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "mi_fixture.h"
#include "motor_interface/mi_display.h"
#include "motor_interface/mi_layout.h"
#include "motor_interface/mi_settings.h"

namespace {

using C = MI_Class;
using F = MI_Field;

TEST(MiRows, NamesControlsAndSetupPlacesAreEachOnce) {
    std::set<std::string> names;
    std::set<std::string> controls;
    std::set<int> setup_places;
    for (std::size_t i = 0; i < MI_Field_Count; ++i) {
        const MI_Setting& row = MI_Setting_Of(static_cast<MI_Field>(i));
        SCOPED_TRACE(row.Name);
        EXPECT_TRUE(names.insert(row.Name).second);
        EXPECT_TRUE(controls.insert(row.Control).second);
        if (row.Setup_Order != 0) {
            EXPECT_TRUE(setup_places.insert(row.Setup_Order).second);
        }
    }
    // The file format fixes the keys and their order.
    EXPECT_EQ(MI_Setup_Fields(),
              (std::vector<MI_Field>{F::MRC, F::MHC, F::MSEL, F::HLFFUL, F::HCDT, F::CW_CCW}));
}

// Whatever a drive's parameter block carries, its settings frame shows, its
// user write sends and a setup file can load; nothing else of the block.
TEST(MiRows, EveryDriveShowsAndWritesWhatItsBlockCarries) {
    const MI_Drive drives[] = {Drive(C::M, 1.2f), Drive(C::M, 2.5f), Drive(C::M, 3.1f),
                               Drive(C::L, 2.0f), Drive(C::L, 3.0f), Drive(C::H, 2.0f),
                               Drive(C::H, 2.1f), Drive(C::H, 3.0f)};
    const MI_Field_Set user_block = MI_Block_Fields(MI_Block::User);
    for (const MI_Drive& drive : drives) {
        SCOPED_TRACE(std::to_string(static_cast<int>(drive.Class)) + " " +
                     std::to_string(drive.Version));
        const MI_Field_Set carried = MI_Drive_Fields(drive);
        EXPECT_EQ(carried & ~user_block, MI_Field_Set());
        const MI_Frames frames = MI_Frames_For(drive, MI_View::User);
        EXPECT_EQ(frames.MSEL, carried.test(MI_Index(F::MSEL)));
        EXPECT_EQ(!frames.MSEL, carried.test(MI_Index(F::HLFFUL)));
        EXPECT_EQ(frames.Shown, carried);
        EXPECT_EQ(frames.Clock_Type, carried.test(MI_Index(F::CLKTYP)));
        MI_Field_Set written =
            MI_Written_Fields(MI_Write_Layout_Of(drive, MI_View::User, MI_Write_Command));
        written.reset(MI_Index(F::User_ID));
        EXPECT_EQ(written, carried);
    }
}

}  // namespace
