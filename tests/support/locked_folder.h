#pragma once

// A folder in which no file can be created, renamed or removed while the
// guard lives. Permissions do not stop root, so for root the folder is made
// immutable with chattr where the file system allows it. Locked() is false
// when neither way holds; tests then skip.

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

class LockedFolder {
  public:
    explicit LockedFolder(const QString& path) : path_(path) {
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::ExeOwner);
        if (Can_Write()) {
            immutable_ = Chattr(QStringLiteral("+i")) && !Can_Write();
        }
        locked_ = !Can_Write();
    }
    ~LockedFolder() {
        if (immutable_) {
            Chattr(QStringLiteral("-i"));
        }
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    LockedFolder(const LockedFolder&) = delete;
    LockedFolder& operator=(const LockedFolder&) = delete;

    bool Locked() const { return locked_; }

  private:
    bool Can_Write() const {
        const QString probe = path_ + QStringLiteral("/.probe");
        QFile file(probe);
        const bool opened = file.open(QIODevice::WriteOnly);
        file.close();
        QFile::remove(probe);
        return opened;
    }
    bool Chattr(const QString& flag) const {
        QProcess chattr;
        chattr.start(QStringLiteral("chattr"), {flag, path_});
        return chattr.waitForFinished(5000) && chattr.exitStatus() == QProcess::NormalExit &&
               chattr.exitCode() == 0;
    }

    QString path_;
    bool immutable_ = false;
    bool locked_ = false;
};
