// The Speed Control editor's commands without widgets: the controller against
// an emulated Speed Control on a virtual parallel port, with a view that only
// keeps what it is told.
#include "speed_control/sc_controller.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <deque>
#include <map>
#include <memory>

#include "altered_replies.h"
#include "core/shared_state.h"
#include "device_requests.h"
#include "fake_clocks.h"
#include "fake_serial_port.h"
#include "protocol/byte_rows.h"
#include "settings/write_history.h"
#include "speed_control/sc_field_rules.h"
#include "speed_control/sc_settings.h"
#include "speed_control_model.h"
#include "spi/delay_timer.h"
#include "spi/spi_link.h"
#include "spi/virtual_port_io.h"

namespace {

// Keeps the entries as controls would and runs the field checks the way the
// window does: every field of the active layout in the named groups.
class RecordingView : public ScView {
  public:
    ScController* Controller = nullptr;
    const SharedState* State = nullptr;

    SC_Entries Read_Entries() const override { return entries_; }
    void Show_Entries(const SC_Entries& entries, int groups) override {
        for (const SC_Setting& setting : SC_All_Settings()) {
            for (bool v3 : {false, true}) {
                if ((setting.In(v3).Group & groups) != 0) {
                    entries_.At(setting.Field, v3) = entries.At(setting.Field, v3);
                }
            }
        }
    }
    void Check_All(int groups) override {
        for (const SC_Setting& setting : SC_All_Settings()) {
            if ((setting.In(Controller->V3()).Group & groups) != 0) {
                Check(setting.Field);
            }
        }
    }
    void Check(SC_Field field) {
        const bool v3 = Controller->V3();
        sc_rules::Context context;
        context.Device = State;
        context.Drive_Type = State->SC_Drive_Type;
        Controller->Track_Field(field, sc_rules::Field_Valid(field, v3, entries_, context));
    }
    void Show_Mark(SC_Field field, SC_Mark mark) override { Marks[field] = mark; }
    void Clear_Marks(const SC_Field_Set& fields) override {
        for (int i = 0; i < SC_Field_Count; ++i) {
            if (SC_Has(fields, static_cast<SC_Field>(i))) {
                Marks[static_cast<SC_Field>(i)] = SC_Mark::Black;
            }
        }
    }
    void Show_Set_Button(const SC_Set_Button& button) override { Set_Button = button; }
    void Show_Block_Menus(bool shown) override { Block_Menus = shown; }
    void Show_Layout(const SC_Shown_Layout& layout) override { Layout = layout; }
    void Show_Fault(int code, const QString&, const QString&) override { Fault = code; }
    void Show_Diagnostics(const QString&) override {}
    void Show_Comm_Status(SC_Comm_Status status) override { Status = status; }
    void Show_View(int view) override { View = view; }
    void Show_Busy(bool) override {}
    bool Cancel_Loading() override { return false; }
    void Apply_Setup_Step(const SC_Setup_Step& step) override {
        Setup_Steps.push_back(step);
        if (step.What == SC_Setup_Step::Kind::Text) {
            Type(step.Field, step.Text);
        }
    }
    void Message(const QString& text, const QString&) override { Messages << text; }
    void Direction_Notice() override { ++Direction_Notices; }
    void Defaults_Notice() override {}
    bool Closing() const override { return Is_Closing; }

    // A typed entry of the active layout, reported as the window would.
    void Type(SC_Field field, const QString& text) {
        entries_.Text(field, Controller->V3()) = text;
        Check(field);
    }
    const SC_Entries& Entries() const { return entries_; }

    std::map<SC_Field, SC_Mark> Marks;
    SC_Set_Button Set_Button;
    bool Block_Menus = false;
    SC_Shown_Layout Layout;
    std::optional<int> Fault;
    std::optional<SC_Comm_Status> Status;
    int View = 0;
    int Direction_Notices = 0;
    std::vector<SC_Setup_Step> Setup_Steps;
    QStringList Messages;
    bool Is_Closing = false;

