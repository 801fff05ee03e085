#pragma once

#include <QWidget>

struct DeviceWindowContext;
struct SessionState;

// Stands in for a device window that is not built yet: names the device and
// its letter, and returns to the main window when closed.
class PlaceholderWindow : public QWidget {
    Q_OBJECT
  public:
    explicit PlaceholderWindow(const DeviceWindowContext& context);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QWidget* main_window_;
    SessionState& session_;
};
