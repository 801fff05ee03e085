/*
 * Decides, from the drive's class and version and the options, what the Motor Interface editor
 * shows: the microstep list and its selection, the View menu entries, captions, which frames and
 * controls appear with their positions in twips, and the fault colour. Every function is a pure
 * computation; MI_Frames_For follows the reply layout and the parameter block rows from the layout
 * functions, so the display agrees with what a read decodes.
 */
#include "motor_interface/mi_display.h"

#include <algorithm>

#include "core/colours.h"
#include "core/options.h"
#include "core/text_value.h"

std::vector<int> MI_MSEL_List(const MI_Drive& drive) {
    // The list is kept ascending, and after the extension it is re-sorted, because
    // MI_MSEL_Items_For inserts with upper_bound.
    std::vector<int> list = {2, 4, 5, 8, 10, 16, 25, 32, 50, 64, 125, 128, 250, 256};
    if (drive.Class == MI_Class::L || (drive.Class == MI_Class::M && drive.V3())) {
        list.insert(list.end(), {1, 100, 108, 127, 180, 200});
        std::sort(list.begin(), list.end());
    }
    return list;
}

MI_MSEL_Items MI_MSEL_Items_For(const MI_Drive& drive, int value) {
    MI_MSEL_Items items;
    std::vector<int> list = MI_MSEL_List(drive);
    const bool usual = std::find(list.begin(), list.end(), value) != list.end();
    if (!usual) {
        // An unlisted value goes in its sorted place; for example 6 on the base list lands before
        // 8, at index 2, and is shown as "6 (unusual)" and selected.
        list.insert(std::upper_bound(list.begin(), list.end(), value), value);
    }
    for (int entry : list) {
        QString text = QString::number(entry);
        if (entry == value) {
            items.Selected = static_cast<int>(items.Items.size());
            if (!usual) {
                text += MI_Unusual_MSEL_Suffix;
            }
        }
        items.Items << text;
    }
    return items;
}

MI_View_Menus MI_View_Menus_For(const MI_Drive& drive, const Options& options) {
    MI_View_Menus menus;
    const bool has_views = drive.Class == MI_Class::L ||
                           (drive.Version >= MI_Version_2_0 && drive.Class != MI_Class::H);
    // No menu shows unless the drive has views and at least one of the two options is on.
    if (!has_views || !(options.Show_PWM_View || options.Factory_Mode)) {
        return menus;
    }
    menus.Menu = true;
    menus.Motor = options.Show_PWM_View;
    menus.Defaults = !drive.V3() && options.Factory_Mode;
    return menus;
}

MI_Captions MI_Captions_For(const MI_Drive& drive, const QString& version_text,
                            const QString& user_id, MI_View view) {
    MI_Captions captions;
    captions.Defaults_Button = QStringLiteral("Defaults");
    // The short caption leaves out the user ID: H-class drives, anything below 2.0, and L-class
    // drives up to 2.0.
    const bool short_form = drive.Class == MI_Class::H || drive.Version < MI_Version_2_0 ||
                            (drive.Class == MI_Class::L && drive.Version <= MI_Version_2_0);
    if (short_form) {
        captions.Frame =
            QStringLiteral("Motor Interface (v") + version_text + QStringLiteral(") Settings:");
    } else {
        captions.Frame = QStringLiteral("Motor Interface (v") + version_text + QLatin1Char(' ') +
                         user_id + QStringLiteral(") Settings:");
        if (drive.V3()) {
            captions.Defaults_Button = QStringLiteral("Factory");
        }
    }
    // The Default Parameters caption replaces either form, except on H-class drives.
    if (view == MI_View::Defaults && drive.Class != MI_Class::H) {
        captions.Frame = QStringLiteral("Default (v") + version_text + QLatin1Char(' ') + user_id +
                         QStringLiteral(") Settings:");
    }
    return captions;
}

bool MI_Direction_Shown(const MI_Drive& drive) {
    // The version is scaled and rounded so float error cannot miss a match; for example 1.2 gives
    // 12 and hides the direction on a non-H drive below 3.0, while 1.1 gives 11 and shows it.
    const long long tenfold = Round_To_Long(static_cast<double>(drive.Version) * 10.0);
    const bool hidden = !drive.V3() && drive.Class != MI_Class::H &&
                        (tenfold == 12 || tenfold == 20 || tenfold < 11);
    return !hidden;
}

MI_Frames MI_Frames_For(const MI_Drive& drive, MI_View view) {
    MI_Frames frames;
    const MI_Reply_Layout layout = MI_Reply_Layout_Of(drive, view);
    // The fault box shows only when the reply layout has a fault position.
    frames.Fault = layout.Fault_Pos.has_value();
    if (layout.What == MI_Reply_Layout::Kind::PWM) {
        frames.PWM = true;
    } else {
        frames.Settings = true;
        const bool h_class = drive.Class == MI_Class::H;
        // A control shows where the drive's parameter block has a row.
        const MI_Field_Set carried = MI_Drive_Fields(drive);
        frames.User_ID = !h_class && (view == MI_View::Defaults || drive.V3());
        frames.MSEL = carried.test(MI_Index(MI_Field::MSEL));
        frames.Shown = carried;
        frames.Clock_Type = carried.test(MI_Index(MI_Field::CLKTYP));
        frames.Direction = MI_Direction_Shown(drive);
        // An old M-class block has no delay time or clock type, and the microstep list sits lower:
        // 585/525 twips instead of 375/315.
        if (drive.Old_M()) {
            frames.MSEL_Label_Top = 585;
            frames.MSEL_Top = 525;
        } else {
            frames.MSEL_Label_Top = 375;
            frames.MSEL_Top = 315;
        }
    }
    // Any of the extra rows makes the window taller and moves the buttons, status and delay counts
    // down; otherwise the struct's defaults stay.
    if (frames.Fault || frames.User_ID || frames.Clock_Type) {
        frames.Height = 3120;
        frames.Buttons_Top = 2070;
        frames.Status_Top = 2130;
        frames.Delay_Counts_Top = 1500;
    }
    return frames;
}

std::uint32_t MI_Fault_Colour(int code) {
    return code != 0 ? colour::Dark_Red : colour::Dark_Green;
}
