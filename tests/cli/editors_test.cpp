// spictl's editors without windows against the emulator's devices on a
// virtual parallel port: a setup file or the defaults written as the
// editors' Set writes them, then verified; a device that stops answering or
// does not keep what it was sent.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <memory>

#include "cli/exit_codes.h"
#include "cli/mi_editor.h"
#include "cli/output.h"
#include "cli/sc_editor.h"
#include "cli/setup_check.h"
#include "cli/write_and_verify.h"
#include "cli/write_watch.h"
#include "core/shared_state.h"
#include "fake_clocks.h"
#include "fake_serial_port.h"
#include "motor_interface_model.h"
#include "speed_control_model.h"
#include "spi/delay_timer.h"
#include "spi/spi_link.h"
#include "spi/virtual_port_io.h"

namespace {

// Passes every transaction on to the device until it goes silent; from a
// given transaction on, one reply byte may read another value, as a device
// that does not keep what it was sent.
class Line : public SpiSlave {
  public:
    // Holds a reference only, so the wrapped device must outlive this Line; the fixture declares
    // device_ before line, so line is destroyed first.
    explicit Line(SpiSlave& device) : device_(device) {}

    // At -1 the line is never silent. Once Count() reaches this value, no transaction reaches the
    // device and every reply byte reads 0.
    int Silent_From = -1;  // transactions counted from 0
    // At -1 nothing is altered. From this transaction on, the reply byte at Altered_Position reads
    // Altered_Value, while the device still gets every byte it was sent.
    int Altered_From = -1;
    int Altered_Position = 0;
    int Altered_Value = 0;

    // The byte position restarts with each transaction, even a silent one, so Altered_Position
    // counts bytes within one transaction.
    void Begin_Transaction() override {
        position_ = 0;
        if (!Silent()) {
            device_.Begin_Transaction();
        }
    }
    // The device's byte is fetched before it is replaced, so the device's own reply sequence stays
    // in step when one byte is altered.
    std::uint8_t Next_Out_Byte() override {
        if (Silent()) {
            return 0;
        }
        const std::uint8_t byte = device_.Next_Out_Byte();
        if (Altered_From >= 0 && count_ >= Altered_From && position_ == Altered_Position) {
            return static_cast<std::uint8_t>(Altered_Value);
        }
        return byte;
    }
    // position_ advances for every byte received, silent or not, and Next_Out_Byte compares
    // against it.
    void Byte_In(std::uint8_t value) override {
        if (!Silent()) {
            device_.Byte_In(value);
        }
        ++position_;
    }
    // count_ advances even when silent. Setting Silent_From = Count() therefore silences the very
    // next transaction, and Count() + 1 lets exactly one more through.
    void End_Transaction() override {
        if (!Silent()) {
            device_.End_Transaction();
        }
        ++count_;
    }
    int Count() const { return count_; }

  private:
    // Silent as soon as the completed-transaction count reaches Silent_From, and from then on for
    // good.
    bool Silent() const { return Silent_From >= 0 && count_ >= Silent_From; }
    SpiSlave& device_;
    int count_ = 0;
    int position_ = 0;
};

// The optional from From_Text is dereferenced directly, so every version text these tests pass
// must parse.
DeviceIdentity Identity(char letter, const char* version) {
    DeviceIdentity identity;
    identity.Letter = letter;
    identity.Version = *FirmwareVersion::From_Text(QString::fromLatin1(version));
    return identity;
}

class EditorsTest : public ::testing::Test {
  protected:
    // Port 1 is given the same base 0x378 in the shared state and in the virtual port, so the link
    // reaches the attached slave there. App_Version is the header Ver the editor writes into saved
    // setup files. Watch_Writes is hooked before any test so that Write_Sent can report later
    // whether a write went out.
    EditorsTest() {
        state.Port_Index = 1;
        state.LPT_Base = 0x378;
        state.App_Version = QStringLiteral("901.0.14");
        state.Start_Dir = dir.path();
        port_io.Set_LPT_Address(1, 0x378);
        Watch_Writes(link);
    }
    // The slave is detached first: members are destroyed in reverse order, so line goes before
    // port_io, which would otherwise still point at it.
    ~EditorsTest() override { port_io.Attach_Slave(nullptr); }

