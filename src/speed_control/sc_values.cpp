/*
 * Maps each field between the editor's entry (a text or a selected index), a numeric value and the
 * held SC_Image. SC_Entry_Value reads one entry according to its setting's kind.
 * SC_Values_From_Entries builds the full value array a write encodes, and fills in the fields that
 * have no entry of their own. SC_Entry_Changed compares an entry with the held value, SC_Show_Held
 * puts a held value back into an entry, and SC_Shown_Image builds an image from the shown entries.
 */
#include "speed_control/sc_values.h"

#include "core/text_value.h"
#include "protocol/byte_rows.h"
#include "speed_control/sc_units.h"

namespace {

// The slot of a field among its kind's unit slots (FS 0, C 1, DB 2; the two
// periods 0, 1).
template <std::size_t N>
int Slot_Of(const SC_Field (&fields)[N], SC_Field field) {
    for (std::size_t i = 0; i < N; ++i) {
        if (fields[i] == field) {
            return static_cast<int>(i);
        }
    }
    // A field not in the list gets slot 0.
    return 0;
}

// The unlock code's digits as one number, first digit highest; a character
// that is no digit counts 0.
double Unlock_Number(const QString& code) {
    double number = 0.0;
    // Reads exactly seven characters: a shorter code is padded on the right, so "123" reads
    // 1230000, and characters past the seventh are ignored.
    for (int i = 0; i < 7; ++i) {
        const int digit = i < code.size() && code.at(i).isDigit() ? code.at(i).digitValue() : 0;
        number = number * 10.0 + digit;
    }
    return number;
}

// How many options a flag group has (the third code is set only for three).
int Option_Count(const SC_Setting& setting) {
    return setting.Flag_Codes[2] != 0 ? 3 : 2;
}

// The option code the held record stands for.
int Held_Option_Code(const SC_Setting& setting, const SC_Image& image) {
    // A group packed in Flags gives its masked bits; any other group gives 1 for any nonzero held
    // value.
    if (setting.Flag_Mask != 0) {
        return image.Flags & setting.Flag_Mask;
    }
    return SC_Held_Value(image, setting.Field) != 0.0 ? 1 : 0;
}

int Option_Code(const SC_Setting& setting, int selected) {
    // Without a flag mask, the selected index is the code itself.
    return setting.Flag_Mask != 0 ? setting.Flag_Codes[selected] : selected;
}

}  // namespace

double SC_Entry_Value(const SC_Entries& entries, SC_Field field, bool v3) {
    const SC_Entry& entry = entries.At(field, v3);
    switch (SC_Setting_Of(field).Kind) {
        case SC_Kind::Number:
        case SC_Kind::Real:
        case SC_Kind::List_Number:
        case SC_Kind::Typed_List:
            return Text_Value(entry.Text);
        case SC_Kind::Hex:
            // The entry holds bare hex digits, which get the "&H" prefix before Text_Value reads
            // them.
            return Text_Value(QStringLiteral("&H") + entry.Text);
        case SC_Kind::Analog:
            return static_cast<double>(
                SC_Analog_Counts(entries, v3, Slot_Of(SC_Analog_Fields, field)));
        case SC_Kind::Period: {
            const int slot = Slot_Of(SC_Period_Fields, field);
            return static_cast<double>(
                Period_Text_To_Counts(Text_Value(entry.Text), entries.lblAS_Units[slot]));
        }
        case SC_Kind::List_Index:
        case SC_Kind::Option:
            return entry.Index;
        case SC_Kind::Check:
            return entry.Index != 0 ? 1.0 : 0.0;
        case SC_Kind::Chars:
            return SC_Pack_Chars(entry.Text);
        case SC_Kind::None:
            break;
    }
    return 0.0;
}

SC_Values SC_Values_From_Entries(const SC_Entries& entries, bool v3,
                                 const SC_Write_Context& context) {
    // Every field first gets its entry's value. The fields set below are then overwritten from the
    // flags and the context, whatever their entries hold.
    SC_Values values{};
    for (int i = 0; i < SC_Field_Count; ++i) {
        values[static_cast<std::size_t>(i)] = SC_Entry_Value(entries, static_cast<SC_Field>(i), v3);
    }
    const auto at = [&values](SC_Field field) -> double& {
        return values[static_cast<std::size_t>(SC_Index(field))];
    };
    at(SC_Field::Flags) = SC_Entries_Flags(entries, v3);
    at(SC_Field::EM_ME) = context.Encoder_Ratio >= 1.0f ? 1.0 : 0.0;
    at(SC_Field::Drive_Type) = context.Drive_Type;
    at(SC_Field::Unlock_Code) = Unlock_Number(context.Unlock_Code);
    // The pre-3 step byte: the microsteps (256 as 0) or the drive mode.
    if (context.Drive_Type == 2) {
        // The step value is always read from the pre-3 controls (v3 false), whatever layout is
        // active. Drive types other than 2, 3 and 4 send 255.
        at(SC_Field::Step) = static_cast<double>(protocol::Encode(
            protocol::Encoding::Zero_Is_256, SC_Entry_Value(entries, SC_Field::MSEL, false)));
    } else if (context.Drive_Type == 3 || context.Drive_Type == 4) {
        at(SC_Field::Step) = entries.Index(SC_Field::Half_Full, false) == 0 ? 0.0 : 1.0;
    } else {
        at(SC_Field::Step) = 255.0;
    }
    return values;
}

