#pragma once

struct SharedState;
struct WindowExtent;

// kind 1 = Motor Interface editor (MotorInterface.Ini), 2 = Speed Control
// editor (SpeedControl.Ini). The editor sets Editor_INI_File first and builds
// its File-menu entries from Last_Opened afterwards.
void Load_Last_Opened(SharedState& state, int kind, const WindowExtent& extent);
void Save_Last_Opened(SharedState& state, int kind);