    // Replaces any earlier device and its Line, keeps the letter for Motor_Interface, and returns
    // the model by its own type so a test can preset or inspect its Settings.
    template <class Model>
    Model& Attach(char letter, const char* version) {
        letter_ = letter;
        auto model = std::make_unique<Model>(Identity(letter, version));
        Model& device = *model;
        device_ = std::move(model);
        line = std::make_unique<Line>(*device_);
        port_io.Attach_Slave(line.get());
        return device;
    }
    // A write wait of 0 keeps the tests from pausing after a write.
    std::unique_ptr<ScEditor> Speed_Control() {
        auto editor = std::make_unique<ScEditor>(state, link);
        editor->Set_Write_Wait_MSec(0);
        return editor;
    }
    // Takes the letter of the last Attach, so a device must be attached first.
    std::unique_ptr<MiEditor> Motor_Interface() {
        auto editor = std::make_unique<MiEditor>(state, link, letter_);
        editor->Set_Write_Wait_MSec(0);
        return editor;
    }
    // Writing the same name again overwrites the file, as the loops that reuse job.mot and bad.mot
    // rely on.
    QString File(const QByteArray& contents, const char* name) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return path;
    }
    std::optional<Load_Refusal> Load(FamilyEditor& editor, const QString& path,
                                     SetupFamily family) {
        const SetupCheck check = Check_Setup_File(path, family);
        EXPECT_EQ(check.Exit, 0) << qPrintable(check.Message);
        return editor.Load_Setup(path, check.Key_Lines);
    }

    QTemporaryDir dir;
    SharedState state;
    VirtualPortIo port_io;
    ClosedSerialPort comm;
    SteppingClock clock;
    // delay and link are built from members declared above them, so this declaration order must
    // stay.
    DelayTimer delay{state};
    SpiLink link{state, port_io, comm, delay, clock};
    std::unique_ptr<DeviceModel> device_;
    char letter_ = 0;
    std::unique_ptr<Line> line;
    // First argument false: text output, not JSON.
    const Output out{false, true};
};

// Each difference becomes "Name: device -> entry", e.g. "MRC: 40 -> 33".
QStringList Names(const std::vector<Field_Difference>& differences) {
    QStringList names;
    for (const Field_Difference& d : differences) {
        names << d.Name + QStringLiteral(": ") + d.Device_Value + QStringLiteral(" -> ") +
                     d.Entry_Value;
    }
    return names;
}

TEST_F(EditorsTest, SpeedControlTakesASetupFileAndHoldsIt) {
    SpeedControlModel& device = Attach<SpeedControlModel>('U', "3.1.05");
    // Preset away from the file's 33, so MRC shows as a difference.
    device.Settings().MRC = 40;
    auto editor = Speed_Control();
    ASSERT_TRUE(editor->Open_Reads());
    EXPECT_EQ(editor->Summary().Version, "3.1.05");

    const QString path = File(
        "[Speed Control]\r\nVer=901.0.14\r\n\r\n[Setup]\r\nVM=500000\r\nMRC=33\r\nInpMode=64\r\n",
        "job.osc");
    ASSERT_FALSE(Load(*editor, path, SetupFamily::Speed_Control));
    // InpMode=64 shows up as Motor 1 Direction CW -> CCW, and VM changes from the device's 768000.
    EXPECT_EQ(Names(editor->Differences()), QStringList({"Motor 1 Direction: CW -> CCW",
                                                         "VM: 768000 -> 500000", "MRC: 40 -> 33"}));

    QJsonObject document;
    EXPECT_EQ(Write_And_Verify(*editor, out, document), exit_code::Done);
    EXPECT_EQ(device.Settings().VM, 500000u);
    EXPECT_EQ(device.Settings().MRC, 33u);
    EXPECT_TRUE(document.value("verified").toBool());
    // After a verified write the editor's entries match the device, so no differences remain.
    EXPECT_TRUE(editor->Differences().empty());
}

