#pragma once

class QWidget;
struct DeviceWindowContext;
struct MI_Records;

// Opens the Motor Interface editor for a connected Motor Interface (letters
// M, L, H, l, h): modeless, owned by the main window, which it shows again
// when it closes. The held records belong to the application.
QWidget* Open_Motor_Interface_Window(const DeviceWindowContext& context, MI_Records& records);
