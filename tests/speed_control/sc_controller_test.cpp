// The Speed Control editor's commands without widgets: the controller against
// an emulated Speed Control on a virtual parallel port, with a view that only
// keeps what it is told.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <deque>

#include "protocol/byte_rows.h"
#include "sc_controller_fixture.h"
#include "settings/write_history.h"

namespace {

// The header read and the full image read both go out as command 0x40, hence two requests; a fault
// of 0 shows a fault code was reported, not merely left unset.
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
    // Right after opening nothing differs from the device, so Set is enabled but not bold.
    EXPECT_TRUE(controller.Masks().Changed_Mask.none());
    EXPECT_TRUE(view.Set_Button.Enabled);
    EXPECT_FALSE(view.Set_Button.Bold);
}

TEST_F(ScControllerTest, SetWritesTheTypedValueAndReadsItBack) {
    SpeedControlModel& model = Attach('U', "3.1.05");
    ASSERT_EQ(Open(), SC_Comm_Status::Connected);
    // 600000 differs from the held VM, so the entry is marked Blue as a pending change and Set
    // turns bold.
    view.Type(SC_Field::VM, "600000");
    EXPECT_EQ(view.Marks[SC_Field::VM], SC_Mark::Blue);
    EXPECT_TRUE(view.Set_Button.Bold);

    controller.Set();
    const std::vector<QByteArray> writes = Requests(0x80);
    ASSERT_EQ(writes.size(), 1u);
    // The device's last transaction equals the last 0x40 read, so the write was followed by a
    // read-back; the Black mark and empty mask show the image now matches what was typed.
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
    // 70000 fails the HCDT rule and blocks Set; 600 passes and, since it differs from what the
    // device holds, shows Blue.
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
    // Cleared after opening so the counts below cover only the view changes.
    device->Clear_Transactions();
    EXPECT_TRUE(controller.View_Needs_Read(4));
    controller.Select_View(4);
    // View 4 takes one block read with command 0x60 and switches to the PWM block layout; the
    // value 0x3C shows as the hex digits "3C".
    EXPECT_EQ(Requests(0x60).size(), 1u);
    EXPECT_EQ(view.Layout.Layout, SC_Layout_Id::V3_PWM);
    EXPECT_EQ(view.Entries().Text(SC_Field::PWMPER, true), "3C");
    EXPECT_EQ(view.View, 4);
    // Once read, view 4 needs no further read, while view 2, which shows the image, still does;
    // selecting it takes one 0x40 read and leaves PWM block mode.
    EXPECT_FALSE(controller.View_Needs_Read(4));
    EXPECT_TRUE(controller.View_Needs_Read(2));
    controller.Select_View(2);
    EXPECT_EQ(Requests(0x40).size(), 1u);
    EXPECT_FALSE(controller.Blocks().PWM_Block);
}

TEST_F(ScControllerTest, ADeviceThatVanishedIsReportedLost) {
    Attach('U', "3.1.05");
    ASSERT_EQ(Open(), SC_Comm_Status::Connected);
    // With the model detached the port has no slave, as if the device had been unplugged.
    port_io.Attach_Slave(nullptr);
    controller.Recall();
    EXPECT_EQ(view.Status, SC_Comm_Status::Lost);
    // A change is typed so that Set has a write to attempt against the missing device.
    view.Type(SC_Field::VM, "600000");
    controller.Set();
    EXPECT_EQ(view.Status, SC_Comm_Status::Lost);
    EXPECT_EQ(image.VM, 768000);  // nothing written is taken as held
}

