/*
 * Runs the About dialog modally; it is destroyed when exec returns.
 */
#include "windows/connection/about_box.h"

#include "windows/dialogs/frm_about.h"

void Show_About_Box(QWidget* owner) {
    frmAbout about(owner);
    about.exec();
}
