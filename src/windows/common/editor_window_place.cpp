/*
 * Keeps an editor window's place in the session, in twips, and sets the size of its client area.
 * Place_Editor_Window measures the screen and the window in twips and hands them to
 * Load_Last_Opened, which fills Open_Left and Open_Top; it then moves the window to that point.
 * Record_Editor_Position writes the position back, but only while the window is in its normal
 * state. Set_Client_Size fixes the central widget's size and makes the window's layout run again.
 */
#include "windows/common/editor_window_place.h"

#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "core/session_state.h"
#include "core/twips.h"
#include "settings/app_settings.h"
#include "settings/last_opened.h"
#include "windows/common/twips_layout.h"

void Place_Editor_Window(QWidget& window, SessionState& session, int kind) {
    const double dpi_x = window.logicalDpiX();
    const double dpi_y = window.logicalDpiY();
    WindowExtent extent;
    // With no screen, the screen's extent stays as WindowExtent leaves it. The window's own extent
    // is measured either way.
    if (window.screen() != nullptr) {
        extent.Screen_Width_Twips = Pixels_To_Twips(window.screen()->geometry().width(), dpi_x);
        extent.Screen_Height_Twips = Pixels_To_Twips(window.screen()->geometry().height(), dpi_y);
    }
    extent.Window_Width_Twips = Pixels_To_Twips(window.frameGeometry().width(), dpi_x);
    extent.Window_Height_Twips = Pixels_To_Twips(window.frameGeometry().height(), dpi_y);
    // The move below reads session.Open_Left and Open_Top after this call, so it uses the position
    // the settings give, or the centring the extent allows.
    Load_Last_Opened(session, kind, extent);
    window.move(Twips_To_Pixels(session.Open_Left, dpi_x),
                Twips_To_Pixels(session.Open_Top, dpi_y));
}

void Record_Editor_Position(const QWidget& window, SessionState& session) {
    // The frame of a minimised, maximised, full-screen or hidden window is not its normal place,
    // so the earlier record is kept.
    if (window.isMinimized() || window.isMaximized() || window.isFullScreen() ||
        !window.isVisible()) {
        return;
    }
    const double dpi_x = window.logicalDpiX();
    const double dpi_y = window.logicalDpiY();
    const QRect frame = window.frameGeometry();
    const auto to_twips = [](int pixels, double dpi) {
        // Rounds to the nearest twip; for example, 100 pixels at 96 dpi is 100 × 1440 / 96 = 1500
        // twips.
        return static_cast<std::int32_t>(std::lround(pixels * 1440.0 / dpi));
    };
    session.Open_Left = to_twips(frame.left(), dpi_x);
    session.Open_Top = to_twips(frame.top(), dpi_y);
    // The centre uses integer halves of the frame: a frame 301 pixels wide at left 100 gives 100 +
    // 150 = 250 pixels.
    session.Last_Left = to_twips(frame.left() + frame.width() / 2, dpi_x);
    session.Last_Top = to_twips(frame.top() + frame.height() / 2, dpi_y);
}

void Set_Client_Size(QMainWindow& window, int width, int height) {
    // The window must have a central widget, because client is used without a check.
    QWidget* client = window.centralWidget();
    // A fixed size bounds setGeometry, so the new size is fixed first.
    client->setFixedSize(twips::To_Pixels(client, width, true),
                         twips::To_Pixels(client, height, false));
    twips::Place(client, 0, 0, width, height);
    // Placing the client moved it under the menu bar; the layout puts it back
    // even when its size is the same as before.
    if (window.layout() != nullptr) {
        // Without invalidate, activate may find nothing marked changed and skip the pass that
        // moves the client back.
        window.layout()->invalidate();
        window.layout()->activate();
    }
}
