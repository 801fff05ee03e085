#pragma once

// How the Speed Control's last command ended, as the status label shows it.
enum class SC_Comm_Status {
    Connected = 0,      // "Connected - ..."
    Lost = 1,           // "Disconnected" and "Could not reconnect ..."
    Disconnected = 2,   // "Disconnected" without a message
    Not_Connected = 3,  // "Disconnected" and "Port not Connected." (a read no device answered)
    Type_Changed = 4,   // connected, "Speed Control Type Change"
};
