#pragma once

#include <QDialog>

// The About box: the program's title, version and description, a line that
// tells where to get help, and "OK" (also Escape).
class frmAbout : public QDialog {
    Q_OBJECT
  public:
    explicit frmAbout(QWidget* owner = nullptr);
};
