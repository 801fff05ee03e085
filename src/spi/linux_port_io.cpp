/*
 * Implements PortIo on Linux. An address is first matched to a ppdev device: first the LPT devices
 * already asked about through GetLPTPortAddress, then every parport the kernel lists under
 * proc_root. Offset 0, 1 or 2 from that base selects the data, status or control ioctl. An address
 * with no device falls back to raw inb/outb, but only on x86 builds and only once Raw_Port_Allowed
 * and ioperm both agree, and the answer is cached per address. GetLPTPortAddress clears the
 * kernel-port, I/O-list and denied-address caches, so the next access looks again.
 */
#include "spi/linux_port_io.h"

#include <fcntl.h>
#include <linux/parport.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "spi/hardware_ini.h"
#include "spi/raw_port_policy.h"

#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#define SPI_HAVE_RAW_PORT_IO 1
#endif

namespace {

// The character-device major number of ppdev, used to recognise a device whose name is not
// parportN.
constexpr unsigned kPpdevMajor = 99;

// The kernel's number of the parallel port a ppdev device stands for: the
// digits of its name ("parport1"), else the minor number of the device.
int Parport_Number(const QString& device) {
    static const QRegularExpression name(QStringLiteral("parport(\\d+)$"));
    const auto match = name.match(QFileInfo(device).fileName());
    if (match.hasMatch()) {
        return match.captured(1).toInt();
    }
    struct stat info {};
    if (::stat(QFile::encodeName(device).constData(), &info) == 0 && S_ISCHR(info.st_mode) &&
        major(info.st_rdev) == kPpdevMajor) {
        // A device node with major 99 and minor 1 stands for parport1, whatever its name.
        return static_cast<int>(minor(info.st_rdev));
    }
    // -1 makes Base_Address return 0, the same as having no port.
    return -1;
}

}  // namespace

LinuxPortIo::LinuxPortIo(const HardwareIni& ini, QString proc_root, QString dev_root,
                         QString ioports_file)
    : proc_root_(std::move(proc_root)),
      dev_root_(std::move(dev_root)),
      ioports_file_(std::move(ioports_file)),
      raw_bases_(ini.Raw_Lpt_Bases) {
    // Index 0 is unused, because LPT numbers run from 1 to 4 as in HardwareIni.
    for (int n = 1; n <= 4; ++n) {
        lpt_path_[n] = ini.Lpt_Path[n];
    }
}

LinuxPortIo::~LinuxPortIo() {
    // Only a device that was both opened and claimed holds an fd; entries that failed keep -1.
    for (auto& [path, device] : devices_) {
        if (device.fd >= 0) {
            ::ioctl(device.fd, PPRELEASE);
            ::close(device.fd);
        }
    }
}

QString LinuxPortIo::Lpt_Device(int lpt_number) const {
    if (lpt_number < 1 || lpt_number > 4) {
        return QString();
    }
    if (!lpt_path_[lpt_number].isEmpty()) {
        return lpt_path_[lpt_number];
    }
    // With no path in the file, LPT1 maps to dev_root/parport0.
    return QDir(dev_root_).filePath(QStringLiteral("parport%1").arg(lpt_number - 1));
}

std::uint16_t LinuxPortIo::Base_Address(int parport_number) const {
    if (parport_number < 0) {
        return 0;
    }
    QFile file(
        QDir(proc_root_).filePath(QStringLiteral("parport%1/base-addr").arg(parport_number)));
    if (!file.open(QIODevice::ReadOnly)) {
        return 0;
    }
    // "888\t1912": the base address, then the extended-mode registers.
    const QList<QByteArray> fields = file.read(256).simplified().split(' ');
    bool ok = false;
    // The base is read as decimal, so "888" gives 0x378. A value that cannot be read or is above
    // 0xFFFF gives 0.
    const unsigned long base = fields.value(0).toULong(&ok);
    return ok && base <= 0xFFFF ? static_cast<std::uint16_t>(base) : 0;
}

std::uint16_t LinuxPortIo::GetLPTPortAddress(int lpt_number) {
    const QString device = Lpt_Device(lpt_number);
    if (device.isEmpty()) {
        return 0;
    }
    const std::uint16_t base = Base_Address(Parport_Number(device));
    if (base != 0) {
        // Device_For searches known_bases_ before it scans /proc, so a port asked for here is
        // found without that scan.
        known_bases_[base] = device;
        // Asking again (a scan or a menu choice) retries a device that failed.
        auto it = devices_.find(device);
        if (it != devices_.end() && it->second.failed) {
            devices_.erase(it);
        }
    }
    // The kernel's ports are listed again at the next access.
    proc_scanned_ = false;
    proc_bases_.clear();
    ioports_read_ = false;
    // Only the denials are forgotten, so a refused raw address is checked again; the raw_allowed_
    // entries are kept.
    raw_denied_.clear();
    return base;
}

// Pre-emptive multitasking, as the NT family: the timing rules made for NT
// (Calibrate's divisors, the serial wait budget) are the ones that fit Linux.
bool LinuxPortIo::IsWinNT() {
    return true;
}

