// The port menus, the non-standard address dialog and reconnect, driven
// offscreen on port doubles.
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "spi/port_lock.h"
#include "spi/spi_link.h"
#include "window_fixture.h"
#include "windows/connection/frm_non_standard_lpt.h"

namespace {

// Runs act on the next modal dialog that opens (bounded: gives up after 5 s).
void On_Next_Modal(std::function<void(QWidget*)> act) {
    // The timer lives on the heap and deletes itself after its last tick, because this function
    // returns before the modal opens. It must be armed before the action whose modal blocks in its
    // own event loop.
    auto* poll = new QTimer;
    poll->setInterval(5);
    // The elapsed timer is shared, so every copy of the lambda sees the same start time.
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(poll, &QTimer::timeout, [poll, act, started] {
        QWidget* modal = QApplication::activeModalWidget();
        // Polls every 5 ms. After 5000 ms with no modal, the timer stops without calling act, so
        // no timer keeps running when a dialog never opens.
        if (modal == nullptr && started->elapsed() < 5000) {
            return;
        }
        poll->stop();
        poll->deleteLater();
        if (modal != nullptr) {
            act(modal);
        }
    });
    poll->start();
}

class PortMenuTest : public MainWindowTest {
  protected:
    // A start-up that finds nothing, then a device on the lines.
    void Start_Without_Device() {
        // Form_Load runs with no slave attached. The slave answering 'M' is attached afterwards
        // and the log is cleared, so only traffic from a later menu command is counted. The ASSERT
        // returns from this helper only.
        Window().Form_Load();
        ASSERT_FALSE(state.Connected);
        port_io.Attach_Slave(&slave);
        port_io.Clear_Accesses();
    }
    // Letter 'M' is expected to be reported as "Motor Interface".
    LetterSlave slave{'M'};
};

TEST_F(PortMenuTest, LptEntrySelectsThePortIdlesItAndProbesOnce) {
    port_io.Set_LPT_Address(2, 0x278);
    Start_Without_Device();
    // mPort_1 stands for LPT2: the expected Port_Index is 2 and the base 0x278.
    Action("mPort_1")->trigger();

    EXPECT_EQ(state.Port_Index, 2);
    EXPECT_EQ(state.LPT_Base, 0x278);
    const auto& accesses = port_io.Accesses();
    ASSERT_FALSE(accesses.empty());
    // The first access must be the write of 4 to the new base, before any status read.
    EXPECT_EQ(accesses.front(), (VirtualPortIo::Access{true, 0x278, 4}));
    // One transaction: 11 bytes of 8 status reads each.
    const auto reads =
        std::count_if(accesses.begin(), accesses.end(), [](const auto& a) { return !a.write; });
    // 88 reads are 11 bytes of 8 reads each, one read per bit.
    EXPECT_EQ(reads, 88);
    EXPECT_EQ(Checked_Entries(), QStringList{"mPort_1"});
    EXPECT_EQ(state.Last_Connected, "Motor Interface");
    EXPECT_FALSE(Window().isVisible());
    // The failed start's red "Disconnected" is gone once a device answered.
    EXPECT_EQ(Label(0), "Establishing Connection:");
    // With alpha masked off, the label colour must be black again.
    EXPECT_EQ(Label_Widget(0)->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF, 0u);
}

TEST_F(PortMenuTest, AbsentLptOrSilentDeviceChangesNothingVisible) {
    Start_Without_Device();
    // The slave is detached so LPT1 at 0x378 is present but silent. mPort_2 names an LPT that has
    // no address set.
    port_io.Attach_Slave(nullptr);
    port_io.Set_LPT_Address(1, 0x378);
    for (const char* entry : {"mPort_2", "mPort_0", "mReconnect"}) {
        Action(entry)->trigger();
        EXPECT_TRUE(Checked_Entries().isEmpty());
        EXPECT_EQ(Label(0), "Disconnected");
        EXPECT_EQ(Label(1), "Could not establish communications with an SPI Device.");
        EXPECT_TRUE(Window().isVisible());
    }
    // None of the three commands may move Port_Index off the 1 left by the failed start.
    EXPECT_EQ(state.Port_Index, 1);
}

TEST_F(PortMenuTest, CommEntryThatCannotOpenShowsTheErrorAndKeepsTheIndex) {
    // COM9 refuses to open, and its error text is what the message box must show.
    comm.Ports[9] = {"/dev/ttyUSB8", false, "Permission denied"};
    Start_Without_Device();
    QString shown;
    // The watcher is armed before the trigger, because the information box blocks until it is
    // closed.
    On_Next_Modal([&shown](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            shown = box->text();
            EXPECT_EQ(box->icon(), QMessageBox::Information);
        }
        modal->close();
    });
    Action("mComm_8")->trigger();

