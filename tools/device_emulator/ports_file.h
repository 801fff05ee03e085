#pragma once

#include <QByteArray>
#include <QString>

// The text of an SPI_Hardware.Ini whose [Ports] COM1 names `device_path`:
// the first COM1 of the first [Ports] section gets the new value; without
// one, COM1 follows the last key of that section, and without the section a
// new [Ports] ends the file. Every other byte stays as it was; the lines
// added end as the file's first line does (CRLF in a new file).
QByteArray With_Com1(const QByteArray& existing, const QString& device_path);

// Rewrites (or creates) the file that way, through a temporary file beside
// it that replaces it only once complete; false with a reason on failure.
bool Write_Ports_File(const QString& path, const QString& device_path, QString& error);
