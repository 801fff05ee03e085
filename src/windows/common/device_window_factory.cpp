/*
 * Keeps an opener per device kind and picks one from the context's identification letter.
 */
#include "windows/common/device_window_factory.h"

#include <QWidget>

#include "windows/common/placeholder_window.h"

void DeviceWindowFactory::Register(DeviceKind kind, DeviceWindowOpener opener) {
    openers_[kind] = std::move(opener);
}

QWidget* DeviceWindowFactory::Open_Device_Window(const DeviceWindowContext& context) const {
    const DeviceKind kind = Device_Kind_Of(static_cast<unsigned char>(context.Letter));
    // An unknown letter opens nothing; a known kind without a usable opener gets a placeholder
    // shown at once.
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
