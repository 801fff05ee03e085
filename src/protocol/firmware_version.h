#pragma once

#include <QString>

// The firmware version a reply carries in bytes 2 and 3: byte 2 holds the
// major digit (high nibble) and the minor digit (low nibble), byte 3 the two
// revision digits. 0x31 0x05 give "3.1.05" and 3.1.
QString Firmware_Version_Text(int byte2, int byte3);
// The major and minor digits as a single-precision number (3.1).
float Firmware_Version_Number(int byte2);
