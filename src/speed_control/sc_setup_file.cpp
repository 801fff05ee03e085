#include "speed_control/sc_setup_file.h"

#include <QStringList>
#include <algorithm>
#include <optional>

#include "core/shared_state.h"
#include "settings/backup.h"
#include "settings/ini_document.h"
#include "settings/setup_file.h"
#include "speed_control/sc_entries.h"
#include "speed_control/sc_settings.h"
#include "speed_control/sc_units.h"

namespace {

const QString Section_SC = QStringLiteral("Speed Control");
const QString Section_Setup = QStringLiteral("Setup");

using F = SC_Field;

QString Key_Of(SC_Field field) {
    return QString::fromLatin1(SC_Setting_Of(field).Setup_Key);
}

// The fields the setup file keeps, in the order of their keys.
std::vector<SC_Field> Setup_Fields() {
    std::vector<const SC_Setting*> rows;
    for (const SC_Setting& setting : SC_All_Settings()) {
        if (setting.Setup_Order > 0) {
            rows.push_back(&setting);
        }
    }
    std::sort(rows.begin(), rows.end(), [](const SC_Setting* a, const SC_Setting* b) {
        return a->Setup_Order < b->Setup_Order;
    });
    std::vector<SC_Field> fields;
    for (const SC_Setting* row : rows) {
        fields.push_back(row->Field);
    }
    return fields;
}

// The text a missing key loads: the held default of the layout.
QString Held_Default_Text(SC_Field field, bool v3) {
    return QString::number(static_cast<std::int64_t>(SC_Setting_Of(field).In(v3).Held_Default));
}

// Builds the write list of one load.
class StepList {
  public:
    StepList(const IniDocument& file, bool v3) : file_(file), v3_(v3) {}

    void Frame(SC_Frame frame, bool show) {
        SC_Setup_Step step;
        step.What = show ? SC_Setup_Step::Kind::Show_Frame : SC_Setup_Step::Kind::Hide_Frame;
        step.Frame = frame;
        steps_.push_back(step);
    }
    void Text(SC_Field field, const QString& text) {
        SC_Setup_Step step;
        step.What = SC_Setup_Step::Kind::Text;
        step.Field = field;
        step.Text = text;
        steps_.push_back(step);
    }
    // The stored text of the fields' keys into their boxes.
    void Stored_Texts(std::initializer_list<SC_Field> fields) {
        for (SC_Field field : fields) {
            Stored_Text(field, Held_Default_Text(field, v3_));
        }
    }
    void Stored_Text(SC_Field field, const QString& default_text) {
        Text(field, file_.Get_String(Section_Setup, Key_Of(field), default_text));
    }
    void Option(SC_Field field, int index) {
        SC_Setup_Step step;
        step.What = SC_Setup_Step::Kind::Option;
        step.Field = field;
        step.Value = index;
        steps_.push_back(step);
    }
    void Flags(int flags) {
        SC_Setup_Step step;
        step.What = SC_Setup_Step::Kind::Flags;
        step.Value = flags;
        steps_.push_back(step);
    }

    // FS, C and DB from their counts, each in its field's unit.
    void Analog(const int analog_units[3]) {
        for (int i = 0; i < 3; ++i) {
            const SC_Field field = SC_Analog_Fields[i];
            const auto counts = file_.Get_Long(
                Section_Setup, Key_Of(field),
                static_cast<std::int32_t>(SC_Setting_Of(field).In(v3_).Held_Default));
            if (counts) {
                Text(field, Analog_Counts_To_Text(*counts, analog_units[i]));
                steps_.back().Value = *counts;
            }
        }
    }
    // The option groups that follow a flags byte.
    void Flag_Options(int flags) {
        const SC_Flag_Options options = SC_Options_From_Flags(flags);
        Option(F::Sources, options.Sources);
        Option(F::Input_Mode, options.Channel_1_Mode);
        Option(F::Mtr1_Dir, options.Mtr1_Dir);
        Option(F::Mtr2_Dir, options.Mtr2_Dir);
    }

    std::optional<int> Int(SC_Field field, int default_value) const {
        return file_.Get_Int(Section_Setup, Key_Of(field), default_value);
    }
    bool Has(SC_Field field) const { return file_.Value(Section_Setup, Key_Of(field)).has_value(); }
    std::vector<SC_Setup_Step> Take() { return std::move(steps_); }

