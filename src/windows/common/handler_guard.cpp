/*
 * Counts running handlers and puts off deleting a closed window until the last Scope has ended.
 */
#include "windows/common/handler_guard.h"

#include <QWidget>

HandlerGuard::Scope::Scope(HandlerGuard& guard) : guard_(guard) {
    ++guard_.depth_;
}

HandlerGuard::Scope::~Scope() {
    // Only the outermost Scope on a closed window schedules the delete.
    if (--guard_.depth_ == 0 && guard_.closing_) {
        guard_.window_.deleteLater();
    }
}

void HandlerGuard::Close() {
    closing_ = true;
    window_.hide();
    if (depth_ == 0) {
        window_.deleteLater();
    }
}
