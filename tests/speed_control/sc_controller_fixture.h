/*
 * Test harness for ScController: a fixture wires the controller to an emulated Speed Control
 * reached through a virtual parallel port, and RecordingView stores every view call in public
 * fields that tests read back. Tests call Attach to put a SpeedControlModel behind an
 * AlteredReplies line on the port, then call Open to start the controller and run its opening
 * reads. When a value is typed or a setup step is applied, RecordingView runs the field rules
 * itself and reports the result to the controller through Track_Field, so validity goes through
 * the same round trip as in the window. The controller, link and view share the fixture's
 * SharedState, SC_Image and SC_Held, which tests inspect or reset directly.
 */
#pragma once

// The Speed Control controller against an emulated Speed Control on a
// virtual parallel port, with a view that only keeps what it is told.
#include <gtest/gtest.h>

#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "altered_replies.h"
#include "core/shared_state.h"
#include "device_requests.h"
#include "fake_clocks.h"
#include "fake_serial_port.h"
#include "speed_control/sc_controller.h"
#include "speed_control/sc_field_rules.h"
#include "speed_control/sc_settings.h"
#include "speed_control_model.h"
#include "spi/delay_timer.h"
#include "spi/spi_link.h"
#include "spi/virtual_port_io.h"

// Keeps the entries as controls would and runs the field checks the way the
// window does: every field of the active layout in the named groups.
class RecordingView : public ScView {
  public:
    // Must be set before any field check, because Check_All, Check and Type ask the controller for
    // the active layout and report validity back to it; the fixture sets it in its constructor.
    ScController* Controller = nullptr;
    // Gives the rules their device context and drive type; it is read on every Check, so it must
    // outlive the view.
    const SharedState* State = nullptr;

    SC_Entries Read_Entries() const override { return entries_; }
    // Copies only fields whose group in each layout, old and version 3, shares a bit with groups;
    // entries of other groups keep what they held, and no check runs here, so tests use it to fill
    // a box unchecked.
    void Show_Entries(const SC_Entries& entries, int groups) override {
        for (const SC_Setting& setting : SC_All_Settings()) {
            for (bool v3 : {false, true}) {
                if ((setting.In(v3).Group & groups) != 0) {
                    entries_.At(setting.Field, v3) = entries.At(setting.Field, v3);
                }
            }
        }
    }
    // Unlike Show_Entries, this looks only at the active layout's groups, since Check reports
    // validity for that layout.
    void Check_All(int groups) override {
        for (const SC_Setting& setting : SC_All_Settings()) {
            if ((setting.In(Controller->V3()).Group & groups) != 0) {
                Check(setting.Field);
            }
        }
    }
    // Validity is computed from the stored entries, not from the device, and handed to the
    // controller, which then sets marks and the Set button through the Show_ calls.
    void Check(SC_Field field) {
        const bool v3 = Controller->V3();
        sc_rules::Context context;
        context.Device = State;
        context.Drive_Type = State->SC_Drive_Type;
        Controller->Track_Field(field, sc_rules::Field_Valid(field, v3, entries_, context));
    }
    void Show_Mark(SC_Field field, SC_Mark mark) override { Marks[field] = mark; }
    // Each field in the set goes back to Black; a field never marked before also gets a Black
    // entry in Marks.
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
    // Only the code is kept; an empty optional means no fault was ever reported.
    void Show_Fault(int code, const QString&, const QString&) override { Fault = code; }
    void Show_Diagnostics(const QString&) override {}
    void Show_Comm_Status(SC_Comm_Status status) override { Status = status; }
    void Show_View(int view) override { View = view; }
    void Show_Busy(bool) override {}
    // Never cancels, so a load always runs to its end.
    bool Cancel_Loading() override { return false; }
    // Text steps are also typed, so every value a loaded setup brings in passes the same check as
    // a value typed by hand.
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
        // Only the active layout's text changes; the other layout's entry keeps its value.
        entries_.Text(field, Controller->V3()) = text;
        Check(field);
    }
    const SC_Entries& Entries() const { return entries_; }

    std::map<SC_Field, SC_Mark> Marks;
    SC_Set_Button Set_Button;
    bool Block_Menus = false;
    SC_Shown_Layout Layout;
    std::optional<int> Fault;
    // Being optional lets a test tell "told nothing" apart from any status; tests reset Status
    // before a call to see whether that call reported one.
    std::optional<SC_Comm_Status> Status;
    int View = 0;
    int Direction_Notices = 0;
    std::vector<SC_Setup_Step> Setup_Steps;
    QStringList Messages;
    bool Is_Closing = false;

  private:
    SC_Entries entries_;
};

// Members are declared in dependency order: the link is built from state, port, serial port, delay
// and clock, and the controller from state, link, image, held and view, so each is constructed
// after what it refers to.
class ScControllerTest : public ::testing::Test {
  protected:
    // The LPT address goes into both the shared state and the virtual port so the link finds the
    // emulated device at port 1; a zero write wait keeps Set from pausing between write and
    // read-back.
    ScControllerTest() {
        state.Port_Index = 1;
        state.LPT_Base = 0x378;
        port_io.Set_LPT_Address(1, 0x378);
        view.Controller = &controller;
        view.State = &state;
        controller.Set_Write_Wait_MSec(0);
    }
    // Detaching first keeps the port from pointing at line and device, which are declared after it
    // and so are destroyed before it.
    ~ScControllerTest() override { port_io.Attach_Slave(nullptr); }

    // The version text must parse, because the optional is dereferenced unchecked. The model is
    // returned so a test can change its settings before Open reads them.
    SpeedControlModel& Attach(char letter, const char* version) {
        DeviceIdentity identity;
        identity.Letter = letter;
        identity.Version = *FirmwareVersion::From_Text(QString::fromLatin1(version));
        // The old slave is detached before device and line are replaced, since replacing them
        // destroys the objects the port still points to.
        port_io.Attach_Slave(nullptr);
        device = std::make_unique<SpeedControlModel>(identity);
        line = std::make_unique<AlteredReplies>(*device);
        port_io.Attach_Slave(line.get());
        return *device;
    }
    // Same order as an opening in the window: start, load defaults, then the opening reads, whose
    // status is returned.
    SC_Comm_Status Open() {
        controller.Start();
        controller.Load_Defaults(true);
        return controller.Open_Reads();
    }
    // Needs a device from Attach; lists the model's recorded requests for one command byte, and
    // tests clear that record first to count only what follows.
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
