#pragma once

#include <QString>

// The process that holds a port.
struct PortHolder {
    qint64 Pid = 0;   // 0 when it cannot be told
    QString Program;  // the program's file name; empty when it cannot be told
};

// One program at a time on a port: an exclusive lock on the port's device
// file for as long as the object lives. The lock is flock() on a file of the
// lock folder named after the device file with its links resolved (a COM
// number mapped through a link and the device itself share one lock); the
// kernel ends it with its process, so a file left behind by a program that
// died blocks nothing. The file holds the holder's process number and
// program name, so that the next program can say who has the port.
//
// Serial programs that follow the UUCP convention (minicom, and Qt's serial
// port while a port is open) leave LCK..ttyUSB0 in the same folder, holding
// their process number: such a file of another living process, for the
// device or the link it was opened through, counts as the port being held,
// too. It is only read; none is written (Qt's serial port writes its own
// while it has the port open).
class PortLock {
  public:
    // /run/lock, else /var/lock, the first this user may write to; else /tmp,
    // which every user shares as well.
    static QString Default_Folder();

    // Takes the lock of device_file at once, without waiting.
    explicit PortLock(const QString& device_file, const QString& folder = Default_Folder());
    ~PortLock();
    PortLock(const PortLock&) = delete;
    PortLock& operator=(const PortLock&) = delete;

    // Another process holds the port; Holder() tells which.
    bool Refused() const { return refused_; }
    // This object holds the lock. Neither held nor refused: no lock file
    // could be made (a folder without rights); the port is used unlocked.
    bool Held() const { return fd_ >= 0; }
    const PortHolder& Holder() const { return holder_; }
    // The device file the lock stands for, links resolved.
    const QString& Device() const { return device_; }
    const QString& Lock_File() const { return lock_file_; }

  private:
    void Take();
    // The UUCP lock of another living process on the device, if any.
    bool Uucp_Locked(const QString& device_file, const QString& folder);

    QString device_;
    QString lock_file_;
    int fd_ = -1;
    bool refused_ = false;
    PortHolder holder_;
};

// A device file with its links resolved; a path that does not exist stays as
// given, made absolute.
QString Canonical_Device(const QString& device_file);

// The lock file's name for a resolved device file: "spi-interface.dev_ttyUSB0.lock".
QString Port_Lock_Name(const QString& device);
// The UUCP lock file's name for a device file, as Qt's serial port makes it:
// "LCK..ttyUSB0" for /dev/ttyUSB0, "LCK..pts_3" for /dev/pts/3.
QString Uucp_Lock_Name(const QString& device_file);
