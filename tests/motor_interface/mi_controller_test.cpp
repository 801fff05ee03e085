// The Motor Interface editor's commands without widgets: the controller
// against an emulated Motor Interface on a virtual parallel port, with a view
// that keeps what it is told and runs the field checks as the window does.
#include "motor_interface/mi_controller.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <deque>
#include <map>
#include <memory>

#include "altered_replies.h"
#include "core/shared_state.h"
#include "device_requests.h"
#include "fake_clocks.h"
#include "fake_serial_port.h"
#include "motor_interface/mi_plain_view.h"
#include "motor_interface/mi_settings.h"
#include "motor_interface_model.h"
#include "spi/delay_timer.h"
#include "spi/spi_link.h"
#include "spi/virtual_port_io.h"

namespace {

using F = MI_Field;

// The plain view (entries kept, checks run as the controls run them) that
// also keeps what it is told.
class RecordingView : public MiPlainView {
  public:
    explicit RecordingView(const ConnectedDevice& device) : MiPlainView(device) {}

    // Each Show_ override keeps only the last value it was given, so the tests read the view's
    // final state after each controller call.
    void Show_MSEL_List(const MI_MSEL_Items& items) override { MSEL_List = items; }
    void Show_Mark(MI_Field field, Field_Mark mark) override { Marks[field] = mark; }
    void Show_Set_Button(const MI_Set_Button& button) override { Set_Button = button; }
    void Show_View_Menus(const MI_View_Menus& menus) override { Menus = menus; }
    void Show_View(MI_View view) override { View = view; }
    void Show_Delay_Counts(const QString& text) override { Delay_Counts = text; }
    // The base behaviour is kept. Each report of a lost connection is also counted, so tests can
    // check that a failed exchange is reported exactly once.
    void Show_Connection(bool connected) override {
        MiPlainView::Show_Connection(connected);
        if (!connected) {
            ++Lost_Messages;
        }
    }
    // Counts defaults notices. Tests reset this before the step they check, so notices raised by
    // Open are not counted.
    void Defaults_Notice() override { ++Notices; }

    // Typing into a box, clicking an option: the control's change check runs.
    void Type(MI_Field field, const QString& text) {
        MI_Entries entries = Read_Entries();
        entries.Text_Of(field) = text;
        Show_Entries(entries, MI_Fields({field}));
    }
    // Same as Type, but sets an option's selected index instead of a text.
    void Click(MI_Field field, int index) {
        MI_Entries entries = Read_Entries();
        entries.Index_Of(field) = index;
        Show_Entries(entries, MI_Fields({field}));
    }
    MI_Entries Entries() const { return Read_Entries(); }
    // Entries that no change check has seen, as a shortcut pressed right
    // after typing finds them.
    MI_Entries Read_Entries() const override {
        MI_Entries entries = MiPlainView::Read_Entries();
        for (const auto& [field, text] : Unchecked) {
            entries.Text_Of(field) = text;
        }
        return entries;
    }
    std::map<MI_Field, QString> Unchecked;

    std::map<MI_Field, Field_Mark> Marks;
    MI_Set_Button Set_Button;
    MI_View_Menus Menus;
    MI_View View = MI_View::Defaults;
    MI_MSEL_Items MSEL_List;
    QString Delay_Counts;
    int Lost_Messages = 0;
    int Notices = 0;
};

class MiControllerTest : public ::testing::Test {
  protected:
    // The port index and LPT base are set both on the shared state and on the virtual port, so the
    // link reaches the attached device. The defaults notice is off unless a test turns it on. The
    // view is attached to the controller before any test calls it, and the write wait is zero so
    // Set does not pause.
    MiControllerTest() {
        state.Port_Index = 1;
        state.LPT_Base = 0x378;
        state.Show_MI_Defaults_Notice = false;
        port_io.Set_LPT_Address(1, 0x378);
        view.Attach(controller);
        controller.Set_Write_Wait_MSec(0);
    }
    // The slave is detached here because the destructor body runs before the members are
    // destroyed. port_io is declared earlier than line, so it outlives it and must not keep
    // pointing at the destroyed object.
    ~MiControllerTest() override { port_io.Attach_Slave(nullptr); }