    EXPECT_EQ(shown, "Permission denied");
    // Port_Index becomes 13 (COM9 plus 4) even though the port never opened; only the checked
    // entry stays empty.
    EXPECT_EQ(state.Port_Index, 13);
    EXPECT_TRUE(Checked_Entries().isEmpty());
}

TEST_F(PortMenuTest, CommEntryProbesTheDeviceOnItsPort) {
    Start_Without_Device();
    // The device is added after start-up, so only the menu command can find it.
    comm.Ports[4] = {"/dev/ttyACM0", true, {}, 'L'};
    Action("mComm_3")->trigger();

    // mComm_3 is COM4, giving Port_Index 8. The port must be set to 19200 baud, no parity, 8 data
    // bits and 1 stop bit, and be closed again after the probe.
    EXPECT_EQ(state.Port_Index, 8);
    EXPECT_EQ(comm.CommPort(), 4);
    EXPECT_EQ(comm.Settings(), "19200,n,8,1");
    EXPECT_EQ(state.Device_Letter, "L");
    EXPECT_EQ(Checked_Entries(), QStringList{"mComm_3"});
    EXPECT_FALSE(comm.PortOpen());
}

// A second lock in this process is refused as another program's would be.
TEST_F(PortMenuTest, CommEntryKeepsOffAPortAnotherProgramHoldsAndHoldsTheOneItConnectsTo) {
    Start_Without_Device();
    comm.Ports[2] = {"/dev/ttyUSB1", true, {}, 'U'};
    // Attempts from start-up are cleared, so the check below covers only the menu command.
    comm.Open_Attempts.clear();
    auto other = std::make_unique<PortLock>("/dev/ttyUSB1", lock_folder.path());
    QString shown;
    On_Next_Modal([&shown](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            shown = box->text();
        }
        modal->close();
    });
    Action("mComm_1")->trigger();
    EXPECT_EQ(shown, "COM2 (/dev/ttyUSB1) is " + Held_Here());
    // The held port is refused before any open or send.
    EXPECT_TRUE(comm.Open_Attempts.empty());
    EXPECT_TRUE(comm.Sent.empty());
    EXPECT_TRUE(Checked_Entries().isEmpty());

    // Once the other program has ended, the port is this window's until it
    // goes to another one.
    other.reset();
    // With the other lock released, the same entry connects and this window now holds the lock, so
    // a fresh lock on the path is refused.
    Action("mComm_1")->trigger();
    EXPECT_EQ(Checked_Entries(), QStringList{"mComm_1"});
    EXPECT_TRUE(PortLock("/dev/ttyUSB1", lock_folder.path()).Refused());
    // Moving to LPT1 gives up the COM2 lock, so a new lock on that path is held.
    Action("mPort_0")->trigger();
    EXPECT_TRUE(PortLock("/dev/ttyUSB1", lock_folder.path()).Held());
}