QString LinuxPortIo::Device_For(std::uint16_t address, int* reg) {
    for (const auto& [base, device] : known_bases_) {
        // Offsets 0..2 cover the data, status and control registers: for base 0x378, address 0x37A
        // gives reg 2.
        if (address >= base && address - base <= 2) {
            *reg = address - base;
            return device;
        }
    }
    // A port the kernel knows but no LPT number maps.
    if (!proc_scanned_) {
        // The flag is set before the scan, so a tree with no ports is still scanned only once.
        proc_scanned_ = true;
        const QStringList entries =
            QDir(proc_root_)
                .entryList({QStringLiteral("parport*")}, QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& entry : entries) {
            bool ok = false;
            // mid(7) skips "parport", so "parport2" gives 2; an entry without a number is skipped.
            const int number = entry.mid(7).toInt(&ok);
            const std::uint16_t base = ok ? Base_Address(number) : 0;
            if (base != 0) {
                proc_bases_.emplace(base, QDir(dev_root_).filePath(entry));
            }
        }
    }
    for (const auto& [base, device] : proc_bases_) {
        if (address >= base && address - base <= 2) {
            *reg = address - base;
            return device;
        }
    }
    return QString();
}

int LinuxPortIo::Claimed_Fd(const QString& path) {
    // operator[] adds an entry with fd -1 that is not marked failed on the first use of a path.
    Device& device = devices_[path];
    // A failed device returns -1 without any new attempt until GetLPTPortAddress erases its entry.
    if (device.fd >= 0 || device.failed) {
        return device.fd;
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        device.failed = true;
        return -1;
    }
    // ppdev refuses register ioctls on an unclaimed port, so a failed claim counts as failure.
    if (::ioctl(fd, PPCLAIM) != 0) {
        ::close(fd);
        device.failed = true;
        return -1;
    }
    device.fd = fd;
    return fd;
}

const QString& LinuxPortIo::Io_Ports() {
    if (!ioports_read_) {
        ioports_read_ = true;
        // A file of /proc reports no size: read it to its end.
        QFile file(ioports_file_);
        ioports_ = file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }
    return ioports_;
}

QString LinuxPortIo::Lpt_Device_At(std::uint16_t base) {
    int reg = 0;
    const QString device = Device_For(base, &reg);
    // Only the exact base names a device: 0x37A gives empty text even though it lies within the
    // port at 0x378.
    return reg == 0 ? device : QString();
}

bool LinuxPortIo::Port_Permitted(std::uint16_t base) {
    int reg = 0;
    if (!Device_For(base, &reg).isEmpty()) {
        return reg == 0;  // the data register is a port's base
    }
    // An address that no ppdev port covers is judged by the same policy that raw access uses.
    return Raw_Port_Base_Allowed(base, Io_Ports(), raw_bases_);
}

bool LinuxPortIo::Raw_Allowed(std::uint16_t address) {
#ifdef SPI_HAVE_RAW_PORT_IO
    if (raw_allowed_.count(address) != 0) {
        return true;
    }
    if (raw_denied_.count(address) != 0) {
        return false;
    }
    // Nothing but a parallel port's register is ever asked for.
    if (!Raw_Port_Allowed(address, Io_Ports(), raw_bases_)) {
        raw_denied_.insert(address);
        return false;
    }
    // Asks for access to this one byte-wide address; a refusal is cached, just as a policy refusal
    // is.
    if (::ioperm(address, 1, 1) == 0) {
        raw_allowed_.insert(address);
        return true;
    }
    raw_denied_.insert(address);
    return false;
#else
    (void)address;
    return false;
#endif
}

bool LinuxPortIo::Outp(std::uint16_t address, std::uint8_t value) {
    int reg = 0;
    const QString device = Device_For(address, &reg);
    if (device.isEmpty()) {
#ifdef SPI_HAVE_RAW_PORT_IO
        if (Raw_Allowed(address)) {
            // outb takes the value first and the port second.
            outb(value, address);
            return true;
        }
#endif
        return false;
    }
    const int fd = Claimed_Fd(device);
    if (fd < 0) {
        return false;
    }
    unsigned char byte = value;
    switch (reg) {
        case 0:
            return ::ioctl(fd, PPWDATA, &byte) == 0;
        case 2:
            return ::ioctl(fd, PPWCONTROL, &byte) == 0;
        default:
            return false;  // the status register cannot be written
    }
}

std::optional<std::uint8_t> LinuxPortIo::Inp(std::uint16_t address) {
    int reg = 0;
    const QString device = Device_For(address, &reg);
    if (device.isEmpty()) {
#ifdef SPI_HAVE_RAW_PORT_IO
        if (Raw_Allowed(address)) {
            return inb(address);
        }
#endif
        return std::nullopt;
    }
    const int fd = Claimed_Fd(device);
    if (fd < 0) {
        return std::nullopt;
    }
    unsigned char byte = 0;
    // reg is only ever 0..2 here, so anything other than 0 or 1 is the control register.
    const unsigned long request = reg == 0 ? PPRDATA : reg == 1 ? PPRSTATUS : PPRCONTROL;
    if (::ioctl(fd, request, &byte) != 0) {
        return std::nullopt;
    }
    return byte;
}
