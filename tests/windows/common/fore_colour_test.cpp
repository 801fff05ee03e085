/*
 * Colour values hold red in the low byte and blue in the third, so Dark_Red is 128 and Dark_Green
 * is 128 << 8 = 32768. To_QColor unpacks them. Set_Fore_Colour sets a line edit's Text role but a
 * label's WindowText role.
 */
#include "windows/common/fore_colour.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "core/colours.h"

namespace {

TEST(WindowColours, RedLivesInTheLowByte) {
    const struct {
        std::uint32_t value;
        QColor colour;
    } cases[] = {
        {colour::Black, QColor(0, 0, 0)},       {colour::Blue, QColor(0, 0, 255)},
        {colour::Dark_Blue, QColor(0, 0, 128)}, {colour::Red, QColor(255, 0, 0)},
        {colour::Dark_Red, QColor(128, 0, 0)},  {colour::Dark_Green, QColor(0, 128, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(To_QColor(c.value), c.colour) << std::hex << c.value;
    }
    EXPECT_EQ(colour::Dark_Red, 128u);
    EXPECT_EQ(colour::Dark_Green, 32768u);
}

TEST(WindowColours, ColoursTheTextOfBoxesAndLabels) {
    QLineEdit box;
    QLabel label;
    Set_Fore_Colour(&box, colour::Blue);
    Set_Fore_Colour(&label, colour::Red);
    EXPECT_EQ(box.palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

}  // namespace
