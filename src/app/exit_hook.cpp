/*
 * Builds the one-line connection status from the main window's labels and the link state, and
 * offers two ways to end a run without a user: a timer set from an environment variable, and an
 * exit right after start-up; both print the line, flush standard output and unload the window.
 */
#include "app/exit_hook.h"

#include <QLabel>
#include <QTimer>
#include <cstdio>

#include "core/link_state.h"
#include "spi/connection_texts.h"
#include "windows/common/editor_window.h"
#include "windows/connection/frm_nrv_spi_interface.h"

QString Connection_Status_Line(const frmNRV_SPI_InterFace& window, const LinkState& link) {
    // Labels are looked up by object name, lblSPI_Comm_0 to lblSPI_Comm_2; a missing one
    // contributes an empty string.
    const auto label = [&window](int i) {
        const auto* found = window.findChild<QLabel*>(QStringLiteral("lblSPI_Comm_%1").arg(i));
        return found != nullptr ? found->text() : QString();
    };
    // An open device window tells its own status (its port may have gone).
    if (!link.Connected && window.Device_Window() == nullptr) {
        return label(0) + QStringLiteral("; ") + label(1);
    }
    QString line = Connected_Text(link.Port_Index) + QStringLiteral("; ") + label(1) +
                   QLatin1Char(' ') + label(2);
    if (const QWidget* device = window.Device_Window(); device != nullptr) {
        line += QStringLiteral("; window: ") + device->windowTitle();
        if (const auto* editor = qobject_cast<const EditorWindow*>(device)) {
            line += QStringLiteral("; editor: ") + editor->Connection_Status();
        }
    }
    return line;
}

bool Exit_When_Ready_Requested() {
    return qEnvironmentVariableIsSet("SPI_INTERFACE_EXIT_WHEN_READY");
}

void Exit_When_Ready(frmNRV_SPI_InterFace& window, const LinkState& link) {
    // An unset or non-numeric value gives 0, so no recall is made.
    const int recalls = qEnvironmentVariableIntValue("SPI_INTERFACE_RECALLS");
    if (QWidget* device = window.Device_Window(); device != nullptr) {
        if (auto* editor = qobject_cast<EditorWindow*>(device)) {
            for (int i = 0; i < recalls; ++i) {
                editor->Recall();
            }
        }
    }
    std::printf("%s\n", qPrintable(Connection_Status_Line(window, link)));
    std::fflush(stdout);
    window.Unload();
}

void Install_Exit_Hook(frmNRV_SPI_InterFace& window, const LinkState& link) {
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("SPI_INTERFACE_EXIT_AFTER_MS", &ok);
    // Unset, non-numeric or negative values leave the hook off; 0 fires on the first pass of the
    // event loop.
    if (!ok || ms < 0) {
        return;
    }
    // With the window as the context, the timer is dropped if the window is destroyed first.
    QTimer::singleShot(ms, &window, [&window, &link] {
        std::printf("%s\n", qPrintable(Connection_Status_Line(window, link)));
        std::fflush(stdout);
        window.Unload();
    });
}
