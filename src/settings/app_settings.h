#pragma once

struct SharedState;

// Main window geometry in twips, for the screen-centred defaults.
struct WindowExtent {
    double Screen_Width_Twips = 0;
    double Screen_Height_Twips = 0;
    double Window_Width_Twips = 0;
    double Window_Height_Twips = 0;
};

// SPI_Interface.Ini: Open_Left, Open_Top, Show_MI_Defaults_Notice, Last_Connected.
void Load_App_Settings(SharedState& state, const WindowExtent& extent);
// Rewrites SPI_Interface.Ini whole (the old file becomes its backup).
void Save_App_Settings(SharedState& state);
