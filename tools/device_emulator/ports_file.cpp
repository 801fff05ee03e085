#include "ports_file.h"

#include <QFile>
#include <QList>
#include <QSaveFile>

namespace {

QByteArray Section_Name(const QByteArray& line) {
    const QByteArray trimmed = line.trimmed();
    if (trimmed.startsWith('[') && trimmed.endsWith(']')) {
        return trimmed.mid(1, trimmed.size() - 2).trimmed().toLower();
    }
    return {};
}

}  // namespace

QByteArray With_Com1(const QByteArray& existing, const QString& device_path) {
    const QByteArray eol = existing.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
    QList<QByteArray> lines = existing.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    for (QByteArray& line : lines) {
        if (line.endsWith('\r')) {
            line.chop(1);
        }
    }
    const QByteArray entry = "COM1=" + device_path.toLocal8Bit();
    qsizetype ports = -1;
    qsizetype com1 = -1;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const QByteArray section = Section_Name(lines[k]);
        if (!section.isEmpty()) {
            if (ports >= 0) {
                break;
            }
            if (section == "ports") {
                ports = k;
            }
            continue;
        }
        const qsizetype eq = lines[k].indexOf('=');
        if (ports >= 0 && eq > 0 && lines[k].left(eq).trimmed().toLower() == "com1") {
            com1 = k;
            break;
        }
    }
    if (com1 >= 0) {
        lines[com1] = entry;
    } else if (ports >= 0) {
        lines.insert(ports + 1, entry);
    } else {
        lines << "[Ports]" << entry;
    }
    return lines.join(eol) + eol;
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(With_Com1(existing, device_path)) < 0 ||
        !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}
