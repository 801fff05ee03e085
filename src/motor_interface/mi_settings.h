#pragma once

#include <vector>

#include "core/field_mark.h"
#include "motor_interface/mi_fields.h"
#include "motor_interface/mi_image.h"

// One description row per Motor Interface setting: how its control holds it,
// its limits, marks, setup-file key, factory value and tooltip. Decoding,
// requests, change tracking, spinner limits and setup files walk these rows.

enum class MI_Kind : std::uint8_t {
    Number,  // decimal text box (Text_Value, made whole)
    Hex,     // two hexadecimal digits
    List,    // drop-down list of numbers; its text is the value
    Index,   // drop-down list; the value is the list index
    Option,  // two option buttons; the value of each stands in Option_Values
    Text,    // the user ID
};

// The frames whose controls the window builds from the rows.
enum class MI_Pane : std::uint8_t { None, Settings, PWM };

// Where a setting's control stands and the texts around it: the window turns
// the pane's column and line into twips and builds caption, control, spinner
// (a number) and unit there. Pane None: the window builds the control itself.
struct MI_Spot {
    MI_Pane Pane = MI_Pane::None;
    int Column = 0;
    int Line = 0;
    const char* Caption = nullptr;       // "MRC:"
    const char* Unit = nullptr;          // "%"; nullptr: none
    const char* Caption_Name = nullptr;  // the caption's name; nullptr: from the control's name
    const char* Unit_Name = nullptr;     // the unit's name; nullptr: from the caption's name
};

// Where a setting belongs: the user parameters (the settings frame, a
// parameter block of a reply), the PWM registers, the user ID.
enum class MI_Block : std::uint8_t { User, PWM, Identity };

struct MI_Setting {
    MI_Field Id;
    const char* Name;     // the setting's name, as a setup file and spictl write it
    const char* Control;  // the control's name ("txtPWM_0": element 0 of txtPWM)
    MI_Kind Kind;
    MI_Block Block;
    int MI_Image::*Member = nullptr;  // nullptr for the user ID
    int Low = 0;                      // valid values (Number, Hex)
    int High = 0;
    Field_Mark Changed_Mark = Field_Mark::None;
    Field_Mark Invalid_Mark = Field_Mark::None;
    int Setup_Order = 0;             // its place in a setup file, 1 ...; 0: not kept there
    const char* Setup_Default = "";  // the text a missing key loads
    int Factory = 0;                 // the factory value (PWM registers: by class)
    int Option_Values[2] = {0, 0};   // Option: the value of button 0 and of button 1
    const char* Tooltip = "";
    // The field whose control takes the focus when Enter is pressed in this
    // one's (Count: Enter does not move the focus).
    MI_Field Enter_Next = MI_Field::Count;
    MI_Spot Spot{};
};

const MI_Setting& MI_Setting_Of(MI_Field field);

// The setup-file keys in the order a file keeps them (the rows' Setup_Order).
const std::vector<MI_Field>& MI_Setup_Fields();
// The fields of a block.
MI_Field_Set MI_Block_Fields(MI_Block block);
