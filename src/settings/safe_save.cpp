#include "settings/safe_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

ssize_t SaveSystem::Write(int fd, const char* data, std::size_t size) {
    return ::write(fd, data, size);
}

int SaveSystem::Sync(int fd) {
    return ::fsync(fd);
}

int SaveSystem::Close(int fd) {
    return ::close(fd);
}

int SaveSystem::Link(const char* from, const char* to) {
    return ::link(from, to);
}

int SaveSystem::Rename(const char* from, const char* to) {
    return ::rename(from, to);
}

int SaveSystem::Sync_Folder(int fd) {
    return ::fsync(fd);
}

bool SaveSystem::Go_On(Save_Step) {
    return true;
}

namespace {

QString System_Reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// A name beside path for a file of the save's own ("Job.osc.new-k3x9..."):
// in the same folder, so that renaming it is a single step.
QByteArray Temporary_Name(const QString& path, const char* kind) {
    const QString random = QString::number(QRandomGenerator::global()->generate64(), 36);
    return QFile::encodeName(path + u'.' + QLatin1String(kind) + u'-' + random);
}

// Temporaries an earlier save of path left behind when it was killed
// between its steps ("Job.osc.new-k3x9", "Job.osc.old-7q2c"): the save that
// follows removes them, but never a name it made itself.
void Remove_Stale_Temporaries(const QString& path, const std::vector<QByteArray>& own) {
    const QFileInfo file(path);
    const QString name = file.fileName();
    QDir folder = file.absoluteDir();
    const QStringList found =
        folder.entryList({name + QStringLiteral(".new-*"), name + QStringLiteral(".old-*")},
                         QDir::Files | QDir::Hidden | QDir::System);
    static const QRegularExpression random(QStringLiteral("^[0-9a-z]+$"));
    for (const QString& stale : found) {
        const QString tail = stale.mid(name.size() + 5);  // after ".new-" or ".old-"
        const bool made_here = std::any_of(own.begin(), own.end(), [&](const QByteArray& mine) {
            return QFileInfo(QFile::decodeName(mine)).fileName() == stale;
        });
        if (random.match(tail).hasMatch() && !made_here) {
            ::unlink(QFile::encodeName(folder.absoluteFilePath(stale)).constData());
        }
    }
}

// Creates the file for writing; fails when the name is already taken, so a
// save never writes into a file that is not its own.
int Create_New(const QByteArray& name, mode_t mode) {
    int fd = -1;
    do {
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// One save in progress: the names it made, so that a failure removes them.
class Save {
  public:
    Save(SaveSystem& system, const QString& path)
        : system_(system), path_(QFile::encodeName(path)) {}

    SaveResult Failed(int error) {
        for (const QByteArray& name : made_) {
            ::unlink(name.constData());
        }
        return {false, System_Reason(error)};
    }

    // Writes bytes to a new file of that name and syncs it; errno on failure.
    bool Write_New(const QByteArray& name, const QByteArray& bytes, mode_t mode) {
        const int fd = Create_New(name, mode);
        if (fd < 0) {
            return false;
        }
        made_.push_back(name);
        // The mode given to open() is cut by the umask; the file keeps the
        // mode the old file had.
        if (existing_) {
            ::fchmod(fd, mode);
        }
        const char* data = bytes.constData();
        std::size_t left = static_cast<std::size_t>(bytes.size());
        while (left > 0) {
            const ssize_t written = system_.Write(fd, data, left);
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                const int error = written < 0 ? errno : ENOSPC;
                ::close(fd);
                errno = error;
                return false;
            }
            data += written;
            left -= static_cast<std::size_t>(written);
        }
        if (system_.Sync(fd) != 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            return false;
        }
        return system_.Close(fd) == 0;
    }

    // The old file under a second name: a hard link, or a synced copy.
    bool Keep_Old(const QByteArray& name) {
        if (system_.Link(path_.constData(), name.constData()) == 0) {
            made_.push_back(name);
            return true;
        }
        QFile old(QFile::decodeName(path_));
        if (!old.open(QIODevice::ReadOnly)) {
            errno = EIO;
            return false;
        }
        const QByteArray bytes = old.readAll();
        if (old.error() != QFile::NoError) {
            errno = EIO;
            return false;
        }
        return Write_New(name, bytes, mode_);
    }

    SaveResult Run(const QByteArray& contents, const QString& backup) {
        struct stat old_stat {};
        existing_ = ::stat(path_.constData(), &old_stat) == 0;
        if (existing_ && !S_ISREG(old_stat.st_mode)) {
            return {false, System_Reason(EISDIR)};
        }
        mode_ = existing_ ? (old_stat.st_mode & 07777) : 0666;
        const QString path = QFile::decodeName(path_);
        const QByteArray temporary = Temporary_Name(path, "new");
        if (!Write_New(temporary, contents, mode_)) {
            return Failed(errno);
        }
        if (!system_.Go_On(Save_Step::Temporary_Written)) {
            return {false, QString()};
        }
        const bool backed_up = existing_ && !backup.isEmpty() && backup != path;
        const QByteArray old_copy = Temporary_Name(path, "old");
        if (backed_up) {
            if (!Keep_Old(old_copy)) {
                return Failed(errno);
            }
            if (!system_.Go_On(Save_Step::Backup_Prepared)) {
                return {false, QString()};
            }
        }
        if (system_.Rename(temporary.constData(), path_.constData()) != 0) {
            return Failed(errno);
        }
        if (!system_.Go_On(Save_Step::File_Replaced)) {
            return {false, QString()};
        }
        if (backed_up) {
            const QByteArray backup_name = QFile::encodeName(backup);
            if (system_.Rename(old_copy.constData(), backup_name.constData()) != 0) {
                // The old file goes back under its name: the save did not
                // happen. Should even that fail, its copy stays where it is.
                const int error = errno;
                made_.clear();
                system_.Rename(old_copy.constData(), path_.constData());
                return Failed(error);
            }
            if (!system_.Go_On(Save_Step::Backup_Replaced)) {
                return {false, QString()};
            }
        }
        Remove_Stale_Temporaries(path, {temporary, old_copy});
        const QString folder = QFileInfo(path).absolutePath();
        const int folder_fd =
            ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder_fd >= 0) {
            system_.Sync_Folder(folder_fd);
            ::close(folder_fd);
        }
        if (!system_.Go_On(Save_Step::Folder_Synced)) {
            return {false, QString()};
        }
        return {true, QString()};
    }

  private:
    SaveSystem& system_;
    QByteArray path_;
    bool existing_ = false;
    mode_t mode_ = 0666;
    std::vector<QByteArray> made_;  // files this save created and still holds
};

}  // namespace

SaveResult Save_File(const QString& path, const QByteArray& contents, const QString& backup) {
    SaveSystem system;
    return Save_File(path, contents, backup, system);
}

SaveResult Save_File(const QString& path, const QByteArray& contents, const QString& backup,
                     SaveSystem& system) {
    if (path.isEmpty()) {
        return {false, QStringLiteral("no file name")};
    }
    return Save(system, path).Run(contents, backup);
}