  private:
    SC_Entries entries_;
};

class ScControllerTest : public ::testing::Test {
  protected:
    ScControllerTest() {
        state.Port_Index = 1;
        state.LPT_Base = 0x378;
        port_io.Set_LPT_Address(1, 0x378);
        view.Controller = &controller;
        view.State = &state;
        controller.Set_Write_Wait_MSec(0);
    }
    ~ScControllerTest() override { port_io.Attach_Slave(nullptr); }

    SpeedControlModel& Attach(char letter, const char* version) {
        DeviceIdentity identity;
        identity.Letter = letter;
        identity.Version = *FirmwareVersion::From_Text(QString::fromLatin1(version));
        port_io.Attach_Slave(nullptr);
        device = std::make_unique<SpeedControlModel>(identity);
        line = std::make_unique<AlteredReplies>(*device);
        port_io.Attach_Slave(line.get());
        return *device;
    }
    SC_Comm_Status Open() {
        controller.Start();
        controller.Load_Defaults(true);
        return controller.Open_Reads();
    }
    std::vector<QByteArray> Requests(int command) const { return Requests_Of(*device, command); }

    SharedState state;
    VirtualPortIo port_io;
    ClosedSerialPort comm;
    SteppingClock clock;
    DelayTimer delay{state};
    SpiLink link{state, port_io, comm, delay, clock};
    std::unique_ptr<SpeedControlModel> device;
    std::unique_ptr<AlteredReplies> line;
    SC_Image image;
    SC_Held held;
    RecordingView view;
    ScController controller{state, link, image, held, view};
};

TEST_F(ScControllerTest, OpeningReadsTheHeaderThenTheFullImage) {
    Attach('U', "3.1.05").Settings().VM = 500000;
    EXPECT_EQ(Open(), SC_Comm_Status::Connected);
    EXPECT_EQ(Requests(0x40).size(), 2u);
    EXPECT_EQ(state.Firmware_Version_Text, "3.1.05");
    EXPECT_TRUE(view.Layout.V3);
    EXPECT_EQ(view.Layout.Layout, SC_Layout_Id::V3_Full);
    EXPECT_EQ(view.Entries().Text(SC_Field::VM, true), "500000");
    EXPECT_EQ(image.VM, 500000);
    EXPECT_TRUE(view.Block_Menus);
    EXPECT_EQ(view.Fault, 0);
    EXPECT_TRUE(controller.Masks().Changed_Mask.none());
    EXPECT_TRUE(view.Set_Button.Enabled);
    EXPECT_FALSE(view.Set_Button.Bold);
}

TEST_F(ScControllerTest, SetWritesTheTypedValueAndReadsItBack) {
    SpeedControlModel& model = Attach('U', "3.1.05");
    ASSERT_EQ(Open(), SC_Comm_Status::Connected);
    view.Type(SC_Field::VM, "600000");
    EXPECT_EQ(view.Marks[SC_Field::VM], SC_Mark::Blue);
    EXPECT_TRUE(view.Set_Button.Bold);

    controller.Set();
    const std::vector<QByteArray> writes = Requests(0x80);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(model.Last_Transaction()->Request, Requests(0x40).back());
    EXPECT_EQ(model.Settings().VM, 600000u);
    EXPECT_EQ(image.VM, 600000);
    EXPECT_EQ(view.Marks[SC_Field::VM], SC_Mark::Black);
    EXPECT_TRUE(controller.Masks().Changed_Mask.none());
    EXPECT_EQ(view.Status, SC_Comm_Status::Connected);
}

TEST_F(ScControllerTest, AnInvalidEntryDisablesSetUntilCorrected) {
    Attach('U', "3.1.05");
    ASSERT_EQ(Open(), SC_Comm_Status::Connected);
    view.Type(SC_Field::HCDT, "70000");
    EXPECT_EQ(view.Marks[SC_Field::HCDT], SC_Mark::Red);
    EXPECT_FALSE(view.Set_Button.Enabled);
    view.Type(SC_Field::HCDT, "600");
    EXPECT_EQ(view.Marks[SC_Field::HCDT], SC_Mark::Blue);
    EXPECT_TRUE(view.Set_Button.Enabled);
}

TEST_F(ScControllerTest, BlockViewsReadTheirBlockAndTheOthersTheImage) {
    Attach('U', "3.1.05").Settings().PWMPER = 0x3C;
    ASSERT_EQ(Open(), SC_Comm_Status::Connected);
    device->Clear_Transactions();
    EXPECT_TRUE(controller.View_Needs_Read(4));
    controller.Select_View(4);
    EXPECT_EQ(Requests(0x60).size(), 1u);
    EXPECT_EQ(view.Layout.Layout, SC_Layout_Id::V3_PWM);
    EXPECT_EQ(view.Entries().Text(SC_Field::PWMPER, true), "3C");
    EXPECT_EQ(view.View, 4);
    EXPECT_FALSE(controller.View_Needs_Read(4));
    EXPECT_TRUE(controller.View_Needs_Read(2));
    controller.Select_View(2);
    EXPECT_EQ(Requests(0x40).size(), 1u);
    EXPECT_FALSE(controller.Blocks().PWM_Block);
}

TEST_F(ScControllerTest, ADeviceThatVanishedIsReportedLost) {
    Attach('U', "3.1.05");
    ASSERT_EQ(Open(), SC_Comm_Status::Connected);
    port_io.Attach_Slave(nullptr);
    controller.Recall();
    EXPECT_EQ(view.Status, SC_Comm_Status::Lost);
    view.Type(SC_Field::VM, "600000");
    controller.Set();
    EXPECT_EQ(view.Status, SC_Comm_Status::Lost);
    EXPECT_EQ(image.VM, 768000);  // nothing written is taken as held
}

TEST_F(ScControllerTest, AWindowClosedDuringRecallIsToldNothing) {
    Attach('U', "3.1.05");
    ASSERT_EQ(Open(), SC_Comm_Status::Connected);
    for (const bool present : {false, true}) {
        port_io.Attach_Slave(present ? device.get() : nullptr);
        view.Status.reset();
        view.Is_Closing = true;
        controller.Recall();
        EXPECT_FALSE(view.Status.has_value()) << present;
        view.Is_Closing = false;
    }
}

TEST_F(ScControllerTest, SetupFilesSaveTheHeldImageAndLoadBackAsChanges) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    state.Start_Dir = dir.path();
    Attach('U', "3.1.05").Settings().VM = 500000;
    ASSERT_EQ(Open(), SC_Comm_Status::Connected);
    state.SC_Setup_File = QStringLiteral("bench.osc");
    ASSERT_TRUE(controller.Save_Setup());
    EXPECT_FALSE(state.Setup_Changed);

