/*
 * Converts between what the editor's controls hold and the integer held values, each field handled
 * by the Kind of its settings row. Show_Held and Entries_Of go from values to entries.
 * Entry_Number and Entry_Value go back for the change check and writes, and Take_Entries applies
 * them to the image.
 */
#include "motor_interface/mi_entries.h"

#include "core/text_value.h"
#include "motor_interface/mi_settings.h"

double MI_Entry_Number(const MI_Entries& entries, MI_Field field) {
    const MI_Setting& row = MI_Setting_Of(field);
    switch (row.Kind) {
        case MI_Kind::Number:
        case MI_Kind::List:
            return Text_Value(entries.Text_Of(field));
        case MI_Kind::Hex:
            // The "&H" prefix makes Text_Value read the box as hexadecimal; for example "5A" gives
            // 90.
            return Text_Value(QStringLiteral("&H") + entries.Text_Of(field));
        case MI_Kind::Index:
            return entries.Index_Of(field);
        case MI_Kind::Option:
            // Button 0 gives the first option value and any other index gives the second.
            return row.Option_Values[entries.Index_Of(field) == 0 ? 0 : 1];
        case MI_Kind::Text:
            break;
    }
    return 0.0;
}

int MI_Entry_Value(const MI_Entries& entries, MI_Field field) {
    // Whole_Number rounds halves to even; for example 2.5 becomes 2 and 3.5 becomes 4.
    return static_cast<int>(Whole_Number(MI_Entry_Number(entries, field)));
}

void MI_Take_Entries(MI_Image& image, const MI_Entries& entries) {
    for (std::size_t i = 0; i < MI_Field_Count; ++i) {
        const auto field = static_cast<MI_Field>(i);
        if (field != MI_Field::User_ID) {
            MI_Put_Held(image, field, MI_Entry_Value(entries, field));
        }
    }
}

void MI_Show_Held(MI_Entries& entries, MI_Field field, int value) {
    const MI_Setting& row = MI_Setting_Of(field);
    switch (row.Kind) {
        case MI_Kind::Number:
        case MI_Kind::List:
            entries.Text_Of(field) = QString::number(value);
            break;
        case MI_Kind::Hex:
            // Only the low byte is shown; for example 10 becomes "a", then "0A".
            entries.Text_Of(field) = MI_Hex_Text(QString::number(value & 0xFF, 16));
            break;
        case MI_Kind::Index:
            entries.Index_Of(field) = value;
            break;
        case MI_Kind::Option:
            // Any nonzero byte stands for the nonzero button.
            entries.Index_Of(field) = (value != 0) == (row.Option_Values[0] != 0) ? 0 : 1;
            break;
        case MI_Kind::Text:
            break;
    }
}

MI_Entries MI_Entries_Of(const MI_Image& image) {
    MI_Entries entries;
    for (std::size_t i = 0; i < MI_Field_Count; ++i) {
        const auto field = static_cast<MI_Field>(i);
        MI_Show_Held(entries, field, MI_Held_Value(image, field));
    }
    // The user ID is a text field, which MI_Show_Held skips, so it is copied here.
    entries.Text_Of(MI_Field::User_ID) = image.User_ID;
    return entries;
}

QString MI_Hex_Text(const QString& text) {
    // Shorter text is padded on the left; longer text is kept as it is, not cut.
    return text.toUpper().rightJustified(2, QLatin1Char('0'));
}
