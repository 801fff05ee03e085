#pragma once

class SpiLink;

// Whether this command has sent a write to the device: a request whose
// command byte has bit 7 set, as every settings write of both families has.
// Kept where a signal handler can read it, so that a command cut short
// (Ctrl+C, a spent time budget) can say whether a write went out.
// Watching starts afresh: no write sent yet.
void Watch_Writes(SpiLink& link);
bool Write_Sent();