TEST_F(EditorsTest, SpeedControlRefusesAValueOutOfItsLimits) {
    Attach<SpeedControlModel>('U', "3.1.05");
    auto editor = Speed_Control();
    ASSERT_TRUE(editor->Open_Reads());
    const QString path =
        File("[Speed Control]\r\n\r\n[Setup]\r\nVI=1000\r\nMRC=500\r\n", "limits.osc");
    const auto refusal = Load(*editor, path, SetupFamily::Speed_Control);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->Exit, exit_code::File_Refused);
    EXPECT_TRUE(refusal->Message.contains("line 5, key MRC: the value 500 is not valid"))
        << qPrintable(refusal->Message);
}

TEST_F(EditorsTest, SpeedControlFactoryWritesTheEditorsDefaults) {
    SpeedControlModel& device = Attach<SpeedControlModel>('U', "3.1.05");
    device.Settings().MRC = 40;
    auto editor = Speed_Control();
    ASSERT_TRUE(editor->Open_Reads());
    // The defaults include MRC 25 and VM 1024000, as the checks below show.
    editor->Load_Defaults();
    EXPECT_TRUE(Names(editor->Differences()).contains("MRC: 40 -> 25"));
    QJsonObject document;
    EXPECT_EQ(Write_And_Verify(*editor, out, document), exit_code::Done);
    EXPECT_EQ(device.Settings().MRC, 25u);
    EXPECT_EQ(device.Settings().VM, 1024000u);
}

TEST_F(EditorsTest, AWriteNobodyAnswersIsNotConfirmed) {
    SpeedControlModel& device = Attach<SpeedControlModel>('U', "3.1.05");
    auto editor = Speed_Control();
    ASSERT_TRUE(editor->Open_Reads());
    editor->Load_Defaults();
    line->Silent_From = line->Count();  // gone before the write
    QJsonObject document;
    // The write went out: nobody knows whether the device took it.
    EXPECT_EQ(Write_And_Verify(*editor, out, document), exit_code::Write_Unchecked);
    EXPECT_TRUE(Write_Sent());
    // Neither written nor verified can be stated, so both are null and the unverified list is
    // empty.
    EXPECT_EQ(document, (QJsonObject{{"written", QJsonValue::Null},
                                     {"verified", QJsonValue::Null},
                                     {"unverified", QJsonArray()}}));
    // The silent line forwarded nothing, so the device keeps its VM.
    EXPECT_EQ(device.Settings().VM, 768000u);
}

TEST_F(EditorsTest, AReadBackNobodyAnswersIsNotConfirmed) {
    Attach<MotorInterfaceModel>('M', "3.0.00");
    auto editor = Motor_Interface();
    ASSERT_TRUE(editor->Open_Reads());
    editor->Load_Defaults();
    // Only the write transaction reaches the device, so a reply to the write exists but the
    // read-back gets none.
    line->Silent_From = line->Count() + 1;  // the write goes, the read-back does not
    QJsonObject document;
    EXPECT_EQ(Write_And_Verify(*editor, out, document), exit_code::Write_Unchecked);
    EXPECT_EQ(document.value("written"), QJsonValue(QJsonValue::Null));
}

TEST_F(EditorsTest, MotorInterfaceTakesASetupFileAndHoldsIt) {
    struct Target {
        char letter;
        const char* version;
    };
    for (const Target t : {Target{'M', "3.0.00"}, Target{'M', "2.5.00"}, Target{'L', "3.0.00"},
                           Target{'H', "2.1.00"}, Target{'h', "2.0.00"}}) {
        MotorInterfaceModel& device = Attach<MotorInterfaceModel>(t.letter, t.version);
        // Resets the ConnectedDevice part of the shared state, so what the previous iteration's
        // device left there does not carry over.
        static_cast<ConnectedDevice&>(state) = ConnectedDevice{};
        auto editor = Motor_Interface();
        ASSERT_TRUE(editor->Open_Reads()) << t.letter << t.version;
        const QString path = File(
            "[MotorInterface]\r\n\r\n[Setup]\r\nMRC=33\r\nMHC=7\r\nMSEL=16\r\nHLFFUL=1\r\n"
            "CW_CCW=0\r\n",
            "job.mot");
        ASSERT_FALSE(Load(*editor, path, SetupFamily::Motor_Interface)) << t.letter << t.version;
        EXPECT_TRUE(Names(editor->Differences()).contains("MRC: 25 -> 33"))
            << t.letter << t.version;
        QJsonObject document;
        // An 'h' drive's own letter in its write reply is no confirmation;
        // the read-back shows that it holds the values.
        EXPECT_EQ(Write_And_Verify(*editor, out, document), exit_code::Done)
            << t.letter << t.version;
        EXPECT_EQ(device.Settings().User.MRC, 33u) << t.letter << t.version;
        EXPECT_EQ(device.Settings().User.MHC, 7u) << t.letter << t.version;
        EXPECT_EQ(device.Settings().User.CW_CCW, 0u) << t.letter << t.version;
        // For H and h drives HLFFUL is checked and MSEL is not; for M and L drives MSEL is
        // checked.
        if (t.letter == 'H' || t.letter == 'h') {
            EXPECT_NE(device.Settings().User.HLFFUL, 0u) << t.letter << t.version;
        } else {
            EXPECT_EQ(device.Settings().User.MSEL, 16u) << t.letter << t.version;
        }
    }
}

