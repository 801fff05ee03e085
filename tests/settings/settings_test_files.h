/*
 * Gives each test its own temporary directory, removed with the object, plus whole-file helpers: a
 * write that silently does nothing if the file cannot be opened, and a read that returns a marker
 * text rather than bytes.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A scratch directory per test and whole-file reads and writes in it.
class ScratchDir {
  public:
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QString Root() const { return dir_.path(); }

    static void Write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(bytes);
        }
    }
    static QByteArray Read(const QString& path) {
        QFile file(path);
        // An unreadable file yields the marker instead of empty bytes, so comparing it with
        // expected content fails visibly.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

  private:
    QTemporaryDir dir_;
};