TEST_F(PortMenuTest, WindowClosedWhileAProbeWaitsOpensNoDeviceWindow) {
    // Both a direct COM entry and reconnect are tried, each from a fresh window.
    for (const char* entry : {"mComm_3", "mReconnect"}) {
        window.reset();
        Start_Without_Device();
        comm.Ports[4] = {"/dev/ttyACM0", true, {}, 'L'};
        // Answers are held back so the probe has to wait. Port_Index 8 and COM4 make reconnect aim
        // at the same port as mComm_3.
        comm.Hold_Answers = true;
        state.Port_Index = 8;
        comm.Set_CommPort(4);
        const QString last_connected = state.Last_Connected;
        bool closed = false;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, &Window(), [this, &poll, &closed] {
            if (!Window().Link().Busy()) {
                return;  // not yet inside the probe's wait
            }
            poll.stop();
            // The window closes first and the answer is released afterwards. This checks that an
            // answer arriving after the close opens no device window.
            Window().close();
            comm.Release_Answers();  // the device answers after all
            closed = true;
        });
        poll.start();
        Action(entry)->trigger();

        EXPECT_TRUE(closed) << entry;
        EXPECT_TRUE(Window().Is_Unloaded()) << entry;
        EXPECT_EQ(Window().Device_Window(), nullptr) << entry;
        EXPECT_TRUE(Checked_Entries().isEmpty()) << entry;
        // Nothing from the late answer may reach the state, the menu or the port.
        EXPECT_EQ(state.Last_Connected, last_connected) << entry;
        EXPECT_FALSE(comm.PortOpen()) << entry;
    }
}

TEST_F(PortMenuTest, CommEntriesNameTheirDevices) {
    // Only COM1 and COM2 get paths; COM3 has none.
    comm.Ports[1] = {"/dev/ttyUSB0"};
    comm.Ports[2] = {"/dev/odd&name"};
    Window();
    // A path follows two spaces, and an '&' in it is doubled so it is shown rather than taken as a
    // mnemonic. An entry without a path keeps its bare name.
    const QString texts[] = {"Comm&1  /dev/ttyUSB0", "Comm&2  /dev/odd&&name", "Comm&3"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Action(QStringLiteral("mComm_%1").arg(i))->text(), texts[i]);
    }
    // Nine mComm_ entries are expected in all.
    EXPECT_EQ(Window().findChildren<QAction*>(QRegularExpression("^mComm_")).size(), 9);
}

TEST_F(PortMenuTest, NonStandardAddressIsTypedInHexAndProbedAsPortZero) {
    Start_Without_Device();
    // A current base of 0x3BC is expected in the box as four upper-case hex digits, 03BC.
    state.LPT_Base = 0x3BC;
    port_io.Add_Base(0xE800);
    QString shown;
    On_Next_Modal([&shown](QWidget* modal) {
        auto* box = modal->findChild<QLineEdit*>("txtPortAddress");
        shown = box->text();
        // The box selects its text on focus, so typing replaces it and the four digits fit the
        // four-character limit.
        QTest::keyClicks(box, "e800");
        QTest::mouseClick(modal->findChild<QPushButton*>("cmdPortAddress"), Qt::LeftButton);
    });
    Action("mNonStandard")->trigger();

    EXPECT_EQ(shown, "03BC");
    EXPECT_EQ(state.LPT_Base, 0xE800);
    // A typed address is probed as Port_Index 0 under mNonStandard. The probe starts with the
    // write of 4 to the new base.
    EXPECT_EQ(state.Port_Index, 0);
    EXPECT_EQ(Checked_Entries(), QStringList{"mNonStandard"});
    EXPECT_EQ(port_io.Accesses().front(), (VirtualPortIo::Access{true, 0xE800, 4}));
}

TEST_F(PortMenuTest, NonStandardAddressWithoutAParallelPortIsRefusedUntouched) {
    Start_Without_Device();
    // Only 0xE800 is added as a base. Both typed addresses must be refused and leave the base,
    // index, access log and menu as they were.
    port_io.Add_Base(0xE800);
    // The PCI configuration registers, and the status register of a port.
    for (const char* typed : {"cf8", "e801"}) {
        state.LPT_Base = 0xE800;
        state.Port_Index = 3;
        port_io.Clear_Accesses();
        QString shown;
        On_Next_Modal([&shown, typed](QWidget* modal) {
            auto* box = modal->findChild<QLineEdit*>("txtPortAddress");
            QTest::keyClicks(box, typed);
            // The second watcher is armed inside the first, before the click that opens the
            // refusal, because that click blocks until the message closes.
            On_Next_Modal([&shown](QWidget* message) {
                if (auto* box = qobject_cast<QMessageBox*>(message)) {
                    shown = box->text();
                    EXPECT_EQ(box->icon(), QMessageBox::Information);
                }
                message->close();
            });
            QTest::mouseClick(modal->findChild<QPushButton*>("cmdPortAddress"), Qt::LeftButton);
        });
        Action("mNonStandard")->trigger();

        // The message must name the address as typed, upper-cased and padded to four digits: cf8
        // becomes 0CF8 and e801 becomes E801.
        const QString address = QString::fromLatin1(typed).toUpper().rightJustified(4, '0');
        EXPECT_TRUE(shown.contains(address)) << shown.toStdString();
        EXPECT_TRUE(shown.contains("RawLPT")) << shown.toStdString();
        EXPECT_EQ(state.LPT_Base, 0xE800) << typed;
        EXPECT_EQ(state.Port_Index, 3) << typed;
        EXPECT_TRUE(port_io.Accesses().empty()) << typed;
        EXPECT_TRUE(Checked_Entries().isEmpty()) << typed;
        EXPECT_TRUE(Window().isVisible()) << typed;
    }
}