TEST_F(EditorsTest, MotorInterfaceThatDoesNotKeepAValueDoesNotVerify) {
    Attach<MotorInterfaceModel>('M', "3.0.00");
    auto editor = Motor_Interface();
    ASSERT_TRUE(editor->Open_Reads());
    const QString path = File("[MotorInterface]\r\n\r\n[Setup]\r\nMRC=33\r\n", "job.mot");
    ASSERT_FALSE(Load(*editor, path, SetupFamily::Motor_Interface));
    // Every read after the write reports run current 45 (reply byte 7).
    line->Altered_From = line->Count() + 1;
    line->Altered_Position = 7;
    line->Altered_Value = 45;
    QJsonObject document;
    EXPECT_EQ(Write_And_Verify(*editor, out, document), exit_code::Not_Verified);
    // The read-back value 45 against the entry 33 is what stays unverified.
    EXPECT_EQ(Names(editor->Unverified()), QStringList{"MRC: 45 -> 33"});
    EXPECT_FALSE(document.value("verified").toBool());
}

TEST_F(EditorsTest, MotorInterfaceRefusesValuesTheDriveCannotTake) {
    Attach<MotorInterfaceModel>('M', "3.0.00");
    auto editor = Motor_Interface();
    ASSERT_TRUE(editor->Open_Reads());
    struct Case {
        const char* setup;
        const char* message;
    };
    const Case cases[] = {
        {"MRC=0", "line 4, key MRC: the value 0 is not valid"},
        {"MHC=101", "line 4, key MHC: the value 101 is not valid"},
        {"MSEL=3", "line 4, key MSEL: the value 3 is not valid"},
        {"HCDT=70000", "line 4, key HCDT: the value 70000 is not valid"},
    };
    for (const Case& c : cases) {
        const QString path =
            File(QByteArray("[MotorInterface]\r\n\r\n[Setup]\r\n") + c.setup + "\r\n", "bad.mot");
        const auto refusal = Load(*editor, path, SetupFamily::Motor_Interface);
        ASSERT_TRUE(refusal) << c.setup;
        EXPECT_EQ(refusal->Exit, exit_code::File_Refused);
        EXPECT_TRUE(refusal->Message.contains(QString::fromLatin1(c.message)))
            << qPrintable(refusal->Message);
    }
}

TEST_F(EditorsTest, ReadGivesTheSetupFileTheEditorSaves) {
    MotorInterfaceModel& device = Attach<MotorInterfaceModel>('L', "3.0.00");
    device.Settings().User.MRC = 44;
    device.Settings().User.HCDT = 900;
    auto editor = Motor_Interface();
    ASSERT_TRUE(editor->Open_Reads());
    // The header's Ver is App_Version and the [Setup] section's Ver is the device firmware; the
    // values are the device's own.
    EXPECT_EQ(editor->Setup_Bytes(),
              QByteArray("[MotorInterface]\r\nVer=901.0.14\r\n\r\n[Setup]\r\nVer=3.0.00\r\n"
                         "MRC=44\r\nMHC=5\r\nMSEL=256\r\nHLFFUL=0\r\nHCDT=900\r\nCW_CCW=1\r\n"));
}

}  // namespace
