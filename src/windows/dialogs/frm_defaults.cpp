/*
 * Builds the "New Defaults" notice on NoticeDialog and ties its box to one of two shared-state
 * flags.
 */
#include "windows/dialogs/frm_defaults.h"

#include "core/shared_state.h"

frmDefaults::frmDefaults(SharedState& state, QWidget* owner)
    : NoticeDialog(owner, QStringLiteral("Defaults"), QStringLiteral("New Defaults"),
                   QStringLiteral("The default settings will now become the settings that are "
                                  "being downloaded.")),
      state_(state) {
    Show_Flag(Flag());
}

// Chosen on each call, so done() writes the flag that matches MI_Drive_Type at closing time.
bool& frmDefaults::Flag() {
    return state_.MI_Drive_Type != 0 ? state_.Show_MI_Defaults_Notice
                                     : state_.Show_SC_Defaults_Notice;
}