class NonStandardDialogTest : public MainWindowTest {};

TEST_F(NonStandardDialogTest, OnlyHexDigitsAreTypedAndUpperCased) {
    state.LPT_Base = 0x378;
    // With a base of 0x378, the box must select 0378 when it gets focus.
    frmNonStandardLPT dialog(state, nullptr);
    dialog.show();
    auto* box = dialog.findChild<QLineEdit*>("txtPortAddress");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->maxLength(), 4);
    EXPECT_EQ(box->toolTip(), "Enter LPT Port Address as a Hexadecimal Number");
    EXPECT_EQ(dialog.windowTitle(), "Non-Standard LPT");

    box->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(box->selectedText(), "0378");

    const struct {
        const char* Before;
        const char* Keys;
        const char* After;
    } cases[] = {
        {"", "e8a0", "E8A0"},
        {"", "G- x", ""},
        {"12", "g", "12"},
        {"", "aBcDeF", "ABCD"},
    };
    // The cases show that rejected keys (G, '-', space, x) are dropped without error, lower case
    // is raised, and input stops at four characters: aBcDeF gives ABCD.
    for (const auto& c : cases) {
        box->setText(c.Before);
        QTest::keyClicks(box, c.Keys);
        EXPECT_EQ(box->text(), c.After) << c.Keys;
    }
    // Backspace is discarded; Delete is not a typed character and empties
    // the box. The keys carry the texts an X11 keyboard gives them.
    const struct {
        Qt::Key Key;
        const char* Text;
        const char* After;
    } edits[] = {
        {Qt::Key_Backspace, "\b", "12"},
        {Qt::Key_Delete, "\x7f", "2"},
        {Qt::Key_Delete, "", ""},
    };
    box->setText("12");
    for (const auto& e : edits) {
        if (e.Key == Qt::Key_Backspace) {
            box->end(false);
        } else {
            box->home(false);
        }
        QKeyEvent press(QEvent::KeyPress, e.Key, Qt::NoModifier, QString::fromLatin1(e.Text));
        QApplication::sendEvent(box, &press);
        // Starting from "12": backspace at the end leaves the text whole, the first Delete at the
        // start removes the 1, and the second Delete, with no text, removes the remaining 2.
        EXPECT_EQ(box->text(), e.After) << e.Key;
    }
}

// Return closes the dialog and stores the box as hex. An empty box keeps 0x3BC, while 0 and FFFF
// check that both ends of the 16-bit range are stored.
TEST_F(NonStandardDialogTest, ClosingStoresTheAddressAndAnEmptyBoxKeepsThePrevious) {
    const struct {
        const char* Text;
        std::uint16_t Address;
    } cases[] = {{"E800", 0xE800}, {"", 0x3BC}, {"0", 0}, {"FFFF", 0xFFFF}};
    for (const auto& c : cases) {
        state.LPT_Base = 0x3BC;
        frmNonStandardLPT dialog(state, nullptr);
        dialog.show();
        dialog.findChild<QLineEdit*>("txtPortAddress")->setText(c.Text);
        QTest::keyClick(dialog.findChild<QLineEdit*>("txtPortAddress"), Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible()) << c.Text;
        EXPECT_EQ(state.LPT_Base, c.Address) << c.Text;
    }
}

}  // namespace
