#include "windows/common/device_window_factory.h"

#include <QScreen>
#include <QWidget>
#include <cmath>

#include "core/session_state.h"
#include "core/twips.h"
#include "windows/common/placeholder_window.h"

void DeviceWindowFactory::Register(DeviceKind kind, DeviceWindowOpener opener) {
    openers_[kind] = std::move(opener);
}

QWidget* DeviceWindowFactory::Open_Device_Window(const DeviceWindowContext& context) const {
    const DeviceKind kind = Device_Kind_Of(static_cast<unsigned char>(context.Letter));
    if (kind == DeviceKind::None) {
        return nullptr;
    }
    const auto found = openers_.find(kind);
    if (found != openers_.end() && found->second) {
        return found->second(context);
    }
    auto* window = new PlaceholderWindow(context);
    window->show();
    return window;
}

QString Device_Kind_Name(DeviceKind kind) {
    switch (kind) {
        case DeviceKind::Motor_Interface:
            return QStringLiteral("Motor Interface");
        case DeviceKind::Speed_Control:
            return QStringLiteral("Speed Control");
        case DeviceKind::Boot_Loader:
            return QStringLiteral("UPGRADE");
        case DeviceKind::None:
            break;
    }
    return QStringLiteral("Unknown");
}

void Return_To_Main_Window(QWidget* main_window, QWidget* closing_window, SessionState& session) {
    const auto dpi_of = [](const QWidget* w) {
        return w->screen() != nullptr ? w->screen()->logicalDotsPerInchX() : 96.0;
    };
    if (closing_window != nullptr) {
        const double dpi = dpi_of(closing_window);
        const QRect frame = closing_window->frameGeometry();
        session.Last_Left = static_cast<std::int32_t>(
            std::lround(Pixels_To_Twips(frame.x() + frame.width() / 2.0, dpi)));
        session.Last_Top = static_cast<std::int32_t>(
            std::lround(Pixels_To_Twips(frame.y() + frame.height() / 2.0, dpi)));
    }
    if (main_window == nullptr) {
        return;
    }
    const double dpi = dpi_of(main_window);
    const QSize size = main_window->frameGeometry().size();
    main_window->move(Twips_To_Pixels(session.Last_Left, dpi) - size.width() / 2,
                      Twips_To_Pixels(session.Last_Top, dpi) - size.height() / 2);
    main_window->show();
}
