#pragma once

#include "windows/dialogs/notice_dialog.h"

struct SharedState;

// "Direction Change": tells the user to cycle the power after a direction
// setting changed. Its flag is Show_DirChg_Notice.
class frmDirChg : public NoticeDialog {
    Q_OBJECT
  public:
    frmDirChg(SharedState& state, QWidget* owner = nullptr);

  protected:
    bool& Flag() override;

  private:
    SharedState& state_;
};