TEST_F(ScControllerTest, AWindowClosedDuringRecallIsToldNothing) {
    Attach('U', "3.1.05");
    ASSERT_EQ(Open(), SC_Comm_Status::Connected);
    // With and without a device on the port, a Recall that finds the window closing reports no
    // status; Status is reset first so only a new report could fill it.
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
    // Relative setup names resolve under Start_Dir, here a temporary folder that is removed with
    // the test.
    state.Start_Dir = dir.path();
    Attach('U', "3.1.05").Settings().VM = 500000;
    ASSERT_EQ(Open(), SC_Comm_Status::Connected);
    state.SC_Setup_File = QStringLiteral("bench.osc");
    // Saving writes the held image and clears Setup_Changed.
    ASSERT_TRUE(controller.Save_Setup());
    EXPECT_FALSE(state.Setup_Changed);

    // The device now holds 600000 and the Recall brings that into the controls, so loading the
    // file shows its 500000 as a change marked Blue.
    device->Settings().VM = 600000;
    controller.Recall();
    controller.Load_Setup();
    EXPECT_EQ(view.Entries().Text(SC_Field::VM, true), "500000");
    EXPECT_EQ(view.Marks[SC_Field::VM], SC_Mark::Blue);
    EXPECT_TRUE(state.Setup_Changed);

    // A file that cannot be written is reported with the system's reason,
    // and the flag stays.
    state.SC_Setup_File = dir.filePath(QStringLiteral("missing/bench.osc"));
    // The folder "missing" does not exist, so opening the file fails with ENOENT, whose system
    // text ends the only message.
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
    // Each case starts with messages and steps cleared, and afterwards the entries must still show
    // the device's 500000.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With no bytes nothing is written, so the load meets a missing file.
        if (c.bytes != nullptr) {
            // The QFile closes at the end of this block, so the bytes are on disk before
            // Load_Setup reads them.
            QFile file(dir.filePath(c.name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        view.Messages.clear();
        view.Setup_Steps.clear();
        state.SC_Setup_File = QString::fromLatin1(c.name);
        controller.Load_Setup();
        ASSERT_EQ(view.Messages.size(), 1);
        // The message names the full path under Start_Dir, even though the setup name given is
        // relative.
        EXPECT_EQ(view.Messages.front(),
                  "The setup file could not be read:\r\n" + dir.filePath(c.name));
        EXPECT_TRUE(view.Setup_Steps.empty());
        EXPECT_EQ(view.Entries().Text(SC_Field::VM, true), "500000");
        // Stays false because no load in this loop was taken.
        EXPECT_FALSE(state.Setup_Changed);
    }

    // A file cut short within its setup loads what it holds.
    {
        // Closed at the closing brace; the last line has neither a value nor a line end.
        QFile file(dir.filePath("cut.osc"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Setup]\r\nVM=600000\r\nACC");
    }
    view.Messages.clear();
    state.SC_Setup_File = QStringLiteral("cut.osc");
    controller.Load_Setup();
    EXPECT_TRUE(view.Messages.isEmpty());
    // The complete VM line is loaded as a change, and no message is shown.
    EXPECT_EQ(view.Entries().Text(SC_Field::VM, true), "600000");
    EXPECT_TRUE(state.Setup_Changed);
}

TEST_F(ScControllerTest, NoDeviceOpensLost) {
    // No Attach ran, so the port has no slave; Requests must not be called here because device is
    // null.
    EXPECT_EQ(Open(), SC_Comm_Status::Lost);
    EXPECT_EQ(view.Status, SC_Comm_Status::Lost);
}

// One spoiled type letter or version byte in one of the first transactions
// of an opening or a Recall: the layout is never taken from it, nothing
// garbled is shown as the device's, and the Set after it is either refused
// or writes exactly what was typed, in the device's own layout.
TEST_F(ScControllerTest, OneSpoiledIdentityByteIsNeverBelieved) {
    // Pos is the reply byte to replace and Value what replaces it; What only names the case in the
    // trace.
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
        // t places the spoil in transaction t+1: t empty maps come first and leave those replies
        // untouched.
        for (int t = 0; t < 4; ++t) {
            for (const Spoil& spoil : spoils) {
                SCOPED_TRACE(std::string(recall ? "Recall" : "opening") + ", transaction " +
                             std::to_string(t + 1) + ": " + spoil.What);
                // The fixture persists across iterations, so state, image, held, layout and
                // messages are reset here, and Device_Letter is set to U as a scan would leave it.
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
                    // In the Recall case the opening runs clean and only the Recall meets the
                    // spoiled reply; in the other case the opening itself does.
                    line->Next = spoiled;
                    view.Status.reset();
                    controller.Recall();
                } else {
                    line->Next = spoiled;
                    Open();
                }
                // Taken after the opening or Recall, so it is the baseline the Set is compared
                // against.
                const SpeedControlSettings before = model.Settings();
                // A read may end without a connection; only when it claims one must everything
                // shown match the real U 3.1.05 device and its values.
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
                // If a write went out, every write must carry the same bytes and the first must
                // have a good checksum, and the device then differs only in VM; with no write it
                // must hold exactly what it held.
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
    // Byte 2 alternates between two values over forty replies, so no two consecutive replies tell
    // the same generation.
    for (int k = 0; k < 40; ++k) {
        line->Next.push_back({{2, k % 2 == 0 ? 0x21 : 0x31}});
    }
    // Cleared so that a Letter of 0 afterwards proves nothing was shown.
    view.Layout = {};
    controller.Recall();
    EXPECT_EQ(view.Status, SC_Comm_Status::Lost);
    EXPECT_EQ(controller.Last_Read_Outcome(), Read_Outcome::Disagreed);
    EXPECT_EQ(view.Layout.Letter, 0);  // nothing shown
    EXPECT_EQ(image.VM, 500000);       // nothing decoded
    // The version 3 layout taken at opening is kept.
    EXPECT_TRUE(controller.V3());

    line->Next.clear();
    device->Clear_Transactions();
    view.Type(SC_Field::VM, "600000");
    controller.Set();
    // With no reads agreeing, Set builds no write and asks for a Recall instead.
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
    // A changed letter in version 3, a drop to 2.1 with the same letter, and both together.
    const Case cases[] = {
        {'S', "3.1.05", true},
        {'U', "2.1.00", false},
        {'s', "2.1.00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter) + " " + c.version);
        Attach('U', "3.1.05");
        ASSERT_EQ(Open(), SC_Comm_Status::Connected);
        // The new device replaces the old one behind the port without a new opening, and holds VM
        // 300000.
        Attach(c.letter, c.version).Settings().VM = 300000;

        // The status stays Connected, and version, layout, V3 flag and held type code all follow
        // the new device.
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
        // Once the new device is taken, a read is back to a single 0x40 request and decodes its
        // VM.
        EXPECT_EQ(Requests(0x40).size(), 1u);
        EXPECT_EQ(image.VM, 300000);
    }
}

TEST_F(ScControllerTest, AnOpeningWhoseReadsAgreeReadsTheHeaderAndTheImageOnly) {
    Attach('U', "3.1.05");
    ASSERT_EQ(Open(), SC_Comm_Status::Connected);
    // The editor opened again on another device, which the scan found.
    Attach('S', "2.1.00");
    // The controller still holds U from the first opening, so with S reported by the scan it
    // returns Type_Changed after only the header and image reads.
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
    // Every case leaves Factory_Mode false. A VM change is typed first so Set has a real write to
    // build, and the one bad field must stop it.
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
        // The device holds a valid ID, so the User_ID cases start from a good value.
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
        // Set itself marks the field with its setting's invalid mark, disables Set with the field
        // among the blockers, and names the field in its only message.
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

    // One history entry for the one Set, with a file name that carries the device's user ID ABC.
    const std::vector<History_Entry> entries = History_Of(controller.History());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(QFileInfo(entries[0].Path).fileName().startsWith("SpeedControl_ABC_"));
    // The entry records only the changed key, with the held value and the written value.
    const std::vector<History_Change> changes = History_Changes(entries[0].Path);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Key, "VM");
    EXPECT_EQ(changes[0].Held, "500000");
    EXPECT_EQ(changes[0].Written, "600000");

    // A Set that changes nothing keeps nothing.
    controller.Set();
    EXPECT_EQ(History_Of(controller.History()).size(), 1u);

    // The history file loads as a setup and brings back the held 500000 as a change to check and
    // Set.
    state.SC_Setup_File = entries[0].Path;
    controller.Load_Setup();
    EXPECT_EQ(view.Entries().Text(SC_Field::VM, true), "500000");
    EXPECT_EQ(view.Marks[SC_Field::VM], SC_Mark::Blue);
    EXPECT_TRUE(state.Setup_Changed);
    EXPECT_EQ(model.Settings().VM, 600000u) << "the history writes nothing by itself";

    // A file where the history folder should be: nothing is sent.
    QDir(dir.filePath("history")).removeRecursively();
    // A plain file named history stands where the folder would be created, so no entry can be
    // written.
    QFile blocker(dir.filePath("history"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    device->Clear_Transactions();
    view.Messages.clear();
    // The controls still carry 500000 against the device's 600000, so this Set has a change to
    // write, and only the history failure stops it.
    controller.Set();
    EXPECT_TRUE(Requests(0x80).empty());
    EXPECT_EQ(model.Settings().VM, 600000u);
    ASSERT_EQ(view.Messages.size(), 1);
    EXPECT_TRUE(view.Messages.front().contains("could not be kept"))
        << view.Messages.front().toStdString();
}

}  // namespace
