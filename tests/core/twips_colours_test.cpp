/*
 * Checks the twips and pixel conversions at 1440 twips per inch, and the colour constants with
 * their QColor conversion.
 */
#include <gtest/gtest.h>

#include "core/colours.h"
#include "core/twips.h"

namespace {

// Pixels round to nearest: 7 twips at 96 dpi is 0.47 pixel and gives 0, while 8 twips is 0.53 and
// gives 1.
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

// Red is the low byte, green the next and blue above, so Dark_Green is 128 times 256.
TEST(CoreColours, RedLivesInTheLowByte) {
    const struct {
        std::uint32_t value;
        QColor colour;
    } cases[] = {
        {colour::Black, QColor(0, 0, 0)},       {colour::Blue, QColor(0, 0, 255)},
        {colour::Dark_Blue, QColor(0, 0, 128)}, {colour::Red, QColor(255, 0, 0)},
        {colour::Dark_Red, QColor(128, 0, 0)},  {colour::Dark_Green, QColor(0, 128, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(colour::To_QColor(c.value), c.colour) << std::hex << c.value;
    }
    EXPECT_EQ(colour::Dark_Red, 128u);
    EXPECT_EQ(colour::Dark_Green, 32768u);
}

}  // namespace
