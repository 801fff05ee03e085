#pragma once

#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "spi/identification.h"
#include "spi/port_scan.h"
#include "spi/port_watch.h"
#include "spi/transaction_ring.h"

class Clock;
class DelayTimer;
class DeviceWindowFactory;
class PortClaim;
class PortIo;
class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class SerialPort;
class SpiLink;
struct SharedState;

// What the main window's status labels show.
enum class ConnectionStatus { Connected, No_Device };

// The main window: finds the device at start-up, hands over to its window,
// and offers port selection, reconnect and About. Closing it saves the
// application settings and ends the program (Window_Unloaded). The port the
// link works on is locked in claim from its first probe until the program
// goes to another port, finds nothing there, or ends; the device windows
// work under that lock. A port another program holds is not used.
class frmNRV_SPI_InterFace : public QMainWindow {
    Q_OBJECT
  public:
    frmNRV_SPI_InterFace(SharedState& state, PortIo& port_io, SerialPort& comm, Clock& clock,
                         const DeviceWindowFactory& factory, PortClaim& claim,
                         QWidget* parent = nullptr);
    ~frmNRV_SPI_InterFace() override;

    // The start-up: settings, position, calibration and the port scan, then
    // the hand-over or the advice text. Runs once.
    void Form_Load();

    // One identification on the current port; the answer is kept for the
    // hand-over.
    IdentifyResult Identify_Device();
    void Device_Connected();
    void Show_Connection_Status(ConnectionStatus status);
    void Reconnect();
    void Clear_Port_Checks();
    // Saves the settings, ends a wait in progress and stops the scan.
    void Unload();
    // Once unloaded the window is never shown again.
    void setVisible(bool visible) override;

    SpiLink& Link() { return *link_; }
    DelayTimer& Delay() { return *delay_; }
    // The device window opened by the last hand-over, while it exists.
    QWidget* Device_Window() const { return device_window_; }
    bool Is_Unloaded() const { return unloaded_; }
    // Tests replace the check for ports that exist but refuse access.
    void Set_Access_Check(AccessRefused check) { access_check_ = std::move(check); }
    // The ports watched while the window shows "Disconnected" (the program
    // passes the system's and SPI_Hardware.Ini's; without a source nothing
    // is watched).
    void Set_Port_List_Source(PortListSource source) { port_source_ = std::move(source); }
    PortWatch& Port_Watch() { return *port_watch_; }
    // The port of the device whose window is open, watched while it is.
    PortWatch& Device_Port_Watch() { return *device_watch_; }
    // The link's last transactions, for a diagnostics report.
    const TransactionRing& Recent_Transactions() const { return ring_; }

  signals:
    void Window_Unloaded();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    class Progress;

    void Build_Controls();
    void Build_Menus();
    void Update_Comm_Entries();
    // Grows the advice label and the window to the advice text.
    void Fit_Advice();
    void Record_Position();
    bool Command_Refused() const;
    // Takes the lock of the port Port_Index names; false, with a message,
    // when another program holds it.
    bool Hold_Port();
    double Dpi() const;

    void mPort_Click(int index);
    void mNonStandard_Click();
    void mComm_Click(int index);
    void mReconnect_Click();
    void mAbout_Click();
    // A port plugged in while nothing is connected: probed alone, once.
    void Port_Appeared(const QString& path);
    bool Probe_Appeared_Port(int port_index);
    // The device window's port went away, or came back (then identified:
    // the same kind goes on in its window, another kind is handed over
    // here).
    void Watch_Device_Port();
    void Device_Port_Vanished(const QString& path);
    void Device_Port_Appeared(const QString& path);

    SharedState& state_;
    const DeviceWindowFactory& factory_;
    PortClaim& claim_;
    DelayTimer* delay_;
    std::unique_ptr<SpiLink> link_;
    AccessRefused access_check_;
    PortListSource port_source_;
    PortWatch* port_watch_ = nullptr;
    PortWatch* device_watch_ = nullptr;
    QString device_port_;
    DeviceKind device_kind_ = DeviceKind::None;
    TransactionRing ring_;
    // The last identification's answer; cell 1 is the device's letter.
    IdentifyCells reply_{};

    QGroupBox* fraViewSelector_ = nullptr;
    QLabel* lblSPI_Comm_[3] = {};
    QPushButton* cmdNRV_SPI_Interface_ = nullptr;
    QAction* mFile_0_ = nullptr;
    QAction* mPort_[4] = {};
    QAction* mNonStandard_ = nullptr;
    QAction* mComm_[9] = {};
    QAction* mReconnect_ = nullptr;
    QAction* mAbout_ = nullptr;

    QPointer<QWidget> device_window_;
    bool loaded_ = false;
    bool scanning_ = false;
    bool unloaded_ = false;
};
