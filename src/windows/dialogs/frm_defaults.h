#pragma once

#include "windows/dialogs/notice_dialog.h"

struct SharedState;

// "New Defaults": shown before the factory defaults are written. Its flag
// is Show_MI_Defaults_Notice once a Motor Interface has been read
// (MI_Drive_Type not 0), else Show_SC_Defaults_Notice.
class frmDefaults : public NoticeDialog {
    Q_OBJECT
  public:
    frmDefaults(SharedState& state, QWidget* owner = nullptr);

  protected:
    bool& Flag() override;

  private:
    SharedState& state_;
};
