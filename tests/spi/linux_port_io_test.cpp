#include "spi/linux_port_io.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "spi/hardware_ini.h"

namespace {

// A stand-in for /proc/sys/dev/parport and /dev: the kernel knows parport0
// at 0x378 and parport1 at 0x278; no device nodes exist.
class LinuxPorts : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        Add_Proc_Port(0, "888\t1912\n");
        Add_Proc_Port(1, "632\t-1\n");
        Add_Proc_Port(2, "not a number\n");
        QDir(root.path()).mkpath(QStringLiteral("dev"));
    }
    void Add_Proc_Port(int n, const QByteArray& base_addr) {
        const QString dir = root.filePath(QStringLiteral("proc/parport%1").arg(n));
        QDir().mkpath(dir);
        QFile file(dir + QStringLiteral("/base-addr"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(base_addr);
    }

    QTemporaryDir root;
};

TEST_F(LinuxPorts, BaseAddressesComeFromTheKernelsPortList) {
    HardwareIni ini;
    ini.Lpt_Path[4] = QStringLiteral("/somewhere/parport1");
    LinuxPortIo io(ini, root.filePath(QStringLiteral("proc")),
                   root.filePath(QStringLiteral("dev")));
    struct Case {
        int lpt;
        std::uint16_t base;
    };
    const Case cases[] = {{1, 0x378}, {2, 0x278}, {3, 0}, {4, 0x278}, {0, 0}, {5, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(io.GetLPTPortAddress(c.lpt), c.base) << c.lpt;
    }
    // The main window names the devices through the port interface.
    const PortIo& port = io;
    EXPECT_EQ(port.Lpt_Device(1), root.filePath(QStringLiteral("dev/parport0")));
    EXPECT_EQ(port.Lpt_Device(4), QStringLiteral("/somewhere/parport1"));
    EXPECT_TRUE(io.IsWinNT());
}

TEST_F(LinuxPorts, KnownPortWithoutItsDeviceFails) {
    HardwareIni ini;
    LinuxPortIo io(ini, root.filePath(QStringLiteral("proc")),
                   root.filePath(QStringLiteral("dev")));
    ASSERT_EQ(io.GetLPTPortAddress(1), 0x378);
    // Registers of ports the kernel lists, asked for or not, go through their
    // device, which is missing here; nothing falls back to raw port access.
    for (std::uint16_t address : {0x378, 0x379, 0x37A, 0x278, 0x27A}) {
        EXPECT_FALSE(io.Outp(address, 4)) << address;
        EXPECT_FALSE(io.Inp(address).has_value()) << address;
    }
}

TEST_F(LinuxPorts, RawAccessOnlyWhereTheSystemListsAParallelPort) {
    QFile ioports(root.filePath(QStringLiteral("ioports")));
    ASSERT_TRUE(ioports.open(QIODevice::WriteOnly));
    ioports.write("0000-0cf7 : PCI Bus 0000:00\n  03bc-03be : parport2\n0cf8-0cff : PCI conf1\n");
    ioports.close();
    HardwareIni ini;
    ini.Raw_Lpt_Bases = {0xE800};
    LinuxPortIo io(ini, root.filePath(QStringLiteral("proc")), root.filePath(QStringLiteral("dev")),
                   ioports.fileName());
    ASSERT_EQ(io.GetLPTPortAddress(1), 0x378);
    PortIo& port = io;
    struct Case {
        std::uint16_t base;
        bool permitted;
    };
    // The kernel's ppdev ports, a listed port, a port the ini names; never
    // the PCI configuration registers or an address nothing names.
    const Case cases[] = {{0x378, true},  {0x278, true},  {0x3BC, true},  {0xE800, true},
                          {0xCF8, false}, {0xCF9, false}, {0x2F8, false}, {0x379, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(port.Port_Permitted(c.base), c.permitted) << c.base;
    }
    // Refused addresses are not read even with raw I/O rights.
    for (std::uint16_t address : {0xCF8, 0xCFC, 0x2F8}) {
        EXPECT_FALSE(io.Inp(address).has_value()) << address;
    }
}

TEST_F(LinuxPorts, MissingKernelListGivesNoPorts) {
    HardwareIni ini;
    LinuxPortIo io(ini, root.filePath(QStringLiteral("nothing")),
                   root.filePath(QStringLiteral("dev")));
    for (int lpt = 1; lpt <= 4; ++lpt) {
        EXPECT_EQ(io.GetLPTPortAddress(lpt), 0) << lpt;
    }
}

}  // namespace
