#pragma once

#include <QString>

// What a device's identification letter (reply cell 1) stands for.
enum class DeviceKind { None, Motor_Interface, Speed_Control, Boot_Loader };

// M, H, L, l, h: Motor Interface; U, u, S, s: Speed Control; $: a device in
// its boot loader; anything else: None.
DeviceKind Device_Kind_Of(int letter);

// The name a device kind is shown under ("Speed Control", "UPGRADE").
QString Device_Kind_Name(DeviceKind kind);
