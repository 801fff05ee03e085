/*
 * Builds a small top-level window, owned by the main window, that names the device kind found from
 * the connection letter and offers a Close button. Closing it, by the button or the title bar,
 * first hands control back to the main window and then accepts the close, after which the window
 * deletes itself.
 */
#include "windows/common/placeholder_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/device_kind.h"
#include "core/shared_state.h"
#include "windows/common/device_window_context.h"
#include "windows/common/main_window_return.h"

PlaceholderWindow::PlaceholderWindow(const DeviceWindowContext& context)
    : QWidget(context.Main_Window, Qt::Window),
      main_window_(context.Main_Window),
      session_(context.State) {
    // The window frees itself once it is closed, so nothing else has to hold or delete it.
    setAttribute(Qt::WA_DeleteOnClose);
    const QString kind =
        Device_Kind_Name(Device_Kind_Of(static_cast<unsigned char>(context.Letter)));
    setObjectName(QStringLiteral("frmPlaceholder"));
    setWindowTitle(kind);

    auto* label = new QLabel(
        QStringLiteral("%1 connected (letter \"%2\").").arg(kind, QString(QChar(context.Letter))),
        this);
    label->setObjectName(QStringLiteral("lblPlaceholder"));
    label->setAlignment(Qt::AlignCenter);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("cmdPlaceholder"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(close, 0, Qt::AlignCenter);
    resize(360, 120);
}

void PlaceholderWindow::closeEvent(QCloseEvent* event) {
    // Runs before the close is accepted, so the main window reappears centred where this window
    // stood.
    Return_To_Main_Window(main_window_, this, session_);
    event->accept();
}
