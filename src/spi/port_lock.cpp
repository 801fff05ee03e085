#include "spi/port_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <climits>

namespace {

// Tries at a lock file that its holder removed between our open and lock.
constexpr int kAttempts = 5;
// A longer name (a deep device path) is made of the path's hash instead.
constexpr qsizetype kLongestName = 200;
constexpr qint64 kHolderTextLimit = 256;

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

bool Writable_Folder(const QString& folder) {
    return QFileInfo(folder).isDir() && ::access(Native(folder).constData(), W_OK | X_OK) == 0;
}

bool Process_Alive(qint64 pid) {
    if (pid <= 0 || pid > INT_MAX) {
        return false;
    }
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// The program a process runs, as the system names it.
QString Program_Of(qint64 pid) {
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly)) {
        return QString();
    }
    return QString::fromLocal8Bit(comm.readLine()).trimmed();
}

QString Own_Program() {
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return exe.isEmpty() ? QCoreApplication::applicationName() : QFileInfo(exe).fileName();
}

// The process number as UUCP writes it (ten characters, right aligned), then
// the program.
QByteArray Holder_Text() {
    return QByteArray::number(static_cast<qint64>(::getpid())).rightJustified(10, ' ') + '\n' +
           Own_Program().toLocal8Bit() + '\n';
}

// The holder a lock file names: the process number on its first line; the
// program on the second of this program's files, else as the system names
// the process. A process that is gone, or a number that cannot be read,
// names nobody.
PortHolder Holder_From(const QByteArray& text, bool program_in_file) {
    const QList<QByteArray> lines = text.split('\n');
    bool ok = false;
    const qint64 pid = lines.value(0).trimmed().toLongLong(&ok);
    PortHolder holder;
    if (!ok || !Process_Alive(pid)) {
        return holder;
    }
    holder.Pid = pid;
    if (program_in_file) {
        holder.Program = QString::fromLocal8Bit(lines.value(1).trimmed());
    }
    if (holder.Program.isEmpty()) {
        holder.Program = Program_Of(pid);
    }
    return holder;
}

// A lock file in Qt's form (the process number, then the program) of a
// process whose number has since gone to another program: stale, as Qt's
// own lock file judges it. A process this user may not look into is taken
// at its word.
bool Number_Reused(const QByteArray& text, qint64 pid) {
    const QString written = QString::fromLocal8Bit(text.split('\n').value(1).trimmed());
    const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    return !written.isEmpty() && !exe.isEmpty() &&
           QFileInfo(exe).fileName() != QFileInfo(written).fileName();
}

QByteArray Read_Start(int fd) {
    char buffer[kHolderTextLimit];
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
    return n > 0 ? QByteArray(buffer, static_cast<qsizetype>(n)) : QByteArray();
}

bool Same_File(int fd, const QString& path) {
    struct stat open_file {};
    struct stat named {};
    return ::fstat(fd, &open_file) == 0 && ::stat(Native(path).constData(), &named) == 0 &&
           open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
}

}  // namespace

QString PortLock::Default_Folder() {
    for (const char* folder : {"/run/lock", "/var/lock"}) {
        if (Writable_Folder(folder)) {
            return folder;
        }
    }
    return QStringLiteral("/tmp");
}

QString Canonical_Device(const QString& device_file) {
    const QFileInfo info(device_file);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

QString Port_Lock_Name(const QString& device) {
    QString name = device.startsWith(QLatin1Char('/')) ? device.mid(1) : device;
    name = QStringLiteral("spi-interface.") + name.replace(QLatin1Char('/'), QLatin1Char('_')) +
           QStringLiteral(".lock");
    if (name.size() > kLongestName) {
        const QByteArray hash =
            QCryptographicHash::hash(device.toUtf8(), QCryptographicHash::Sha1).toHex();
        name =
            QStringLiteral("spi-interface.") + QString::fromLatin1(hash) + QStringLiteral(".lock");
    }
    return name;
}

QString Uucp_Lock_Name(const QString& device_file) {
    const QString dev = QStringLiteral("/dev/");
    QString name = device_file.startsWith(dev) ? device_file.mid(dev.size()) : device_file;
    return QStringLiteral("LCK..") + name.replace(QLatin1Char('/'), QLatin1Char('_'));
}

PortLock::PortLock(const QString& device_file, const QString& folder)
    : device_(Canonical_Device(device_file)),
      lock_file_(QDir(folder).filePath(Port_Lock_Name(device_))) {
    Take();
    if (!refused_ && Uucp_Locked(device_file, folder)) {
        refused_ = true;
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
}

PortLock::~PortLock() {
    if (fd_ >= 0) {
        // Removed while still held: a program that opened the file meanwhile
        // finds it gone once it has the lock, and makes a new one.
        ::unlink(Native(lock_file_).constData());
        ::close(fd_);
    }
}

void PortLock::Take() {
    const QByteArray path = Native(lock_file_);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        bool writable = true;
        int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0 && errno == ENOENT) {
            fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
            if (fd < 0 && errno == EEXIST) {
                continue;  // another program made it first
            }
            if (fd >= 0) {
                ::fchmod(fd, 0644);  // readable by every user, whatever the umask
            }
        }
        if (fd < 0 && (errno == EACCES || errno == EPERM)) {
            // Another user's file: locked all the same, but not written.
            fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
            writable = false;
        }
        if (fd < 0) {
            return;  // no lock file can be made here
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK) {
                refused_ = true;
                holder_ = Holder_From(Read_Start(fd), true);
            }
            ::close(fd);
            return;
        }
        if (!Same_File(fd, lock_file_)) {
            ::close(fd);
            continue;
        }
        if (writable) {
            const QByteArray text = Holder_Text();
            const bool written = ::ftruncate(fd, 0) == 0 &&
                                 ::pwrite(fd, text.constData(), text.size(), 0) == text.size();
            (void)written;  // the lock holds all the same; the holder goes unnamed
        }
        fd_ = fd;
        return;
    }
}

bool PortLock::Uucp_Locked(const QString& device_file, const QString& folder) {
    QStringList names{Uucp_Lock_Name(device_)};
    const QString given = Uucp_Lock_Name(device_file);
    if (!names.contains(given)) {
        names << given;
    }
    for (const QString& name : names) {
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QByteArray text = file.read(kHolderTextLimit);
        const PortHolder holder = Holder_From(text, false);
        if (holder.Pid != 0 && holder.Pid != ::getpid() && !Number_Reused(text, holder.Pid)) {
            holder_ = holder;
            return true;
        }
    }
    return false;
}
