/*
 * Builds the "Direction Change" notice on NoticeDialog, with its box bound to Show_DirChg_Notice.
 */
#include "windows/dialogs/frm_dir_chg.h"

#include "core/shared_state.h"

frmDirChg::frmDirChg(SharedState& state, QWidget* owner)
    : NoticeDialog(owner, QStringLiteral("DirChg"), QStringLiteral("Direction Change"),
                   QStringLiteral("Because of the Direction Change you will need to cycle the "
                                  "power to the Speed Control.")),
      state_(state) {
    // Called here, where the virtual Flag reaches this class.
    Show_Flag(Flag());
}

bool& frmDirChg::Flag() {
    return state_.Show_DirChg_Notice;
}
