#include "speed_control/sc_setup_file.h"

#include <QDir>
#include <QStringList>
#include <optional>

#include "core/shared_state.h"
#include "settings/backup.h"
#include "settings/ini_document.h"
#include "speed_control/sc_entries.h"
#include "speed_control/sc_units.h"

namespace {

const QString Section_SC = QStringLiteral("Speed Control");
const QString Section_Setup = QStringLiteral("Setup");

QString Indexed(const char* name, int index) {
    return QString::fromLatin1(name) + u'_' + QString::number(index);
}

// Builds the write list of one load.
class StepList {
  public:
    explicit StepList(const IniDocument& file) : file_(file) {}

    void Frame(const char* name, bool show) {
        steps_.push_back({show ? SC_Setup_Step::Kind::Show_Frame : SC_Setup_Step::Kind::Hide_Frame,
                          QString::fromLatin1(name),
                          {},
                          0});
    }
    void Text(const QString& control, const QString& text) {
        steps_.push_back({SC_Setup_Step::Kind::Text, control, text, 0});
    }
    // The stored text of a key into a box.
    void Stored_Text(const char* control, const char* key, const QString& default_text) {
        Text(QString::fromLatin1(control),
             file_.Get_String(Section_Setup, QString::fromLatin1(key), default_text));
    }
    void Stored_Text(const char* control, const char* key, const char* default_text) {
        Stored_Text(control, key, QString::fromLatin1(default_text));
    }
    void Option(const char* group, int index) { steps_.push_back(Option_Step(group, index)); }
    void Flags(int flags) { steps_.push_back({SC_Setup_Step::Kind::Flags, {}, {}, flags}); }

    // FS, C and DB from their counts, each in its field's unit.
    void Analog(const char* control, const int analog_units[3]) {
        static const char* const keys[3] = {"FullScale", "Center", "DB"};
        static const std::int32_t defaults[3] = {1023, 0, 1};
        for (int i = 0; i < 3; ++i) {
            const auto counts =
                file_.Get_Long(Section_Setup, QString::fromLatin1(keys[i]), defaults[i]);
            if (counts) {
                Text(Indexed(control, i), Analog_Counts_To_Text(*counts, analog_units[i]));
            }
        }
    }
    // The option groups that follow a flags byte.
    void Flag_Options(const char* sources, const char* input_mode, const char* mtr1,
                      const char* mtr2, int flags) {
        const SC_Flag_Options options = SC_Options_From_Flags(flags);
        Option(sources, options.Sources);
        Option(input_mode, options.Channel_1_Mode);
        Option(mtr1, options.Mtr1_Dir);
        Option(mtr2, options.Mtr2_Dir);
    }

    std::optional<int> Int(const char* key, int default_value) const {
        return file_.Get_Int(Section_Setup, QString::fromLatin1(key), default_value);
    }
    bool Has(const char* key) const {
        return file_.Value(Section_Setup, QString::fromLatin1(key)).has_value();
    }
    std::vector<SC_Setup_Step> Take() { return std::move(steps_); }

  private:
    static SC_Setup_Step Option_Step(const char* group, int index) {
        return {SC_Setup_Step::Kind::Option, Indexed(group, index), {}, 0};
    }

