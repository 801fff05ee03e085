#pragma once

#include <QDialog>

class QCheckBox;

// A one-time notice: an information picture, a centred text, a "Do not show
// this again." box and "OK". The box starts ticked when the notice's flag is
// false; closing the notice sets the flag to true when the box is empty and
// to false when it is ticked.
class NoticeDialog : public QDialog {
    Q_OBJECT
  public:
    void done(int result) override;

  protected:
    // name: the suffix of the control names ("Defaults" gives imgDefaults,
    // lblDefaults, chkDefaults, cmdDefaults).
    NoticeDialog(QWidget* owner, const QString& name, const QString& caption, const QString& text);
    // Ticks the box from the flag; the derived window calls it once built.
    void Show_Flag(bool show_notice);
    // The notice's flag in the shared state, chosen at the moment of asking.
    virtual bool& Flag() = 0;

  private:
    QCheckBox* check_box_ = nullptr;
};
