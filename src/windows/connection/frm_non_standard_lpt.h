#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
struct LinkState;

// Asks for the base address of a parallel port at a non-standard address, as
// four hexadecimal digits. Closing the dialog stores the address in LPT_Base.
class frmNonStandardLPT : public QDialog {
    Q_OBJECT
  public:
    frmNonStandardLPT(LinkState& state, QWidget* owner);

    void done(int result) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    LinkState& state_;
    QLabel* lblPortAddress_;
    QLineEdit* txtPortAddress_;
    QPushButton* cmdPortAddress_;
};