bool SC_Entry_Changed(const SC_Entries& entries, SC_Field field, bool v3, const SC_Image& image,
                      const SC_Held& held) {
    const SC_Setting& setting = SC_Setting_Of(field);
    const SC_Entry& entry = entries.At(field, v3);
    // Encoder lines are compared with the count last read from the device, not with the image.
    const double held_value = field == SC_Field::Encoder_Lines
                                  ? static_cast<double>(held.Encoder_Lines_Read)
                                  : SC_Held_Value(image, field);
    switch (setting.Kind) {
        case SC_Kind::Real:
            // Compared as floats, so a text that matches the held value to float precision does
            // not count as changed.
            return static_cast<float>(Text_Value(entry.Text)) != static_cast<float>(held_value);
        case SC_Kind::Check:
            return (entry.Index != 0 ? 1.0 : 0.0) != held_value;
        case SC_Kind::Chars:
            // Compared with the image's text directly, not through the packed value.
            return entry.Text != image.User_ID;
        case SC_Kind::Option:
            // No option selected: nothing entered, nothing changed.
            if (entry.Index < 0 || entry.Index >= Option_Count(setting)) {
                return false;
            }
            return Option_Code(setting, entry.Index) != Held_Option_Code(setting, image);
        case SC_Kind::None:
            return false;
        default:
            // Other kinds compare their numeric value with the held one, for example analog counts
            // or period counts.
            return SC_Entry_Value(entries, field, v3) != held_value;
    }
}

void SC_Show_Held(SC_Entries& entries, SC_Field field, bool v3, const SC_Image& image) {
    const SC_Setting& setting = SC_Setting_Of(field);
    SC_Entry& entry = entries.At(field, v3);
    const double value = SC_Held_Value(image, field);
    // Truncated toward zero, and used by every kind that shows a whole number.
    const auto whole = static_cast<std::int64_t>(value);
    switch (setting.Kind) {
        case SC_Kind::Number:
            entry.Text = QString::number(whole);
            break;
        case SC_Kind::Hex:
            entry.Text = SC_PWM_Text(static_cast<int>(whole));
            break;
        case SC_Kind::Analog: {
            const int slot = Slot_Of(SC_Analog_Fields, field);
            entry.Text = Analog_Counts_To_Text(whole, entries.Analog_Unit[slot]);
            // Recording the count lets SC_Analog_Counts return it exactly while this text stays
            // unchanged.
            entries.Analog_Count[slot] = whole;
            break;
        }
        case SC_Kind::Period:
            entry.Text =
                Period_Counts_To_Text(whole, entries.lblAS_Units[Slot_Of(SC_Period_Fields, field)]);
            break;
        case SC_Kind::Real:
            entry.Text = Format_Number(value, QStringLiteral("0.000"));
            break;
        case SC_Kind::List_Number: {
            const QStringList& list = SC_List_Of(field, v3);
            const int index = static_cast<int>(list.indexOf(QString::number(whole)));
            // A held number that is not in the list leaves the entry as it was.
            if (index >= 0) {
                entry = {index, list.at(index)};
            }
            break;
        }
        case SC_Kind::Typed_List:
            entry = SC_Combo_Of(SC_List_Of(field, v3), QString::number(whole));
            break;
        case SC_Kind::List_Index: {
            const QStringList& list = SC_List_Of(field, v3);
            const int index = static_cast<int>(whole);
            // An index outside the list leaves the entry unchanged.
            if (index >= 0 && index < list.size()) {
                entry = {index, list.at(index)};
            }
            break;
        }
        case SC_Kind::Option: {
            const int code = Held_Option_Code(setting, image);
            // Falls back to the first option when no option's code matches the held code.
            entry.Index = 0;
            for (int i = 0; i < Option_Count(setting); ++i) {
                if (Option_Code(setting, i) == code) {
                    entry.Index = i;
                    break;
                }
            }
            break;
        }
        case SC_Kind::Check:
            entry.Index = value != 0.0 ? 1 : 0;
            break;
        case SC_Kind::Chars:
            entry.Text = image.User_ID;
            break;
        case SC_Kind::None:
            break;
    }
}

SC_Field_Set SC_Setup_Fields() {
    // The four option groups are always included; the rest are the rows that have a setup key and
    // a kind.
    SC_Field_Set fields = SC_Fields(
        {SC_Field::Sources, SC_Field::Input_Mode, SC_Field::Mtr1_Dir, SC_Field::Mtr2_Dir});
    for (const SC_Setting& setting : SC_All_Settings()) {
        if (setting.Setup_Key != nullptr && setting.Kind != SC_Kind::None) {
            fields.set(static_cast<std::size_t>(SC_Index(setting.Field)));
        }
    }
    return fields;
}

SC_Image SC_Shown_Image(const SC_Entries& entries, bool v3, const SC_Image& held) {
    // Starts from the held image, so fields that are not shown, have no key or have no held member
    // keep their held values.
    SC_Image image = held;
    const SC_Field_Set fields = SC_Setup_Fields();
    for (const SC_Setting& setting : SC_All_Settings()) {
        // Only rows with a held member can be stored back into the image.
        const bool held_whole = setting.Member.Small != nullptr ||
                                setting.Member.Large != nullptr || setting.Member.By_Field;
        if (!SC_Has(fields, setting.Field) || setting.In(v3).Control == nullptr || !held_whole) {
            continue;
        }
        const double value = SC_Entry_Value(entries, setting.Field, v3);
        // An option stands for 1 or 0, a number for its whole value.
        SC_Put_Held(image, setting.Field,
                    setting.Kind == SC_Kind::Option ? (value != 0.0 ? 1.0 : 0.0)
                                                    : static_cast<double>(Whole_Number(value)));
    }
    // The flags come in one piece from the shown option groups and replace the held flags.
    image.Flags = SC_Entries_Flags(entries, v3);
    return image;
}

QString SC_PWM_Text(int value) {
    // Keeps only the low byte, in uppercase with two digits: 10 gives "0A", and 300 gives "2C".
    return QString::number(value & 0xFF, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}