    // The old slave is detached before device and line are replaced, so the port never holds the
    // line that the reset destroys. The version text must be valid, because From_Text's result is
    // dereferenced unchecked. All replies pass through line, whose Next queue can alter them.
    MotorInterfaceModel& Attach(char letter, const char* version) {
        DeviceIdentity identity;
        identity.Letter = letter;
        identity.Version = *FirmwareVersion::From_Text(QString::fromLatin1(version));
        port_io.Attach_Slave(nullptr);
        device = std::make_unique<MotorInterfaceModel>(identity);
        line = std::make_unique<AlteredReplies>(*device);
        port_io.Attach_Slave(line.get());
        return *device;
    }
    // Requests the device received whose command byte is the given one, in the order they arrived.
    std::vector<QByteArray> Requests(int command) const { return Requests_Of(*device, command); }

    // Member order matters: link is built from state, port_io, comm, delay and clock, and
    // controller from state, link, records and view, so each must be declared before the member
    // that uses it.
    SharedState state;
    VirtualPortIo port_io;
    ClosedSerialPort comm;
    SteppingClock clock;
    DelayTimer delay{state};
    SpiLink link{state, port_io, comm, delay, clock};
    std::unique_ptr<MotorInterfaceModel> device;
    std::unique_ptr<AlteredReplies> line;
    MI_Records records;
    RecordingView view{state};
    MiController controller{state, link, records, view};
};

TEST_F(MiControllerTest, OpeningReadsTheHeaderThenTheFullImage) {
    MotorInterfaceModel& model = Attach('M', "3.1.05");
    // Going by the checks below, the user block fields are MRC 40, MHC 7, MSEL 128, HCDT 900,
    // CW_CCW 1 and CLKTYP 2.
    model.Settings().User = {40, 7, 128, 0, 900, 1, 2};
    model.Settings().User_ID = "AB1";
    ASSERT_TRUE(controller.Open());
    const auto reads = Requests(0x40);
    // Opening reads twice with command 0x40: a 9-byte request for the header, then a 16-byte
    // request for the full image.
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_EQ(reads[0].size(), 9);
    EXPECT_EQ(reads[1].size(), 16);
    EXPECT_EQ(state.Firmware_Version_Text, "3.1.05");
    EXPECT_EQ(state.MI_Drive_Type, 2);
    EXPECT_TRUE(state.Connected);
    EXPECT_EQ(view.Connected, true);
    EXPECT_EQ(view.Entries().Text_Of(F::MRC), "40");
    EXPECT_EQ(view.Entries().Text_Of(F::HCDT), "900");
    EXPECT_EQ(view.Entries().Text_Of(F::MSEL), "128");
    EXPECT_EQ(view.Entries().Index_Of(F::CW_CCW), 1);
    EXPECT_EQ(view.Entries().Index_Of(F::CLKTYP), 2);
    EXPECT_EQ(view.Entries().Text_Of(F::User_ID), "AB1");
    EXPECT_EQ(records.Image.MRC, 40);
    // The frame caption is built from the version text and the user ID read from the device.
    EXPECT_EQ(view.Shown.Captions.Frame, "Motor Interface (v3.1.05 AB1) Settings:");
    EXPECT_EQ(view.Shown.Captions.Defaults_Button, "Factory");
    EXPECT_EQ(view.Shown.Fault_Code, 0);
    EXPECT_EQ(view.Shown.Frames.Height, 3120);
    EXPECT_EQ(view.View, MI_View::User);
    // Right after an opening, no field may be marked as changed or invalid.
    for (const auto& [field, mark] : view.Marks) {
        EXPECT_EQ(mark, Field_Mark::Black) << MI_Setting_Of(field).Name;
    }
    EXPECT_TRUE(controller.Masks().Changed_Mask.none());
    EXPECT_EQ(view.Set_Button, (MI_Set_Button{true, false, {}}));
}

TEST_F(MiControllerTest, NoAnswerShowsDisconnectedAndKeepsTheControls) {
    // No slave is attached, so nothing answers. Open fails, the loss is reported once, and the
    // entries stay empty.
    ASSERT_FALSE(controller.Open());
    EXPECT_EQ(view.Connected, false);
    EXPECT_EQ(view.Lost_Messages, 1);
    EXPECT_FALSE(state.Connected);
    EXPECT_TRUE(view.Entries().Text_Of(F::MRC).isEmpty());
}

TEST_F(MiControllerTest, SetWritesTheTypedValuesAndReadsThemBack) {
    // The same Set flow runs on each of the four drive letters.
    for (const char letter : {'M', 'L', 'H', 'h'}) {
        MotorInterfaceModel& model = Attach(letter, "3.0.00");
        ASSERT_TRUE(controller.Open()) << letter;
        view.Type(F::MRC, "61");
        EXPECT_EQ(view.Marks[F::MRC], Field_Mark::Blue) << letter;
        view.Type(F::HCDT, "1234");
        // HCDT gets a different changed-field mark from MRC.
        EXPECT_EQ(view.Marks[F::HCDT], Field_Mark::Dark_Blue) << letter;
        EXPECT_TRUE(view.Set_Button.Bold) << letter;
        controller.Set();
        EXPECT_EQ(Requests(0x80).size(), 1u) << letter;
        EXPECT_EQ(model.Settings().User.MRC, 61u) << letter;
        EXPECT_EQ(model.Settings().User.HCDT, 1234u) << letter;
        EXPECT_EQ(records.Image.MRC, 61) << letter;
        EXPECT_EQ(view.Marks[F::MRC], Field_Mark::Black) << letter;
        // After the write the controller reads the device again (command 0x40), so what is shown
        // is the device's stored values.
        EXPECT_EQ(static_cast<std::uint8_t>(model.Last_Transaction()->Request[0]), 0x40)
            << "Recall! after Set";
        EXPECT_EQ(view.Connected, true) << letter << " drives are written too";
        EXPECT_EQ(view.Set_Button, (MI_Set_Button{true, false, {}})) << letter;
    }
}

TEST_F(MiControllerTest, SetWithoutAnAnswerChangesNothing) {
    Attach('L', "3.0.00");
    ASSERT_TRUE(controller.Open());
    view.Type(F::MRC, "61");
    const MI_Image before = records.Image;
    // Detaching the slave and zeroing the LPT address on both the port and the state leaves the
    // write unanswered.
    port_io.Attach_Slave(nullptr);
    port_io.Set_LPT_Address(1, 0);
    state.LPT_Base = 0;
    controller.Set();
    // An unanswered write must leave the cached image as it was.
    EXPECT_EQ(records.Image, before);
    EXPECT_EQ(view.Connected, false);
    EXPECT_EQ(view.Lost_Messages, 1);
}

TEST_F(MiControllerTest, InvalidEntryBlocksSetUntilCorrected) {
    Attach('M', "3.0.00");
    ASSERT_TRUE(controller.Open());
    // 101 is above MRC's range and 100 is inside it, so the upper bound is 100.
    view.Type(F::MRC, "101");
    EXPECT_EQ(view.Marks[F::MRC], Field_Mark::Red);
    EXPECT_FALSE(view.Set_Button.Enabled);
    // A two-character user ID is refused, and its mark differs from the red one MRC gets.
    view.Type(F::User_ID, "AB");
    EXPECT_FALSE(controller.User_ID_Left());
    EXPECT_EQ(view.Marks[F::User_ID], Field_Mark::Dark_Red);
    view.Type(F::MRC, "100");
    // Set is enabled only when no field is invalid, not when the last corrected field is fixed.
    EXPECT_FALSE(view.Set_Button.Enabled) << "the user ID is still short";
    view.Type(F::User_ID, "AB2");
    EXPECT_EQ(view.Set_Button, (MI_Set_Button{true, true, {}}));
}

TEST_F(MiControllerTest, NewDefaultsNoticeRule) {
    struct Case {
        const char* version;
        const char* user_id;
        bool notice;
    };
    // The notice comes with a 3.0.00 drive and an ordinary user ID. It does not come with " kVl "
    // (the factory ID in another case and with spaces) or with a 2.5.00 drive.
    const Case cases[] = {
        {"3.0.00", "AB1", true}, {"3.0.00", " kVl ", false}, {"2.5.00", "AB1", false}};
    for (const Case& c : cases) {
        Attach('M', c.version);
        state.Show_MI_Defaults_Notice = true;
        ASSERT_TRUE(controller.Open());
        view.Notices = 0;
        view.Type(F::User_ID, c.user_id);
        controller.Set();
        EXPECT_EQ(view.Notices, c.notice ? 1 : 0) << c.version << c.user_id;
    }
}

TEST_F(MiControllerTest, DefaultParametersViewReadsAndWritesTheDefaultBlock) {
    // Factory mode is what offers the Defaults view in the menus checked below.
    state.Factory_Mode = true;
    MotorInterfaceModel& model = Attach('M', "2.5.00");
    model.Settings().Defaults = {33, 4, 64, 0, 500, 1, 0};
    state.Show_MI_Defaults_Notice = true;
    ASSERT_TRUE(controller.Open());
    EXPECT_TRUE(view.Menus.Defaults);
    controller.Select_View(MI_View::Defaults);
    EXPECT_EQ(view.Entries().Text_Of(F::MRC), "33");
    EXPECT_EQ(view.Shown.Captions.Frame.left(9), "Default (");
    view.Type(F::MRC, "34");
    controller.Set();
    // In this view Set writes the default block with command 0x90, not the user block with 0x80.
    EXPECT_EQ(Requests(0x90).size(), 1u);
    EXPECT_EQ(view.Notices, 0);
    EXPECT_EQ(model.Settings().Defaults.MRC, 34u);
}

TEST_F(MiControllerTest, PwmViewReadsAndWritesTheRegisters) {
    state.Show_PWM_View = true;
    MotorInterfaceModel& model = Attach('L', "3.0.00");
    model.Settings().PWMMSK = 0x12;
    ASSERT_TRUE(controller.Open());
    ASSERT_TRUE(view.Menus.Motor);
    controller.Select_View(MI_View::Motor);
    EXPECT_TRUE(view.Shown.Frames.PWM);
    // Register values are shown and typed as hex without a prefix: 0x12 shows as "12" and "7f" is
    // written as 0x7F.
    EXPECT_EQ(view.Entries().Text_Of(F::PWMMSK), "12");
    view.Type(F::PWMCTL, "7f");
    controller.Set();
    // The PWM registers are written with command 0xA0.
    EXPECT_EQ(Requests(0xA0).size(), 1u);
    EXPECT_EQ(model.Settings().PWMCTL, 0x7Fu);
}

TEST_F(MiControllerTest, UnusualMicrostepsShowAsTheyAreAndBlockSet) {
    MotorInterfaceModel& model = Attach('M', "2.5.00");
    model.Settings().User.MSEL = 7;
    ASSERT_TRUE(controller.Open());
    // A microstep value missing from the list is added to it as "7 (unusual)" and selected, so the
    // device's value is shown as it is, yet it blocks Set.
    EXPECT_EQ(view.MSEL_List.Items.at(view.MSEL_List.Selected), "7 (unusual)");
    EXPECT_EQ(view.Marks[F::MSEL], Field_Mark::Red);
    EXPECT_FALSE(view.Set_Button.Enabled);
}

TEST_F(MiControllerTest, SimulatedDriveShowsTheFactoryUserId) {
    // With a simulated drive and no slave attached, Open succeeds without the port. The user ID is
    // "KVL", and Set updates the records and the view.
    state.Sim_Device = "M";
    state.Firmware_Version = 2.5f;
    state.Firmware_Version_Text = "2.5";
    ASSERT_TRUE(controller.Open());
    EXPECT_EQ(records.Image.User_ID, "KVL");
    EXPECT_EQ(view.Shown.Captions.Frame, "Motor Interface (v2.5 KVL) Settings:");
    view.Type(F::MRC, "50");
    controller.Set();
    EXPECT_EQ(records.Image.MRC, 50);
    EXPECT_EQ(view.Entries().Text_Of(F::MRC), "50");
}

TEST_F(MiControllerTest, SetupFileLoadMarksChangesAndSaveKeepsWhatIsShown) {
    QTemporaryDir dir;
    // Setup file names are taken relative to Start_Dir, which here is the temporary directory.
    state.Start_Dir = dir.path();
    Attach('M', "3.0.00");
    ASSERT_TRUE(controller.Open());

    state.MI_Setup_File = "Same.mot";
    ASSERT_TRUE(controller.Save_Setup());
    controller.Load_Setup();
    EXPECT_FALSE(state.Setup_Changed) << "a file equal to the device changes nothing";

    QFile file(dir.filePath("Other.mot"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Lines end with CRLF, in the same form that the saved files are checked for below.
    file.write("[Setup]\r\nMRC=77\r\nMSEL=7\r\nCW_CCW=0\r\n");
    file.close();
    state.MI_Setup_File = "Other.mot";
    controller.Load_Setup();
    EXPECT_TRUE(state.Setup_Changed);
    EXPECT_EQ(view.Entries().Text_Of(F::MRC), "77");
    // 7 is not among the listed microsteps, so the box shows 256.
    EXPECT_EQ(view.Entries().Text_Of(F::MSEL), "256") << "7 is not in the list";
    EXPECT_EQ(view.Marks[F::MRC], Field_Mark::Blue);

    state.MI_Setup_File = "Shown.mot";
    // Saving what is shown clears Setup_Changed, and a value loaded from the file is written back.
    ASSERT_TRUE(controller.Save_Shown_Setup());
    EXPECT_FALSE(state.Setup_Changed);
    QFile shown(dir.filePath("Shown.mot"));
    ASSERT_TRUE(shown.open(QIODevice::ReadOnly));
    EXPECT_TRUE(shown.readAll().contains("MRC=77\r\n"));

    view.Type(F::MHC, "500");
    // An MHC of 500 is invalid, so the save is refused and the message names the field.
    EXPECT_FALSE(controller.Save_Shown_Setup());
    EXPECT_TRUE(view.Messages.last().contains("MHC"));

    // Reading a missing file only reports the failure and leaves the shown entries as they were.
    state.MI_Setup_File = "Missing.mot";
    const QString mrc = view.Entries().Text_Of(F::MRC);
    controller.Load_Setup();
    EXPECT_EQ(view.Entries().Text_Of(F::MRC), mrc) << "a missing file loads nothing";
    EXPECT_TRUE(view.Messages.last().startsWith("The setup file could not be read"));
}

// One spoiled type letter or version byte in one of the first transactions
// of an opening or a Recall: nothing garbled is shown as the device's, and
// the Set (or Defaults and Set) after it is either refused or writes exactly
// what was meant, in the drive's own layout.
TEST_F(MiControllerTest, OneSpoiledIdentityByteIsNeverBelieved) {
    // Each spoil replaces the byte at Pos of one reply: position 1 holds the type letter and
    // position 2 the version byte.
    struct Spoil {
        const char* What;
        int Pos;
        int Value;
    };
    const Spoil spoils[] = {
        {"an L-class letter", 1, 'L'}, {"a Speed Control's letter", 1, 'U'},
        {"version 3.0", 2, 0x30},      {"version 1.2", 2, 0x12},
        {"version 2.5", 2, 0x25},
    };
    // 2 versions × opening or Recall × with or without Defaults × 4 transactions × 5 spoils gives
    // 160 runs on the one fixture.
    for (const char* version : {"2.5.00", "3.0.00"}) {
        for (const bool recall : {false, true}) {
            for (const bool defaults : {false, true}) {
                for (int t = 0; t < 4; ++t) {
                    for (const Spoil& spoil : spoils) {
                        SCOPED_TRACE(std::string(version) + (recall ? " Recall" : " opening") +
                                     (defaults ? ", Defaults" : "") + ", transaction " +
                                     std::to_string(t + 1) + ": " + spoil.What);
                        // The shared state, records and shown view live in the fixture across
                        // runs, so each run rebuilds them to the constructor's settings, and also
                        // sets the device letter.
                        state = SharedState{};
                        state.Port_Index = 1;
                        state.LPT_Base = 0x378;
                        state.Show_MI_Defaults_Notice = false;
                        state.Device_Letter = QStringLiteral("M");
                        records = MI_Records{};
                        view.Shown = {};
                        MotorInterfaceModel& model = Attach('M', version);
                        model.Settings().User = {40, 7, 128, 0, 900, 0, 0};
                        model.Settings().User_ID = "AB1";
                        // t empty maps come before the spoil, so the first t transactions pass
                        // unaltered and the spoil lands on transaction t+1.
                        std::deque<std::map<int, int>> spoiled(static_cast<std::size_t>(t));
                        spoiled.push_back({{spoil.Pos, spoil.Value}});
                        if (recall) {
                            ASSERT_TRUE(controller.Open());
                            line->Next = spoiled;
                            controller.Recall();
                        } else {
                            line->Next = spoiled;
                            controller.Open();
                        }
                        // When the opening or Recall ends connected, everything shown must be the
                        // device's true values. A disconnected result is also allowed, since the
                        // spoil may have been caught.
                        if (view.Connected == true) {
                            EXPECT_EQ(state.Firmware_Version_Text, version);
                            EXPECT_EQ(state.MI_Drive_Type, 2);
                            EXPECT_EQ(view.Entries().Text_Of(F::MRC), "40");
                            EXPECT_EQ(view.Entries().Text_Of(F::MHC), "7");
                            EXPECT_EQ(view.Entries().Index_Of(F::CW_CCW), 0);
                            EXPECT_EQ(records.Image.MRC, 40);
                            EXPECT_EQ(view.Shown.Fault_Code.value_or(0), 0);
                        }
                        // The queue and the device's log are cleared, so the write found below is
                        // the one Set sends, unaltered.
                        line->Next.clear();
                        device->Clear_Transactions();
                        const MotorInterfaceSettings before = model.Settings();
                        if (defaults) {
                            controller.Load_Defaults(false);
                        } else {
                            view.Type(F::MRC, "61");
                        }
                        controller.Set();
                        MotorInterfaceSettings want = before;
                        const std::vector<QByteArray> writes = Requests(0x80);
                        // No write at all is allowed. In that case the comparison below requires
                        // the settings to be unchanged.
                        if (!writes.empty()) {
                            if (defaults) {
                                // The whole user block is taken from the device so that only MRC
                                // 25 and CW_CCW 1 are checked for Defaults. The final comparison
                                // still requires every other block to be unchanged.
                                want.User = model.Settings().User;  // checked below
                                EXPECT_EQ(model.Settings().User.MRC, 25u);
                                EXPECT_EQ(model.Settings().User.CW_CCW, 1u);
                            } else {
                                want.User.MRC = 61;
                            }
                            // The write of the drive's own generation.
                            EXPECT_EQ(writes.front().size(),
                                      std::string(version) == "3.0.00" ? 12 : 9);
                        }
                        EXPECT_EQ(model.Settings(), want);
                    }
                }
            }
        }
    }
}

// Every field the write carries is checked right before it is built, also
// when its box never reported a change: nothing invalid is sent.
TEST_F(MiControllerTest, SetChecksEveryWrittenFieldAndSendsNothingInvalid) {
    struct Case {
        const char* What;
        MI_Field Field;
        const char* Text;
    };
    // "KVL" is refused as a user ID for a device whose own ID is "AB1".
    const Case cases[] = {
        {"empty run current", F::MRC, ""},   {"empty delay time", F::HCDT, ""},
        {"run current 0", F::MRC, "0"},      {"hold current above 100", F::MHC, "101"},
        {"short user ID", F::User_ID, "XY"}, {"factory ID over the device's", F::User_ID, "KVL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        MotorInterfaceModel& model = Attach('M', "3.0.00");
        model.Settings().User_ID = "AB1";
        ASSERT_TRUE(controller.Open());
        const MotorInterfaceSettings before = model.Settings();
        view.Messages.clear();
        // The invalid text reaches only Read_Entries, so Set must find it with its own check.
        view.Unchecked = {{c.Field, QString::fromLatin1(c.Text)}};
        device->Clear_Transactions();
        controller.Set();
        view.Unchecked.clear();
        EXPECT_TRUE(Requests(0x80).empty());
        EXPECT_EQ(model.Settings(), before);
        EXPECT_FALSE(view.Set_Button.Enabled);
        // The blocking set carries a bit for the field, at MI_Index of it.
        EXPECT_TRUE(view.Set_Button.Blocking.test(MI_Index(c.Field)));
        ASSERT_FALSE(view.Messages.isEmpty());
        EXPECT_TRUE(view.Messages.back().contains(MI_Setting_Of(c.Field).Name));
    }
    // An emptied box is invalid as soon as it is emptied.
    Attach('M', "3.0.00");
    ASSERT_TRUE(controller.Open());
    // Typing goes through the change check, so an empty box is marked red and blocks Set at once.
    view.Type(F::MRC, "");
    EXPECT_EQ(view.Marks[F::MRC], Field_Mark::Red);
    EXPECT_FALSE(view.Set_Button.Enabled);
}

// A value of a setup file that the drive cannot show neither blocks Set nor
// is lost when the shown setup is saved.
TEST_F(MiControllerTest, FileValuesTheDriveCannotShowAreKeptAndNeverBlockSet) {
    QTemporaryDir dir;
    state.Start_Dir = dir.path();
    MotorInterfaceModel& model = Attach('M', "2.5.00");
    model.Settings().User.MSEL = 16;
    ASSERT_TRUE(controller.Open());
    QFile file(dir.filePath("H.mot"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // MSEL=100 and HCDT=65535 are values this drive cannot show. MRC, MHC and CW_CCW can be shown.
    file.write("[Setup]\r\nMRC=30\r\nMHC=5\r\nMSEL=100\r\nHCDT=65535\r\nCW_CCW=1\r\n");
    file.close();
    state.MI_Setup_File = "H.mot";
    view.Notes.clear();
    controller.Load_Setup();
    // Both values the drive cannot show are reported together in one note. MSEL keeps the device's
    // 16, and Set stays enabled.
    ASSERT_EQ(view.Notes.size(), 1);
    EXPECT_TRUE(view.Notes.front().contains("MSEL=100"));
    EXPECT_TRUE(view.Notes.front().contains("HCDT=65535"));
    EXPECT_EQ(view.Entries().Text_Of(F::MSEL), "16");
    EXPECT_EQ(view.Entries().Text_Of(F::MRC), "30");
    EXPECT_TRUE(view.Set_Button.Enabled);

    ASSERT_TRUE(controller.Save_Shown_Setup());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    // Values that could not be shown are saved as read from the file, next to the shown ones.
    EXPECT_TRUE(saved.contains("MSEL=100\r\n")) << saved.constData();
    EXPECT_TRUE(saved.contains("HCDT=65535\r\n")) << saved.constData();
    EXPECT_TRUE(saved.contains("MRC=30\r\n")) << saved.constData();
    file.close();

    // A field the user changed since is saved as shown.
    controller.Load_Setup();
    MI_Entries entries = view.Entries();
    entries.Text_Of(F::MSEL) = "32";
    view.Show_Entries(entries, MI_Fields({F::MSEL}));
    ASSERT_TRUE(controller.Save_Shown_Setup());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("MSEL=32\r\n"));

    device->Clear_Transactions();
    controller.Set();
    // The kept value of 100 is not written, so Set sends exactly one write.
    EXPECT_EQ(Requests(0x80).size(), 1u);
}

}  // namespace

namespace {

// With the extra bytes (-d) the full read asks for 23 data bytes; the reply
// fits the buffers and decodes as without them.
TEST_F(MiControllerTest, ExtraBytesFitTheBuffers) {
    // With the extra bytes, the second read request grows from 16 to 24 bytes, while the header
    // request stays 9.
    state.MI_Extra_Bytes = true;
    Attach('L', "3.0.00").Settings().User.MRC = 42;
    ASSERT_TRUE(controller.Open());
    const auto reads = Requests(0x40);
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_EQ(reads[0].size(), 9);
    EXPECT_EQ(reads[1].size(), 24);
    EXPECT_EQ(view.Entries().Text_Of(F::MRC), "42");
    EXPECT_EQ(view.Shown.Fault_Code, 0);
}

}  // namespace
