#pragma once

#include "core/shared_state.h"

class QWidget;
class SpiLink;

// What the window of a connected device is opened with: the whole record,
// which passes as any of its parts.
struct DeviceWindowContext {
    QWidget* Main_Window;  // the owner, hidden while the device window is open
    SharedState& State;
    SpiLink& Link;
    char Letter;  // the identification letter in reply cell 1
    // The family letter a boot loader tells in reply cell 2 (the letter of
    // the firmware it loads); 0 when not known.
    char Family_Letter = 0;
};