    device->Settings().VM = 600000;
    controller.Recall();
    controller.Load_Setup();
    EXPECT_EQ(view.Entries().Text(SC_Field::VM, true), "500000");
    EXPECT_EQ(view.Marks[SC_Field::VM], SC_Mark::Blue);
    EXPECT_TRUE(state.Setup_Changed);

    // A file that cannot be written is reported with the system's reason,
    // and the flag stays.
    state.SC_Setup_File = dir.filePath(QStringLiteral("missing/bench.osc"));
    EXPECT_FALSE(controller.Save_Setup());
    ASSERT_EQ(view.Messages.size(), 1);
    EXPECT_TRUE(view.Messages.front().contains(state.SC_Setup_File));
    EXPECT_TRUE(view.Messages.front().endsWith(QString::fromLocal8Bit(std::strerror(ENOENT))))
        << view.Messages.front().toStdString();
    EXPECT_TRUE(state.Setup_Changed);
}

// A file that holds no setup is refused: loading it would show every default
// as if the file had held them.
TEST_F(ScControllerTest, AFileWithoutASetupIsRefused) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    state.Start_Dir = dir.path();
    Attach('U', "3.1.05").Settings().VM = 500000;
    ASSERT_EQ(Open(), SC_Comm_Status::Connected);
    const struct {
        const char* name;
        const char* bytes;  // nullptr: no file
    } cases[] = {
        {"missing.osc", nullptr},
        {"empty.osc", ""},
        {"no setup.osc", "[Speed Control]\r\nVer=901.0.14\r\n"},
        {"cut after the header.osc", "[Speed Control]\r\nVer=901.0.14\r\n\r\n[Setup]\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bytes != nullptr) {
            QFile file(dir.filePath(c.name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        view.Messages.clear();
        view.Setup_Steps.clear();
        state.SC_Setup_File = QString::fromLatin1(c.name);
        controller.Load_Setup();
        ASSERT_EQ(view.Messages.size(), 1);
        EXPECT_EQ(view.Messages.front(),
                  "The setup file could not be read:\r\n" + dir.filePath(c.name));
        EXPECT_TRUE(view.Setup_Steps.empty());
        EXPECT_EQ(view.Entries().Text(SC_Field::VM, true), "500000");
        EXPECT_FALSE(state.Setup_Changed);
    }

    // A file cut short within its setup loads what it holds.
    {
        QFile file(dir.filePath("cut.osc"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Setup]\r\nVM=600000\r\nACC");
    }
    view.Messages.clear();
    state.SC_Setup_File = QStringLiteral("cut.osc");
    controller.Load_Setup();
    EXPECT_TRUE(view.Messages.isEmpty());
    EXPECT_EQ(view.Entries().Text(SC_Field::VM, true), "600000");
    EXPECT_TRUE(state.Setup_Changed);
}

TEST_F(ScControllerTest, NoDeviceOpensLost) {
    EXPECT_EQ(Open(), SC_Comm_Status::Lost);
    EXPECT_EQ(view.Status, SC_Comm_Status::Lost);
}

// One spoiled type letter or version byte in one of the first transactions
// of an opening or a Recall: the layout is never taken from it, nothing
// garbled is shown as the device's, and the Set after it is either refused
// or writes exactly what was typed, in the device's own layout.
TEST_F(ScControllerTest, OneSpoiledIdentityByteIsNeverBelieved) {
    struct Spoil {
        const char* What;
        int Pos;
        int Value;
    };
    const Spoil spoils[] = {
        {"a Motor Interface's letter", 1, 'M'},
        {"another Speed Control letter", 1, 'S'},
        {"version 2.0", 2, 0x20},
        {"version 3.0", 2, 0x30},
        {"minor version", 3, 0x25},
    };
    for (const bool recall : {false, true}) {
        for (int t = 0; t < 4; ++t) {
            for (const Spoil& spoil : spoils) {
                SCOPED_TRACE(std::string(recall ? "Recall" : "opening") + ", transaction " +
                             std::to_string(t + 1) + ": " + spoil.What);
                state = SharedState{};
                state.Port_Index = 1;
                state.LPT_Base = 0x378;
                state.Device_Letter = QStringLiteral("U");
                image = SC_Image{};
                held = SC_Held{};
                view.Layout = {};
                view.Messages.clear();
                SpeedControlModel& model = Attach('U', "3.1.05");
                model.Settings().VM = 500000;
                std::deque<std::map<int, int>> spoiled(static_cast<std::size_t>(t));
                spoiled.push_back({{spoil.Pos, spoil.Value}});
                if (recall) {
                    ASSERT_EQ(Open(), SC_Comm_Status::Connected);
                    line->Next = spoiled;
                    view.Status.reset();
                    controller.Recall();
                } else {
                    line->Next = spoiled;
                    Open();
                }
                const SpeedControlSettings before = model.Settings();
                if (view.Status == SC_Comm_Status::Connected ||
                    view.Status == SC_Comm_Status::Type_Changed) {
                    EXPECT_EQ(view.Layout.Letter, 'U');
                    EXPECT_TRUE(view.Layout.V3);
                    EXPECT_EQ(state.Firmware_Version_Text, "3.1.05");
                    EXPECT_EQ(image.VM, 500000);
                    EXPECT_EQ(image.HCDT, 500);
                    EXPECT_EQ(image.StepW, 5);
                    EXPECT_EQ(view.Entries().Text(SC_Field::HCDT, true), "500");
                    EXPECT_EQ(view.Fault, 0);
                }
                line->Next.clear();
                device->Clear_Transactions();
                view.Type(SC_Field::VM, "600000");
                controller.Set();
                SpeedControlSettings want = before;
                if (!Requests(0x80).empty()) {
                    want.VM = 600000;
                    for (const QByteArray& write : Requests(0x80)) {
                        EXPECT_EQ(write, Requests(0x80).front());
                    }
                    EXPECT_EQ(model.Transactions().front().Verdict, Transaction::Checksum::Good);
                }
                EXPECT_EQ(model.Settings(), want);
            }
        }
    }
}

TEST_F(ScControllerTest, AnswersThatNeverAgreeTakeNothingAndNoWriteIsBuilt) {
    SpeedControlModel& model = Attach('U', "3.1.05");
    model.Settings().VM = 500000;
    ASSERT_EQ(Open(), SC_Comm_Status::Connected);
    // Every reply from now on tells another generation than the one before.
    model.Settings().VM = 400000;
    for (int k = 0; k < 40; ++k) {
        line->Next.push_back({{2, k % 2 == 0 ? 0x21 : 0x31}});
    }
    view.Layout = {};
    controller.Recall();
    EXPECT_EQ(view.Status, SC_Comm_Status::Lost);
    EXPECT_EQ(controller.Last_Read_Outcome(), Read_Outcome::Disagreed);
    EXPECT_EQ(view.Layout.Letter, 0);  // nothing shown
    EXPECT_EQ(image.VM, 500000);       // nothing decoded
    EXPECT_TRUE(controller.V3());

    line->Next.clear();
    device->Clear_Transactions();
    view.Type(SC_Field::VM, "600000");
    controller.Set();
    EXPECT_TRUE(Requests(0x80).empty());
    ASSERT_FALSE(view.Messages.isEmpty());
    EXPECT_TRUE(view.Messages.back().contains("Recall!"));
    EXPECT_EQ(model.Settings().VM, 400000u);

    // A Recall that agrees again makes Set possible.
    controller.Recall();
    EXPECT_EQ(view.Status, SC_Comm_Status::Connected);
    view.Type(SC_Field::VM, "600000");
    controller.Set();
    EXPECT_EQ(model.Settings().VM, 600000u);
}

TEST_F(ScControllerTest, ADeviceThatReallyChangedIsTakenAfterTwoWholeSequences) {
    struct Case {
        char letter;
        const char* version;
        bool v3;
    };
    const Case cases[] = {
        {'S', "3.1.05", true},
        {'U', "2.1.00", false},
        {'s', "2.1.00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter) + " " + c.version);
        Attach('U', "3.1.05");
        ASSERT_EQ(Open(), SC_Comm_Status::Connected);
        Attach(c.letter, c.version).Settings().VM = 300000;

        EXPECT_EQ(controller.Read(true, 0), SC_Comm_Status::Connected);
        // The read as before, then identification, header and full read twice.
        EXPECT_EQ(Requests(0x40).size(), 7u);
        EXPECT_EQ(state.Firmware_Version_Text, c.version);
        EXPECT_EQ(controller.V3(), c.v3);
        EXPECT_EQ(view.Layout.V3, c.v3);
        EXPECT_EQ(view.Layout.Letter, c.letter);
        EXPECT_EQ(held.SC_Type_Code, SC_Type_Code_Of(c.letter));

        device->Clear_Transactions();
        EXPECT_EQ(controller.Read(true, 0), SC_Comm_Status::Connected);
        EXPECT_EQ(Requests(0x40).size(), 1u);
        EXPECT_EQ(image.VM, 300000);
    }
}

TEST_F(ScControllerTest, AnOpeningWhoseReadsAgreeReadsTheHeaderAndTheImageOnly) {
    Attach('U', "3.1.05");
    ASSERT_EQ(Open(), SC_Comm_Status::Connected);
    // The editor opened again on another device, which the scan found.
    Attach('S', "2.1.00");
    state.Device_Letter = QStringLiteral("S");
    EXPECT_EQ(Open(), SC_Comm_Status::Type_Changed);
    EXPECT_EQ(Requests(0x40).size(), 2u);
    EXPECT_FALSE(controller.V3());
}

// Every field the write carries is checked right before it is built,
// whether or not its box reported a change: an empty box is no value.
TEST_F(ScControllerTest, SetChecksEveryWrittenFieldAndSendsNothingInvalid) {
    struct Case {
        const char* What;
        SC_Field Field;
        const char* Text;
        bool Factory_Mode;
    };
    const Case cases[] = {
        {"empty VM box", SC_Field::VM, "", false},
        {"blank HCDT box", SC_Field::HCDT, "  ", false},
        {"HCDT out of range", SC_Field::HCDT, "70000", false},
        {"short user ID", SC_Field::User_ID, "XY", false},
        {"factory ID over the device's", SC_Field::User_ID, "KVL", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        SpeedControlModel& model = Attach('U', "3.1.05");
        model.Settings().User_ID = "ABC";
        ASSERT_EQ(Open(), SC_Comm_Status::Connected);
        state.Factory_Mode = c.Factory_Mode;
        const SpeedControlSettings before = model.Settings();
        view.Messages.clear();
        view.Type(SC_Field::VM, "600000");
        // The box is filled without its check, as a shortcut right after
        // typing would find it.
        SC_Entries entries = view.Entries();
        entries.Text(c.Field, true) = QString::fromLatin1(c.Text);
        view.Show_Entries(entries, SC_Group::All);
        device->Clear_Transactions();
        controller.Set();
        EXPECT_TRUE(Requests(0x80).empty());
        EXPECT_EQ(model.Settings(), before);
        EXPECT_EQ(view.Marks[c.Field], SC_Setting_Of(c.Field).Invalid_Mark);
        EXPECT_FALSE(view.Set_Button.Enabled);
        EXPECT_TRUE(SC_Has(view.Set_Button.Blocking, c.Field));
        ASSERT_EQ(view.Messages.size(), 1);
        EXPECT_TRUE(view.Messages.front().contains(SC_Setting_Of(c.Field).Name));
    }
    // The ID the device holds goes back as it is, even a blank one.
    SpeedControlModel& model = Attach('U', "3.1.05");
    model.Settings().User_ID = "   ";
    ASSERT_EQ(Open(), SC_Comm_Status::Connected);
    view.Type(SC_Field::VM, "600000");
    controller.Set();
    EXPECT_EQ(model.Settings().VM, 600000u);
    EXPECT_EQ(model.Settings().User_ID, "   ");
}

// Each Set keeps what the device held; loading that entry brings it back
// into the controls as changes to check and Set. A history that cannot be
// kept stops the write.
TEST_F(ScControllerTest, SetKeepsTheHeldSettingsAndTheEntryBringsThemBack) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    state.Start_Dir = dir.path();
    SpeedControlModel& model = Attach('U', "3.1.05");
    model.Settings().User_ID = "ABC";
    model.Settings().VM = 500000;
    ASSERT_EQ(Open(), SC_Comm_Status::Connected);
    view.Type(SC_Field::VM, "600000");
    controller.Set();
    ASSERT_EQ(model.Settings().VM, 600000u);

    const std::vector<History_Entry> entries = History_Of(controller.History());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(QFileInfo(entries[0].Path).fileName().startsWith("SpeedControl_ABC_"));
    const std::vector<History_Change> changes = History_Changes(entries[0].Path);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Key, "VM");
    EXPECT_EQ(changes[0].Held, "500000");
    EXPECT_EQ(changes[0].Written, "600000");

    // A Set that changes nothing keeps nothing.
    controller.Set();
    EXPECT_EQ(History_Of(controller.History()).size(), 1u);

    state.SC_Setup_File = entries[0].Path;
    controller.Load_Setup();
    EXPECT_EQ(view.Entries().Text(SC_Field::VM, true), "500000");
    EXPECT_EQ(view.Marks[SC_Field::VM], SC_Mark::Blue);
    EXPECT_TRUE(state.Setup_Changed);
    EXPECT_EQ(model.Settings().VM, 600000u) << "the history writes nothing by itself";

    // A file where the history folder should be: nothing is sent.
    QDir(dir.filePath("history")).removeRecursively();
    QFile blocker(dir.filePath("history"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    device->Clear_Transactions();
    view.Messages.clear();
    controller.Set();
    EXPECT_TRUE(Requests(0x80).empty());
    EXPECT_EQ(model.Settings().VM, 600000u);
    ASSERT_EQ(view.Messages.size(), 1);
    EXPECT_TRUE(view.Messages.front().contains("could not be kept"))
        << view.Messages.front().toStdString();
}

}  // namespace
