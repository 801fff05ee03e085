#pragma once

#include <optional>
#include <vector>

#include "motor_interface/mi_entries.h"
#include "motor_interface/mi_image.h"
#include "motor_interface/mi_layout.h"
#include "motor_interface/mi_reply.h"
#include "motor_interface/mi_setup_file.h"

class SpiLink;
struct ConnectedDevice;
struct Options;

// Reading and writing a Motor Interface through the link, and a setup file's
// values into entries, without widgets: the editor's read cycle, its Set and
// its File > Open, for every front end.

// What one read cycle gave.
struct MI_Read_Result {
    bool Answered = false;  // a Motor Interface letter in reply byte 1
    // A full read's reply as the view decodes it (its fields are in the
    // image already); nothing for the short read or without an answer.
    std::optional<MI_Decoded> Decoded;
};

// One read cycle: the read request (0x40, with the PWM bit in the PWM view;
// 8 data bytes for the short read), a reply cleared to 255, the transfer (or,
// with Sim_Device set, the simulated reply built from entries), then the
// header into the device record, the user ID and a 2.x drive's default set,
// and with full the view's fields into the image. Without a Motor Interface
// letter nothing is taken.
MI_Read_Result MI_Read_Device(SpiLink& link, ConnectedDevice& device, const Options& options,
                              bool full, MI_View view, const MI_Entries& entries, MI_Image& image,
                              MI_Defaults& defaults, std::vector<int>& tx, std::vector<int>& rx);

// The write command of a view: 0x90 in the Default Parameters view, else 0x80
// (the request adds the PWM bit in the PWM view).
int MI_Write_Command_Of(MI_View view);

// The editor's Set without its wait and re-read: the write request built from
// the entries and sent (nothing is sent with Sim_Device set: reply byte 1
// keeps the last read's letter). When 'H', 'M', 'L' or 'l' answers, the image
// takes the entries (not the user ID) and the result is true; otherwise
// nothing changes.
bool MI_Write_Device(SpiLink& link, const ConnectedDevice& device, const Options& options,
                     MI_View view, const MI_Entries& entries, MI_Image& image, std::vector<int>& tx,
                     std::vector<int>& rx);

// A setup file's values into the entries, as a load puts them into the
// controls: the run and hold current and delay time texts, the microsteps
// only when the drive's list holds the value (otherwise the entry stays), the
// step-mode and direction buttons when the file gave a number.
void MI_Apply_Setup(const MI_Setup_Values& values, const MI_Drive& drive, MI_Entries& entries);

// Whether the drive's microstep list holds the value a text stands for.
bool MI_MSEL_Listed(const MI_Drive& drive, const QString& text);

// The setup-file fields the drive has: the currents and direction always,
// microsteps except on H-class drives, half/full step only on them, the delay
// time except on M-class drives below 3.0.
MI_Field_Set MI_Setup_Fields_Of(const MI_Drive& drive);
