/*
 * Checks that twips scale to pixels by dpi over 1440 with rounding to nearest, and that pixels
 * convert back unrounded.
 */
#include "core/twips.h"

#include <gtest/gtest.h>

namespace {

TEST(CoreTwips, ConvertThroughTheLogicalDpi) {
    const struct {
        double twips;
        double dpi;
        int pixels;
    } cases[] = {
        {1440, 96, 96},    {15, 96, 1},      {7, 96, 0},       {8, 96, 1},
        {-1500, 96, -100}, {1440, 120, 120}, {2880, 144, 288},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Twips_To_Pixels(c.twips, c.dpi), c.pixels) << c.twips << " at " << c.dpi;
    }
    EXPECT_DOUBLE_EQ(Pixels_To_Twips(1, 96), 15);
    EXPECT_DOUBLE_EQ(Pixels_To_Twips(-100, 96), -1500);
    EXPECT_DOUBLE_EQ(Pixels_To_Twips(120, 120), 1440);
}

}  // namespace
