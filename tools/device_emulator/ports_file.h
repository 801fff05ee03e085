#pragma once

#include <QByteArray>
#include <QString>

// The text of an SPI_Hardware.Ini whose [Ports] COM1 names `device_path`:
// the existing text with its COM1 value replaced (or the key or the section
// added, as the INI writer adds them), every other line kept as it was.
QByteArray With_Com1(const QByteArray& existing, const QString& device_path);

// Rewrites (or creates) the file that way; false with a reason on failure.
bool Write_Ports_File(const QString& path, const QString& device_path, QString& error);