  private:
    const IniDocument& file_;
    bool v3_;
    std::vector<SC_Setup_Step> steps_;
};

void Load_Old_Layout(StepList& steps, const ConnectedDevice& state, const SC_Image& image,
                     const int analog_units[3], int file_drive, bool prompted) {
    // The step-setting frames follow the connected drive; the A1 frame stays
    // as the read showed it.
    steps.Frame(SC_Frame::Half_Full, false);
    steps.Frame(SC_Frame::MSEL, false);
    steps.Stored_Texts({F::Range, F::VI, F::VM, F::ACCL, F::MRC, F::MHC});
    if (const auto dclt = steps.Int(F::DCLT, 0)) {
        steps.Option(F::DCLT, *dclt != 0 ? 1 : 0);
    }
    steps.Analog(analog_units);

    // The step setting is read for the connected drive and applied for the
    // file's drive; a value not read counts as 0.
    int msel = 0;
    int half_full = 0;
    if (state.SC_Drive_Type == 2) {
        steps.Frame(SC_Frame::MSEL, true);
        msel = steps.Int(F::MSEL, image.MSEL).value_or(0);
    } else if (state.SC_Drive_Type == 3 || state.SC_Drive_Type == 4) {
        steps.Frame(SC_Frame::Half_Full, true);
        half_full = steps.Int(F::Half_Full, 1).value_or(0);
    }
    if (!prompted) {
        if (file_drive == 2) {
            steps.Text(F::MSEL, QString::number(msel));
        } else if (file_drive == 3 || file_drive == 4) {
            steps.Option(F::Half_Full, half_full != 0 ? 1 : 0);
        }
    }

    const int flags = steps.Int(F::Flags, 0).value_or(image.Flags);
    steps.Flags(flags);
    steps.Flag_Options(flags);
}

void Load_V3_Layout(StepList& steps, const SC_Image& image, const int analog_units[3]) {
    steps.Stored_Texts({F::VI, F::VM, F::ACCL, F::DECL, F::MRC, F::MHC});
    steps.Analog(analog_units);
    steps.Stored_Text(F::MSEL, QString::number(image.MSEL));
    // Files written by older versions carry no "InpMode": the flags become 0
    // and the option groups stay as they are. A file that carries it brings
    // its option groups back too.
    const std::optional<int> flags = steps.Int(F::Flags, 0);
    if (!flags) {
        return;
    }
    steps.Flags(*flags);
    if (steps.Has(F::Flags)) {
        steps.Flag_Options(*flags);
    }
}

}  // namespace

QByteArray SC_Setup_Bytes(const SharedState& state, const SC_Image& image) {
    IniDocument file = IniDocument::From_Lines(
        {QStringLiteral("[Speed Control]"), QString(), QStringLiteral("[Setup]")});
    file.Put(Section_SC, QStringLiteral("Ver"), state.App_Version);
    file.Put(Section_Setup, QStringLiteral("Ver"), state.Firmware_Version_Text);
    const auto put = [&file](SC_Field field, std::int64_t value) {
        file.Put(Section_Setup, Key_Of(field), QString::number(value));
    };
    // The rows give the keys' order the format fixes; the step setting is
    // written for the drive types that have it.
    for (SC_Field field : Setup_Fields()) {
        const int drives = SC_Setting_Of(field).Setup_Drives;
        if (drives != 0 && (drives & SC_Drive_Bit(state.SC_Drive_Type)) == 0) {
            continue;
        }
        put(field, field == F::Drive_Type ? state.SC_Drive_Type
                                          : static_cast<std::int64_t>(SC_Held_Value(image, field)));
    }
    return file.Bytes();
}

bool SC_Save_Setup(const SharedState& state, const SC_Image& image, const QString& path,
                   QString* reason) {
    if (path.isEmpty()) {
        return false;
    }
    return Write_File_With_Backup(Setup_File_Path(state, path), SC_Setup_Bytes(state, image),
                                  Backup_Naming::Append, reason);
}

int SC_Setup_File_Drive(const IniDocument& file) {
    return file.Get_Int(Section_Setup, Key_Of(F::Drive_Type), 1).value_or(0);
}

bool SC_Setup_Asks_Drive(const SharedState& state, int file_drive) {
    return state.Connected && file_drive != state.SC_Drive_Type;
}

std::vector<SC_Setup_Step> SC_Load_Setup_Steps(const IniDocument& file,
                                               const ConnectedDevice& state, const SC_Image& image,
                                               const int analog_units[3], int file_drive,
                                               bool prompted) {
    const bool v3 = SC_Is_V3(state.Firmware_Version);
    StepList steps(file, v3);
    if (v3) {
        Load_V3_Layout(steps, image, analog_units);
    } else {
        Load_Old_Layout(steps, state, image, analog_units, file_drive, prompted);
    }
    return steps.Take();
}