    const IniDocument& file_;
    std::vector<SC_Setup_Step> steps_;
};

void Load_Old_Layout(StepList& steps, const SharedState& state, const SC_Image& image,
                     const int analog_units[3], int file_drive, bool prompted) {
    steps.Frame("fraHlf_Ful", false);
    steps.Frame("fraMSEL", false);
    steps.Frame("fraInputMode", false);
    steps.Stored_Text("txtRange", "Range", "3");
    steps.Stored_Text("txtVI", "VI", "400");
    steps.Stored_Text("txtVM", "VM", "20000");
    steps.Stored_Text("txtAccl", "ACCL", "2000");
    steps.Stored_Text("txtMRC", "MRC", "25");
    steps.Stored_Text("txtMHC", "MHC", "5");
    if (const auto dclt = steps.Int("DCLT", 0)) {
        steps.Option("optDCLT", *dclt != 0 ? 1 : 0);
    }
    steps.Analog("txtAD", analog_units);

    // The step setting is read for the connected drive and applied for the
    // file's drive; a value not read counts as 0.
    int msel = 0;
    int half_full = 0;
    if (state.SC_Drive_Type == 2) {
        steps.Frame("fraMSEL", true);
        msel = steps.Int("MSEL", image.MSEL).value_or(0);
    } else if (state.SC_Drive_Type == 3 || state.SC_Drive_Type == 4) {
        steps.Frame("fraHlf_Ful", true);
        half_full = steps.Int("HALF/FULL", 1).value_or(0);
    }
    if (!prompted) {
        if (file_drive == 2) {
            steps.Text(QStringLiteral("cboMSEL"), QString::number(msel));
        } else if (file_drive == 3 || file_drive == 4) {
            steps.Option("optFull_Half", half_full != 0 ? 1 : 0);
        }
    }

    const int flags = steps.Int("InpMode", 0).value_or(image.Flags);
    steps.Flags(flags);
    steps.Flag_Options("optSources", "optChannel_1_Mode", "optMtr1_Dir", "optMtr2_Dir", flags);
}

void Load_V3_Layout(StepList& steps, const SC_Image& image, const int analog_units[3]) {
    steps.Stored_Text("txtG7T_VI", "VI", "1000");
    steps.Stored_Text("txtG7T_VM", "VM", "768000");
    steps.Stored_Text("txtG7T_ACCL", "ACCL", "1000000");
    steps.Stored_Text("txtG7T_DECL", "DECL", "1000000");
    steps.Stored_Text("txtG7T_MRC", "MRC", "25");
    steps.Stored_Text("txtG7T_MHC", "MHC", "5");
    steps.Analog("txtG7T_AD", analog_units);
    steps.Stored_Text("cboG7T_MSEL", "MSEL", QString::number(image.MSEL));
    // Files written by older versions carry no "InpMode": the flags become 0
    // and the option groups stay as they are. A file that carries it brings
    // its option groups back too.
    const std::optional<int> flags = steps.Int("InpMode", 0);
    if (!flags) {
        return;
    }
    steps.Flags(*flags);
    if (steps.Has("InpMode")) {
        steps.Flag_Options("optG7T_Sources", "optG7T_Channel_1_Mode", "optG7T_Mtr1_Dir",
                           "optG7T_Mtr2_Dir", *flags);
    }
}

}  // namespace

QByteArray SC_Setup_Bytes(const SharedState& state, const SC_Image& image) {
    IniDocument file = IniDocument::From_Lines(
        {QStringLiteral("[Speed Control]"), QString(), QStringLiteral("[Setup]")});
    file.Put(Section_SC, QStringLiteral("Ver"), state.App_Version);
    file.Put(Section_Setup, QStringLiteral("Ver"), state.Firmware_Version_Text);
    const auto put = [&file](const char* key, std::int64_t value) {
        file.Put(Section_Setup, QString::fromLatin1(key), QString::number(value));
    };
    put("Range", image.Range);
    put("VI", image.VI);
    put("VM", image.VM);
    put("ACCL", image.ACCL);
    put("MRC", image.MRC);
    put("MHC", image.MHC);
    put("DCLT", image.DCLT);
    put("FullScale", image.FullScale);
    put("Center", image.Center);
    put("DB", image.DB);
    put("DrvType", state.SC_Drive_Type);
    if (state.SC_Drive_Type == 2) {
        put("MSEL", image.MSEL);
    } else if (state.SC_Drive_Type == 3 || state.SC_Drive_Type == 4) {
        put("HALF/FULL", image.Half_Full);
    }
    put("DECL", image.DECL);
    put("InpMode", image.Flags);
    return file.Bytes();
}

QString SC_Setup_Path(const SharedState& state, const QString& path) {
    if (path.isEmpty() || state.Start_Dir.isEmpty()) {
        return path;
    }
    return QDir(state.Start_Dir).absoluteFilePath(path);
}

bool SC_Save_Setup(const SharedState& state, const SC_Image& image, const QString& path) {
    if (path.isEmpty()) {
        return false;
    }
    return Write_File_With_Backup(SC_Setup_Path(state, path), SC_Setup_Bytes(state, image));
}

int SC_Setup_File_Drive(const IniDocument& file) {
    return file.Get_Int(Section_Setup, QStringLiteral("DrvType"), 1).value_or(0);
}

bool SC_Setup_Asks_Drive(const SharedState& state, int file_drive) {
    return state.Connected && file_drive != state.SC_Drive_Type;
}

std::vector<SC_Setup_Step> SC_Load_Setup_Steps(const IniDocument& file, const SharedState& state,
                                               const SC_Image& image, const int analog_units[3],
                                               int file_drive, bool prompted) {
    StepList steps(file);
    if (SC_Is_V3(state.Firmware_Version)) {
        Load_V3_Layout(steps, image, analog_units);
    } else {
        Load_Old_Layout(steps, state, image, analog_units, file_drive, prompted);
    }
    return steps.Take();
}
