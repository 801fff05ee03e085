#pragma once

class QWidget;

// Shows the About box modally, owned by the given window.
void Show_About_Box(QWidget* owner);
