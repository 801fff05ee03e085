// One program per port: the port lock between processes, through links, after
// a holder that died, beside UUCP lock files; and the claim a link keeps.
#include "spi/port_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "spi/port_claim.h"

namespace {

QString This_Program() {
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).fileName();
}

QString Program_Of(qint64 pid) {
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    return comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readLine()).trimmed()
                                          : QString();
}

// A process number that names no process: a child that has ended.
pid_t Ended_Process() {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::_exit(0);
    }
    ::waitpid(pid, nullptr, 0);
    return pid;
}

// Another process that takes the port's lock and keeps it until told to end,
// or until it is killed.
class OtherHolder {
  public:
    OtherHolder(const QString& device, const QString& folder) {
        int ready[2];
        int release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) {
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            {
                PortLock lock(device, folder);
                const char held = lock.Held() ? 'y' : 'n';
                char end = 0;
                if (::write(ready[1], &held, 1) == 1) {
                    while (::read(release[0], &end, 1) < 0 && errno == EINTR) {
                    }
                }
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char held = 0;
        held_ = ::read(ready[0], &held, 1) == 1 && held == 'y';
        ::close(ready[0]);
    }
    ~OtherHolder() { End(); }

    bool Held() const { return held_; }
    pid_t Pid() const { return pid_; }
    // Lets the lock go as a program ends.
    void End() { Stop(0); }
    // Dies holding it: the lock file stays behind.
    void Kill() { Stop(SIGKILL); }

  private:
    void Stop(int signal) {
        if (pid_ <= 0) {
            return;
        }
        if (signal != 0) {
            ::kill(pid_, signal);
        }
        ::close(release_);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    pid_t pid_ = -1;
    int release_ = -1;
    bool held_ = false;
};

class PortLockTest : public ::testing::Test {
  protected:
    PortLockTest() {
        QFile tty(Device());
        EXPECT_TRUE(tty.open(QIODevice::WriteOnly));
        EXPECT_TRUE(QFile::link(Device(), Link()));
    }
    QString Device() const { return devices.filePath("ttyUSB0"); }
    QString Link() const { return devices.filePath("com1"); }
    QString Folder() const { return folder.path(); }

    QTemporaryDir devices;
    QTemporaryDir folder;
};

TEST_F(PortLockTest, AnotherProcessIsRefusedAndNamedUntilTheHolderEnds) {
    // ends: how the holder goes; either way the port is free afterwards.
    for (const bool killed : {false, true}) {
        OtherHolder other(Device(), Folder());
        ASSERT_TRUE(other.Held());
        {
            PortLock second(Device(), Folder());
            EXPECT_TRUE(second.Refused());
            EXPECT_FALSE(second.Held());
            EXPECT_EQ(second.Holder().Pid, other.Pid());
            EXPECT_EQ(second.Holder().Program, This_Program());
        }
        killed ? other.Kill() : other.End();
        // A killed holder leaves its file, naming a process that is gone.
        EXPECT_EQ(QFileInfo::exists(QDir(Folder()).filePath(Port_Lock_Name(Device()))), killed);
        PortLock after(Device(), Folder());
        EXPECT_TRUE(after.Held()) << "killed " << killed;
        EXPECT_FALSE(after.Refused());
    }
}

TEST_F(PortLockTest, ALinkAndItsTargetShareOneLock) {
    PortLock through_link(Link(), Folder());
    ASSERT_TRUE(through_link.Held());
    EXPECT_EQ(through_link.Device(), QFileInfo(Device()).canonicalFilePath());
    OtherHolder other(Device(), Folder());
    EXPECT_FALSE(other.Held());
}

TEST_F(PortLockTest, AStaleFileOfAProcessThatIsGoneBlocksNothing) {
    QFile stale(QDir(Folder()).filePath(Port_Lock_Name(Device())));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write(QByteArray::number(Ended_Process()).rightJustified(10, ' ') + "\nspictl\n");
    stale.close();
    PortLock lock(Device(), Folder());
    EXPECT_TRUE(lock.Held());
    // The file now names this process.
    ASSERT_TRUE(stale.open(QIODevice::ReadOnly));
    EXPECT_EQ(stale.readLine().trimmed().toLongLong(), ::getpid());
    EXPECT_EQ(stale.readLine().trimmed(), This_Program().toLocal8Bit());
}

TEST_F(PortLockTest, UucpLockOfAnotherLivingProcessCountsAsHeld) {
    const qint64 alive = ::getppid();
    const QByteArray alive_program =
        QFileInfo(QFileInfo(QStringLiteral("/proc/%1/exe").arg(alive)).symLinkTarget())
            .fileName()
            .toLocal8Bit();
    ASSERT_FALSE(alive_program.isEmpty());
    const QByteArray number = QByteArray::number(alive);
    const struct {
        QByteArray Text;  // LCK..ttyUSB0
        bool Refused;
    } cases[] = {
        {number.rightJustified(10, ' ') + '\n', true},                // UUCP's form
        {number + '\n' + alive_program + "\nhost\n", true},           // Qt's form
        {number + "\n/usr/bin/" + alive_program + "\nhost\n", true},  // a path names it too
        {number + "\nminicom\nhost\n", false},  // the number has gone to another program
        {QByteArray::number(Ended_Process()).rightJustified(10, ' ') + '\n', false},
        {QByteArray::number(::getpid()) + '\n', false},  // this process, during an open
        {"garbage\n", false},
    };
    // The file of the device or of the link it was opened through.
    for (const QString& opened : {Device(), Link()}) {
        for (const auto& c : cases) {
            QFile uucp(QDir(Folder()).filePath(Uucp_Lock_Name(opened)));
            ASSERT_TRUE(uucp.open(QIODevice::WriteOnly | QIODevice::Truncate));
            uucp.write(c.Text);
            uucp.close();
            PortLock lock(Link(), Folder());
            EXPECT_EQ(lock.Refused(), c.Refused) << c.Text.constData();
            EXPECT_EQ(lock.Held(), !c.Refused) << c.Text.constData();
            if (c.Refused) {
                EXPECT_EQ(lock.Holder().Pid, alive);
                EXPECT_EQ(lock.Holder().Program, Program_Of(alive));
            }
            uucp.remove();
        }
    }
    // The names other serial programs use.
    EXPECT_EQ(Uucp_Lock_Name("/dev/ttyUSB0"), "LCK..ttyUSB0");
    EXPECT_EQ(Uucp_Lock_Name("/dev/pts/3"), "LCK..pts_3");
}

TEST_F(PortLockTest, AFolderWithoutALockFileNeitherHoldsNorRefuses) {
    PortLock lock(Device(), QDir(Folder()).filePath("missing"));
    EXPECT_FALSE(lock.Held());
    EXPECT_FALSE(lock.Refused());
}

TEST_F(PortLockTest, ADeepDevicePathStillGetsALockFile) {
    const QString deep = QStringLiteral("/dev/serial/by-path/") + QString(300, 'p');
    PortLock lock(deep, Folder());
    EXPECT_TRUE(lock.Held());
    EXPECT_TRUE(QFileInfo::exists(lock.Lock_File()));
    EXPECT_TRUE(PortLock(deep, Folder()).Refused());
}

TEST_F(PortLockTest, ClaimKeepsOnePortAndLetsTheOldOneGoWhenItMoves) {
    const QString other_device = devices.filePath("ttyUSB1");
    PortClaim claim(Folder());
    ASSERT_TRUE(claim.Hold(Link()));
    EXPECT_TRUE(claim.Hold(Device()));  // the same port: kept, not taken again
    EXPECT_EQ(claim.Held_Device(), QFileInfo(Device()).canonicalFilePath());
    EXPECT_TRUE(PortLock(Device(), Folder()).Refused());

    ASSERT_TRUE(claim.Hold(other_device));
    EXPECT_TRUE(PortLock(Device(), Folder()).Held());

    // A port another process holds: refused, and the one before is let go.
    OtherHolder other(Device(), Folder());
    ASSERT_TRUE(other.Held());
    EXPECT_FALSE(claim.Hold(Device()));
    EXPECT_EQ(claim.Holder().Pid, other.Pid());
    EXPECT_TRUE(claim.Held_Device().isEmpty());
    EXPECT_TRUE(PortLock(other_device, Folder()).Held());

    // A port without a device file (raw port access) holds nothing and passes.
    ASSERT_TRUE(claim.Hold(other_device));
    EXPECT_TRUE(claim.Hold(QString()));
    EXPECT_TRUE(PortLock(other_device, Folder()).Held());
}

}  // namespace
