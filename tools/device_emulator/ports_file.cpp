#include "ports_file.h"

#include <QFile>

#include "settings/ini_document.h"
#include "settings/ini_file.h"

QByteArray With_Com1(const QByteArray& existing, const QString& device_path) {
    IniDocument document = IniDocument::Parse(existing);
    document.Put(QStringLiteral("Ports"), QStringLiteral("COM1"), device_path);
    return document.Bytes();
}

bool Write_Ports_File(const QString& path, const QString& device_path, QString& error) {
    QByteArray existing;
    QFile old(path);
    if (old.exists()) {
        if (!old.open(QIODevice::ReadOnly)) {
            error = old.errorString();
            return false;
        }
        existing = old.readAll();
        old.close();
    }
    if (!Write_File_Atomically(path, With_Com1(existing, device_path))) {
        error = QStringLiteral("the file could not be written");
        return false;
    }
    return true;
}
