/*
 * Show_Mark colours a control's text by its mark. Each of the four colour marks replaces any
 * earlier colour. None leaves the current colour as it is, and a null control is ignored.
 */
#include "windows/common/field_marks.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include "core/colours.h"
#include "windows/common/fore_colour.h"

namespace {

QColor Text_Colour(const QWidget& widget) {
    return widget.palette().color(QPalette::Text);
}

TEST(FieldMarks, EachMarkHasItsTextColour) {
    const struct {
        Field_Mark mark;
        std::uint32_t colour;
    } cases[] = {
        {Field_Mark::Black, colour::Black},
        {Field_Mark::Blue, colour::Blue},
        {Field_Mark::Red, colour::Red},
        {Field_Mark::Dark_Red, colour::Dark_Red},
    };
    for (const auto& c : cases) {
        QLineEdit box;
        // A colour no mark uses is set first, so a mark that changed nothing would fail the check.
        Set_Fore_Colour(&box, colour::Dark_Green);
        Show_Mark(&box, c.mark);
        EXPECT_EQ(Text_Colour(box), To_QColor(c.colour)) << static_cast<int>(c.mark);
    }
}

TEST(FieldMarks, NoMarkOrNoControlChangesNothing) {
    QLineEdit box;
    Show_Mark(&box, Field_Mark::Blue);
    Show_Mark(&box, Field_Mark::None);
    EXPECT_EQ(Text_Colour(box), To_QColor(colour::Blue));
    // Passes as long as the null control is ignored without a crash.
    Show_Mark(nullptr, Field_Mark::Red);
}

}  // namespace
