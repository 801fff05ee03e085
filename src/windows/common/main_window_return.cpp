/*
 * Brings the main window back to where a closing window stood. The closing window's centre is
 * stored in the session in twips, and the main window is then shown centred on that point.
 */
#include "windows/common/main_window_return.h"

#include <QScreen>
#include <QWidget>
#include <cmath>

#include "core/session_state.h"
#include "core/twips.h"

namespace {

double Dpi_Of(const QWidget& window) {
    // Without a screen, 96 dpi is assumed.
    return window.screen() != nullptr ? window.screen()->logicalDotsPerInchX() : 96.0;
}

}  // namespace

void Record_Closing_Centre(const QWidget& closing_window, SessionState& session) {
    const double dpi = Dpi_Of(closing_window);
    const QRect frame = closing_window.frameGeometry();
    session.Last_Left = static_cast<std::int32_t>(
        std::lround(Pixels_To_Twips(frame.x() + frame.width() / 2.0, dpi)));
    session.Last_Top = static_cast<std::int32_t>(
        std::lround(Pixels_To_Twips(frame.y() + frame.height() / 2.0, dpi)));
}

void Show_Centred_On_Last(QWidget& window, const SessionState& session) {
    const double dpi = Dpi_Of(window);
    const QSize size = window.frameGeometry().size();
    // Subtracting half the frame's size puts the frame's centre on the stored point.
    window.move(Twips_To_Pixels(session.Last_Left, dpi) - size.width() / 2,
                Twips_To_Pixels(session.Last_Top, dpi) - size.height() / 2);
    window.show();
}

void Return_To_Main_Window(QWidget* main_window, QWidget* closing_window, SessionState& session) {
    if (closing_window != nullptr) {
        Record_Closing_Centre(*closing_window, session);
    }
    if (main_window != nullptr) {
        Show_Centred_On_Last(*main_window, session);
    }
}
