/*
 * Tests for Speed Control setup files. SC_Setup_Bytes writes an image as INI bytes, and
 * IniDocument::Parse reads them back. SC_Setup_File_Drive and SC_Setup_Asks_Drive decide whether
 * the step setting is applied, and SC_Load_Setup_Steps turns the file into an ordered list of
 * control writes. Apply replays those steps into a Loaded record keyed by control name, so the
 * checks need no widgets. The last tests save to disk through SC_Save_Setup and check the backup
 * and the failure cases.
 */
#include "speed_control/sc_setup_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <set>

#include "core/shared_state.h"
#include "locked_folder.h"
#include "settings/ini_document.h"
#include "settings/setup_file.h"
#include "speed_control/sc_settings.h"
#include "speed_control/sc_units.h"

namespace {

// Every analog field is in counts, so a loaded analog text shows the file's raw number
// unconverted.
const int Counts[3] = {SC_Unit::Counts, SC_Unit::Counts, SC_Unit::Counts};

// The firmware text follows the version, because a saved file's "[Setup]" Ver key is taken from
// it. Connected defaults to true, so the drive-type question is possible unless a test turns it
// off.
SharedState Setup_State(float version, int drive_type, bool connected = true) {
    SharedState state;
    state.App_Version = QStringLiteral("901.0.14");
    state.Firmware_Version = version;
    state.Firmware_Version_Text =
        version >= 3.0f ? QStringLiteral("3.1.05") : QStringLiteral("2.1.03");
    state.SC_Drive_Type = drive_type;
    state.Connected = connected;
    return state;
}

// What a load leaves in the controls: texts and selected options by control
// name, frames shown or hidden, the held flags.
struct Loaded {
    // A later write to the same control replaces the earlier one here. Only order keeps every
    // write.
    QMap<QString, QString> texts;
    // Keyed by the option group's control name, with the index that was selected.
    QMap<QString, int> options;  // group -> selected index
    // True for a frame that was shown, false for one that was hidden. A frame no step touched is
    // absent.
    QMap<QString, bool> frames;
    // Empty unless a Flags step ran, so a test can tell "no flags written" from flags of 0.
    std::optional<int> flags;
    // Option writes appear as the group name plus "_" and the index, so the order also shows which
    // option was picked.
    QStringList order;  // controls in the order they were written
};

// The control a step's field has in the layout, by the description rows; the
// frames a load hides and shows by their names.
QString Control_Of(SC_Field field, bool v3) {
    // The setting row holds a control name for each layout, and v3 picks which one. That is why
    // the same field maps to txtVI or txtG7T_VI.
    return QString::fromLatin1(SC_Setting_Of(field).In(v3).Control);
}
// Only the two frames a load touches have names. Any other value gives an empty name.
QString Frame_Name(SC_Frame frame) {
    switch (frame) {
        case SC_Frame::MSEL:
            return QStringLiteral("fraMSEL");
        case SC_Frame::Half_Full:
            return QStringLiteral("fraHlf_Ful");
    }
    return {};
}

// Steps are replayed in the order the loader gives them, so order reflects the real write order,
// repeats included.
Loaded Apply(const std::vector<SC_Setup_Step>& steps, bool v3) {
    Loaded loaded;
    for (const SC_Setup_Step& step : steps) {
        switch (step.What) {
            case SC_Setup_Step::Kind::Text:
                loaded.texts[Control_Of(step.Field, v3)] = step.Text;
                loaded.order << Control_Of(step.Field, v3);
                break;
            case SC_Setup_Step::Kind::Option: {
                loaded.options[Control_Of(step.Field, v3)] = step.Value;
                loaded.order << Control_Of(step.Field, v3) + u'_' + QString::number(step.Value);
                break;
            }
            case SC_Setup_Step::Kind::Show_Frame:
            case SC_Setup_Step::Kind::Hide_Frame:
                loaded.frames[Frame_Name(step.Frame)] =
                    step.What == SC_Setup_Step::Kind::Show_Frame;
                loaded.order << Frame_Name(step.Frame);
                break;
            case SC_Setup_Step::Kind::Flags:
                loaded.flags = step.Value;
                loaded.order << QStringLiteral("Flags");
                break;
        }
    }
    return loaded;
}

// This follows the same path as the editor: parse, read the file's drive type, ask whether to
// prompt for that drive, then build the steps for the active layout.
Loaded Load(const QByteArray& bytes, const SharedState& state, const SC_Image& image = {},
            const int units[3] = Counts) {
    const IniDocument file = IniDocument::Parse(bytes);
    const int drive = SC_Setup_File_Drive(file);
    return Apply(
        SC_Load_Setup_Steps(file, state, image, units, drive, SC_Setup_Asks_Drive(state, drive)),
        SC_Is_V3(state.Firmware_Version));
}

// Every value differs from the old-layout defaults, so a round trip shows values taken from the
// file rather than defaults.
SC_Image Pre3_Image() {
    SC_Image image;
    image.Range = 4;
    image.VI = 300;
    image.VM = 9000;
    image.ACCL = 4000;
    image.MRC = 60;
    image.MHC = 10;
    image.DCLT = 1;
    image.FullScale = 990;
    image.Center = 505;
    image.DB = 10;
    image.MSEL = 16;
    image.Half_Full = 0;
    image.Flags = SC_Flag::Sources_PWM | SC_Flag::Current_Input | SC_Flag::Mtr2_CCW;
    image.DECL = 5000;
    return image;
}

// The drive type decides the step key: 2 writes MSEL, 3 and 4 write HALF/FULL, and 5 writes
// neither. Every other line stays the same.
TEST(ScSetupFile, SavedFileOfAPre3Device) {
    const struct {
        int drive;
        const char* step_key;
    } cases[] = {{2, "MSEL=16\r\n"}, {3, "HALF/FULL=0\r\n"}, {4, "HALF/FULL=0\r\n"}, {5, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drive);
        const QByteArray expected = QByteArray(
                                        "[Speed Control]\r\n"
                                        "Ver=901.0.14\r\n"
                                        "\r\n"
                                        "[Setup]\r\n"
                                        "Ver=2.1.03\r\n"
                                        "Range=4\r\n"
                                        "VI=300\r\n"
                                        "VM=9000\r\n"
                                        "ACCL=4000\r\n"
                                        "MRC=60\r\n"
                                        "MHC=10\r\n"
                                        "DCLT=1\r\n"
                                        "FullScale=990\r\n"
                                        "Center=505\r\n"
                                        "DB=10\r\n"
                                        "DrvType=") +
                                    QByteArray::number(c.drive) + "\r\n" + c.step_key +
                                    "DECL=5000\r\n"
                                    "InpMode=133\r\n";
        // The bytes are compared whole, so section order, key order and the CRLF line ends are all
        // fixed.
        EXPECT_EQ(SC_Setup_Bytes(Setup_State(2.1f, c.drive), Pre3_Image()), expected);
    }
}

// The rows give the file's keys and their order: a row with a place has a
// key, no two rows share a place or a key, and only the step settings are
// kept for some drive types alone.
TEST(ScSetupFile, RowsGiveEachKeptFieldAKeyAndItsOwnPlace) {
    // Each row that is written to the file must have a unique place and key. The places together
    // number 15.
    std::set<int> places;
    std::set<QString> keys;
    for (const SC_Setting& setting : SC_All_Settings()) {
        SCOPED_TRACE(setting.Name);
        // A row with Setup_Order 0 is not written, so it must not be tied to any drive type
        // either.
        if (setting.Setup_Order == 0) {
            EXPECT_EQ(setting.Setup_Drives, 0);
            continue;
        }
        ASSERT_NE(setting.Setup_Key, nullptr);
        EXPECT_TRUE(places.insert(setting.Setup_Order).second);
        // Keys are compared lower-cased because loading ignores case. Two keys differing only in
        // case would collide.
        EXPECT_TRUE(keys.insert(QString::fromLatin1(setting.Setup_Key).toLower()).second);
        // Only MSEL and Half_Full depend on the drive type.
        const bool step = setting.Field == SC_Field::MSEL || setting.Field == SC_Field::Half_Full;
        EXPECT_EQ(setting.Setup_Drives != 0, step);
    }
    EXPECT_EQ(places.size(), 15u);
}

TEST(ScSetupFile, OldLayoutRoundTrip) {
    for (int drive : {2, 3}) {
        SCOPED_TRACE(drive);
        const SharedState state = Setup_State(2.1f, drive);
        // The file written by the old layout is loaded back into the same layout for drives 2 and
        // 3.
        const Loaded loaded = Load(SC_Setup_Bytes(state, Pre3_Image()), state);
        const QMap<QString, QString> texts = {
            {"txtRange", "4"},   {"txtVI", "300"},   {"txtVM", "9000"},
            {"txtAccl", "4000"}, {"txtMRC", "60"},   {"txtMHC", "10"},
            {"txtAD_0", "990"},  {"txtAD_1", "505"}, {"txtAD_2", "10"},
        };
        QMap<QString, int> options = {
            {"optDCLT", 1},     {"optSources", 1},  {"optChannel_1_Mode", 2},
            {"optMtr1_Dir", 0}, {"optMtr2_Dir", 1},
        };
        QMap<QString, QString> all_texts = texts;
        // Drive 2 keeps the step setting as microstep list text, while drive 3 selects an option
        // in optFull_Half.
        if (drive == 2) {
            all_texts["cboMSEL"] = "16";
        } else {
            options["optFull_Half"] = 0;
        }
        EXPECT_EQ(loaded.texts, all_texts);
        EXPECT_EQ(loaded.options, options);
        EXPECT_EQ(loaded.flags, Pre3_Image().Flags);
        // The frame for the drive's own step setting ends shown, and the other ends hidden.
        EXPECT_EQ(loaded.frames["fraMSEL"], drive == 2);
        EXPECT_EQ(loaded.frames["fraHlf_Ful"], drive == 3);
        // The A1 frame stays as the read showed it.
        EXPECT_FALSE(loaded.frames.contains("fraInputMode"));
    }
}

TEST(ScSetupFile, Version3RoundTrip) {
    SC_Image image;
    image.VI = 1200;
    image.VM = 500000;
    image.ACCL = 91;
    // A DECL of 1500000000 checks that large values survive as text without being cut to a smaller
    // type.
    image.DECL = 1500000000;
    image.MRC = 80;
    image.MHC = 0;
    image.FullScale = 1000;
    image.Center = 512;
    image.DB = 3;
    image.MSEL = 128;
    image.Flags = SC_Flag::Current_Input | SC_Flag::Four_To_20 | SC_Flag::Mtr1_CCW;
    const SharedState state = Setup_State(3.1f, 2);
    const Loaded loaded = Load(SC_Setup_Bytes(state, image), state);
    const QMap<QString, QString> texts = {
        {"txtG7T_VI", "1200"},         {"txtG7T_VM", "500000"}, {"txtG7T_ACCL", "91"},
        {"txtG7T_DECL", "1500000000"}, {"txtG7T_MRC", "80"},    {"txtG7T_MHC", "0"},
        {"txtG7T_AD_0", "1000"},       {"txtG7T_AD_1", "512"},  {"txtG7T_AD_2", "3"},
        {"cboG7T_MSEL", "128"},
    };
    const QMap<QString, int> options = {{"optG7T_Sources", 0},
                                        {"optG7T_Channel_1_Mode", 1},
                                        {"optG7T_Mtr1_Dir", 1},
                                        {"optG7T_Mtr2_Dir", 0}};
    EXPECT_EQ(loaded.texts, texts);
    EXPECT_EQ(loaded.options, options);
    EXPECT_EQ(loaded.flags, image.Flags);
    // The version-3 layout never shows or hides frames.
    EXPECT_TRUE(loaded.frames.isEmpty());
}

TEST(ScSetupFile, WritesRunInTheirCheckOrder) {
    // Each write runs its field's check, which looks at the fields written
    // before it (VI against VM, the step setting after the frames).
    const Loaded old_layout =
        Load(SC_Setup_Bytes(Setup_State(2.1f, 2), Pre3_Image()), Setup_State(2.1f, 2));
    // Frames come first and fraMSEL appears twice: it is set before the values and again just
    // before cboMSEL. The Flags step runs before the option groups derived from it.
    EXPECT_EQ(old_layout.order,
              (QStringList{"fraHlf_Ful", "fraMSEL", "txtRange", "txtVI", "txtVM", "txtAccl",
                           "txtMRC", "txtMHC", "optDCLT_1", "txtAD_0", "txtAD_1", "txtAD_2",
                           "fraMSEL", "cboMSEL", "Flags", "optSources_1", "optChannel_1_Mode_2",
                           "optMtr1_Dir_0", "optMtr2_Dir_1"}));
    // A file with only VI still writes every version-3 control in its fixed order. The missing
    // keys are written with defaults.
    const Loaded v3 = Load("[Setup]\r\nVI=1\r\n", Setup_State(3.1f, 2));
    EXPECT_EQ(v3.order, (QStringList{"txtG7T_VI", "txtG7T_VM", "txtG7T_ACCL", "txtG7T_DECL",
                                     "txtG7T_MRC", "txtG7T_MHC", "txtG7T_AD_0", "txtG7T_AD_1",
                                     "txtG7T_AD_2", "cboG7T_MSEL", "Flags"}));
}

TEST(ScSetupFile, OlderFilesAndMissingKeysTakeTheDefaults) {
    // The held image supplies values that a file may lack. MSEL 50 and Flags 0x41 show which of
    // them a load keeps.
    SC_Image held;
    held.MSEL = 50;
    held.Flags = 0x41;
    // A file of an older version: no "InpMode", no "DECL".
    const QByteArray older =
        "[Speed Control]\r\nVer=900.1.2\r\n\r\n[Setup]\r\nVer=3.0.01\r\nVI=2000\r\nDrvType=2\r\n";
    const struct {
        const char* name;
        float version;
        QByteArray bytes;
        QMap<QString, QString> texts;
        QMap<QString, int> options;
    } cases[] = {
        // A setup holding none of the settings. No "DrvType": drive 1, so no
        // step setting is applied.
        {"no settings, old layout",
         2.1f,
         "[Setup]\r\nVer=2.1.03\r\n",
         {{"txtRange", "3"},
          {"txtVI", "400"},
          {"txtVM", "20000"},
          {"txtAccl", "2000"},
          {"txtMRC", "25"},
          {"txtMHC", "5"},
          {"txtAD_0", "1023"},
          {"txtAD_1", "0"},
          {"txtAD_2", "1"}},
         {{"optDCLT", 0},
          {"optSources", 0},
          {"optChannel_1_Mode", 0},
          {"optMtr1_Dir", 0},
          {"optMtr2_Dir", 0}}},
        {"no settings, version 3",
         3.1f,
         "[Setup]\r\nVer=3.1.05\r\n",
         {{"txtG7T_VI", "1000"},
          {"txtG7T_VM", "768000"},
          {"txtG7T_ACCL", "1000000"},
          {"txtG7T_DECL", "1000000"},
          {"txtG7T_MRC", "25"},
          {"txtG7T_MHC", "5"},
          {"txtG7T_AD_0", "1023"},
          {"txtG7T_AD_1", "0"},
          {"txtG7T_AD_2", "1"},
          {"cboG7T_MSEL", "50"}},
         {}},
        {"older version-3 file",
         3.1f,
         older,
         {{"txtG7T_VI", "2000"},
          {"txtG7T_VM", "768000"},
          {"txtG7T_ACCL", "1000000"},
          {"txtG7T_DECL", "1000000"},
          {"txtG7T_MRC", "25"},
          {"txtG7T_MHC", "5"},
          {"txtG7T_AD_0", "1023"},
          {"txtG7T_AD_1", "0"},
          {"txtG7T_AD_2", "1"},
          {"cboG7T_MSEL", "50"}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Not connected, so no drive-type question is asked during these loads.
        const SharedState state = Setup_State(c.version, 2, false);
        const Loaded loaded = Load(c.bytes, state, held);
        EXPECT_EQ(loaded.texts, c.texts);
        // The version-3 option groups stay as they are without "InpMode".
        EXPECT_EQ(loaded.options, c.options);
        // Flags come out 0 in every case: the held flags 0x41 are not carried into a file that
        // lacks them.
        EXPECT_EQ(loaded.flags, 0);
    }
}

TEST(ScSetupFile, DriveTypePrompt) {
    const QByteArray from_type_3 = "[Setup]\r\nVI=500\r\nDrvType=3\r\nHALF/FULL=1\r\nMSEL=8\r\n";
    // DrvType is read as a number. A missing key gives 1 and text that is not a number gives 0.
    EXPECT_EQ(SC_Setup_File_Drive(IniDocument::Parse(from_type_3)), 3);
    EXPECT_EQ(SC_Setup_File_Drive(IniDocument::Parse("[Setup]\r\n")), 1);
    EXPECT_EQ(SC_Setup_File_Drive(IniDocument::Parse("[Setup]\r\nDrvType=two\r\n")), 0);

    const struct {
        const char* name;
        int connected_drive;
        bool connected;
        bool asks;
        QMap<QString, QString> msel;   // cboMSEL text, when written
        QMap<QString, int> full_half;  // optFull_Half, when selected
    } cases[] = {
        // Answering No loads everything but the step setting.
        {"type 2 connected", 2, true, true, {}, {}},
        {"type 3 connected", 3, true, false, {}, {{"optFull_Half", 1}}},
        // Without a device nothing is asked; the setting is applied by the
        // file's type, with a value not read counting as 0.
        {"type 2 not connected", 2, false, false, {}, {{"optFull_Half", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SharedState state = Setup_State(2.1f, c.connected_drive, c.connected);
        // Only a connected device of a different type than the file's drive type 3 causes a
        // question.
        EXPECT_EQ(SC_Setup_Asks_Drive(state, 3), c.asks);
        // Load passes the result of SC_Setup_Asks_Drive on, so the asking case loads without the
        // step setting.
        const Loaded loaded = Load(from_type_3, state);
        EXPECT_EQ(loaded.texts["txtVI"], "500");
        EXPECT_EQ(loaded.texts.value("cboMSEL"), c.msel.value("cboMSEL"));
        EXPECT_EQ(loaded.options.contains("optFull_Half"), c.full_half.contains("optFull_Half"));
        EXPECT_EQ(loaded.options.value("optFull_Half"), c.full_half.value("optFull_Half"));
    }
}

TEST(ScSetupFile, FilesWrittenElsewhereLoad) {
    const struct {
        const char* name;
        QByteArray bytes;
        const char* vi;
        const char* fs;
    } cases[] = {
        {"CRLF", "[Speed Control]\r\nVer=1\r\n[Setup]\r\nVI=500\r\nFullScale=900\r\n", "500",
         "900"},
        {"LF only", "[Setup]\nVI=500\nFullScale=900\n", "500", "900"},
        {"lower case", "[setup]\r\nvi=500\r\nfullscale=900\r\n", "500", "900"},
        {"blanks", "[ Setup ]\r\n  VI =  500 \r\n FullScale = 900\t\r\n", "500", "900"},
        {"blank inside a value", "[Setup]\r\nVI=5 00\r\nFullScale=900\r\n", "5 00", "900"},
        {"extra sections and keys",
         "[Other]\r\nVI=1\r\n[Setup]\r\nNote=x\r\nVI=500\r\nFullScale=900\r\n[More]\r\nA=b\r\n",
         "500", "900"},
        {"no Speed Control section, no end", "[Setup]\r\nFullScale=900\r\nVI=500", "500", "900"},
        {"first of duplicates", "[Setup]\r\nVI=500\r\nVI=600\r\nFullScale=900\r\n", "500", "900"},
        {"truncated", "[Setup]\r\nVI=500\r\nFullScale=9", "500", "9"},
        // Out-of-range values are shown as they are; the field checks flag them.
        {"out of range", "[Setup]\r\nVI=99999999\r\nFullScale=70000\r\n", "99999999", "70000"},
        {"no number", "[Setup]\r\nVI=fast\r\nFullScale=full\r\n", "fast", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Loaded loaded = Load(c.bytes, Setup_State(2.1f, 2));
        // VI text is always written, even when it is not a number or is out of range.
        EXPECT_EQ(loaded.texts.value("txtVI"), QString::fromLatin1(c.vi));
        // A count that is no number leaves its box alone.
        EXPECT_EQ(loaded.texts.contains("txtAD_0"), c.fs != nullptr);
        if (c.fs != nullptr) {
            EXPECT_EQ(loaded.texts.value("txtAD_0"), QString::fromLatin1(c.fs));
        }
    }
}

// Binary and huge files hold no setup: what they would load is nothing but
// defaults, so they are refused.
TEST(ScSetupFile, BinaryAndHugeFilesAreRefused) {
    // 4096 bytes from a fixed arithmetic pattern stand for a file with no INI structure.
    QByteArray binary;
    for (int i = 0; i < 4096; ++i) {
        binary.append(static_cast<char>((i * 37 + 11) % 256));
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString huge_path = dir.filePath("huge.osc");
    {
        QFile huge(huge_path);
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        huge.write("[Setup]\r\nVI=777\r\n");
        // The file holds a real setup, but the padding makes it larger than Max_File_Size.
        huge.write(QByteArray(IniDocument::Max_File_Size, 'x'));
    }
    const SharedState state = Setup_State(2.1f, 2, false);
    // Both files are refused, yet building steps from them still gives defaults: VI 400 and
    // FullScale 1023. That is why loading must check Setup_File_Loadable first.
    for (const IniDocument& file : {IniDocument::Parse(binary), IniDocument::Read(huge_path)}) {
        EXPECT_FALSE(Setup_File_Loadable(file));
        const Loaded loaded =
            Apply(SC_Load_Setup_Steps(file, state, {}, Counts, SC_Setup_File_Drive(file), false),
                  SC_Is_V3(state.Firmware_Version));
        EXPECT_EQ(loaded.texts.value("txtVI"), "400");
        EXPECT_EQ(loaded.texts.value("txtAD_0"), "1023");
    }
}

// A file loads only when its "[Setup]" section holds a key: a missing,
// empty or cut-off file would otherwise load every default as if it were
// the file's.
TEST(ScSetupFile, OnlyAFileWithASetupLoads) {
    const struct {
        const char* name;
        QByteArray bytes;
        bool loadable;
    } cases[] = {
        {"empty", "", false},
        {"blank lines", "\r\n\r\n", false},
        {"cut in the first section", "[Speed Control]\r\nVer=901.0", false},
        {"cut in the setup header", "[Speed Control]\r\nVer=901.0.14\r\n\r\n[Set", false},
        {"no key in the setup", "[Speed Control]\r\nVer=901.0.14\r\n\r\n[Setup]\r\n", false},
        {"keys only elsewhere", "[Setup]\r\n\r\n[Other]\r\nVI=500\r\n", false},
        {"a nameless key", "[Setup]\r\n=500\r\n", false},
        {"cut in a key", "[Setup]\r\nVI=500\r\nFullSc", true},
        {"cut in the first key", "[Setup]\r\nV", false},
        {"cut in the first value", "[Setup]\r\nVI=5", true},
        {"one key, LF, lower case", "[setup]\nvi=500", true},
        {"a whole file", "[Speed Control]\r\nVer=1\r\n\r\n[Setup]\r\nVI=500\r\n", true},
    };
    for (const auto& c : cases) {
        // A file is loadable only when a named key with a value sits in "[Setup]". A cut value
        // still counts, but a cut key name does not.
        EXPECT_EQ(Setup_File_Loadable(IniDocument::Parse(c.bytes)), c.loadable) << c.name;
    }

    // A file that is not there, or a folder in its place.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A folder with a setup file's name must read as not loadable, like a file that is missing.
    QDir(dir.path()).mkdir("folder.osc");
    EXPECT_FALSE(Setup_File_Loadable(IniDocument::Read(dir.filePath("missing.osc"))));
    EXPECT_FALSE(Setup_File_Loadable(IniDocument::Read(dir.filePath("folder.osc"))));
}

TEST(ScSetupFile, AnalogValuesLoadInTheFieldsUnits) {
    const int volts[3] = {SC_Unit::Volts, SC_Unit::Volts, SC_Unit::Volts};
    const int milliamps[3] = {SC_Unit::MA_4_20, SC_Unit::Counts, SC_Unit::MA_0_20};
    const QByteArray file = "[Setup]\r\nFullScale=1023\r\nCenter=512\r\nDB=0\r\n";
    for (float version : {2.1f, 3.1f}) {
        const QString prefix = version >= 3.0f ? "txtG7T_AD_" : "txtAD_";
        const Loaded in_volts = Load(file, Setup_State(version, 2), {}, volts);
        // Each analog field is converted in its own unit: in volts, 1023, 512 and 0 show "4.995",
        // "2.500" and "0.000".
        EXPECT_EQ(in_volts.texts[prefix + "0"], "4.995");
        EXPECT_EQ(in_volts.texts[prefix + "1"], "2.500");
        EXPECT_EQ(in_volts.texts[prefix + "2"], "0.000");
        const Loaded mixed = Load(file, Setup_State(version, 2), {}, milliamps);
        // In the mixed set, the first field uses MA_4_20 and shows "19.98". The second stays in
        // counts as "512", and the third uses MA_0_20 and shows "0.00".
        EXPECT_EQ(mixed.texts[prefix + "0"], "19.98");
        EXPECT_EQ(mixed.texts[prefix + "1"], "512");
        EXPECT_EQ(mixed.texts[prefix + "2"], "0.00");
    }
}

TEST(ScSetupFile, SaveKeepsTheBackupAndReadsBack) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SharedState state = Setup_State(2.1f, 2);
    state.Start_Dir = dir.path();
    // A folder name with non-ASCII letters, and a file name with spaces and "&", check that paths
    // are passed through unchanged.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Jobs Ölmühle"));
    for (const QString& name :
         {QStringLiteral("Jobs Ölmühle/Press 1 & 2.osc"), QStringLiteral("relative.osc")}) {
        SCOPED_TRACE(name.toStdString());
        SC_Image first = Pre3_Image();
        // Two saves to the same name: the first creates the file, and the second must move it to
        // the backup before writing VI 321.
        ASSERT_TRUE(SC_Save_Setup(state, first, name));
        SC_Image second = first;
        second.VI = 321;
        ASSERT_TRUE(SC_Save_Setup(state, second, name));
        // The relative name is expected under Start_Dir, so a bare name is resolved against that
        // folder.
        const QString path = dir.filePath(name);
        EXPECT_EQ(IniDocument::Read(path).Get_String("Setup", "VI", ""), "321");
        // A setup file's backup keeps its whole name.
        const QString backup = path + ".bak";
        // The backup is the full name plus ".bak", and it holds the previous save's VI of 300.
        EXPECT_EQ(IniDocument::Read(backup).Get_String("Setup", "VI", ""), "300");
    }
}

TEST(ScSetupFile, FailedSaveLeavesThePreviousFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const SharedState state = Setup_State(2.1f, 2);
    // A folder where the file should be, and a folder that does not exist.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Taken.osc"));
    // A folder at the target path makes the save fail, and the folder must still be there
    // afterwards.
    EXPECT_FALSE(SC_Save_Setup(state, Pre3_Image(), dir.filePath("Taken.osc")));
    EXPECT_TRUE(QFileInfo(dir.filePath("Taken.osc")).isDir());
    // A missing parent folder and an empty name also return false rather than creating anything.
    EXPECT_FALSE(SC_Save_Setup(state, Pre3_Image(), dir.filePath("none/Job.osc")));
    EXPECT_FALSE(SC_Save_Setup(state, Pre3_Image(), QString()));
}

TEST(ScSetupFile, ReadOnlyFolderKeepsThePreviousFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const SharedState state = Setup_State(2.1f, 2);
    const QString job = dir.filePath("Job.osc");
    // A first successful save gives a previous file whose bytes can be compared later.
    ASSERT_TRUE(SC_Save_Setup(state, Pre3_Image(), job));
    const QByteArray before = SC_Setup_Bytes(state, Pre3_Image());
    SC_Image changed = Pre3_Image();
    changed.VI = 111;
    bool saved = true;
    {
        LockedFolder locked(dir.path());
        // Some systems cannot make the folder read-only. The test is skipped there instead of
        // passing without checking anything.
        if (!locked.Locked()) {
            GTEST_SKIP() << "the folder cannot be made read-only here";
        }
        // The save is tried inside the block while the lock is held.
        saved = SC_Save_Setup(state, changed, job);
    }
    EXPECT_FALSE(saved);
    QFile file(job);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The failed save must leave the earlier bytes untouched and must not leave a backup behind.
    EXPECT_EQ(file.readAll(), before);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("Job.osc.bak")));
}

}  // namespace
