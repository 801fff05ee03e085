// spictl's command line, --port texts and the look at a setup file before it
// is loaded.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "cli/cli_args.h"
#include "cli/exit_codes.h"
#include "cli/port_choice.h"
#include "cli/setup_check.h"
#include "cli/time_budget.h"

namespace {

// Splits on spaces with empty parts dropped, so "" gives no arguments and no argument can contain
// a space. ok and error are filled only when given.
CliArgs Parse(const QString& line, bool* ok = nullptr, QString* error = nullptr) {
    CliArgs args;
    QString message;
    const bool parsed =
        Parse_Cli_Args(line.split(QLatin1Char(' '), Qt::SkipEmptyParts), args, message);
    if (ok != nullptr) {
        *ok = parsed;
    }
    if (error != nullptr) {
        *error = message;
    }
    return args;
}

TEST(SpictlArgs, CommandsWithTheirOptions) {
    CliArgs args = Parse("read -o job.osc --port COM3 --json");
    EXPECT_EQ(args.Command, "read");
    EXPECT_EQ(args.Output_File, "job.osc");
    EXPECT_EQ(args.Port, "COM3");
    EXPECT_TRUE(args.Json);

    // Options may come before the command, and --port also takes the --port=value form.
    args = Parse("--quiet write job.mot --dry-run --port=/dev/ttyUSB0");
    EXPECT_EQ(args.Command, "write");
    EXPECT_EQ(args.File, "job.mot");
    EXPECT_TRUE(args.Dry_Run);
    EXPECT_TRUE(args.Quiet);
    EXPECT_EQ(args.Port, "/dev/ttyUSB0");

    // The program's own switches are passed on, as the program reads them.
    args = Parse("-S -v2.5 status -j -d");
    EXPECT_EQ(args.Command, "status");
    EXPECT_EQ(args.Switches, "-S -v2.5 -j -d");

    args = Parse("upgrade a.nrv --serial ABCDEFGHIJ --type K1234 --yes");
    EXPECT_EQ(args.Serial, "ABCDEFGHIJ");
    EXPECT_EQ(args.Type, "K1234");

    // Several devices: each --port in turn (the first is the port of a
    // command on one), or --all.
    args = Parse("upgrade a.nrv --port COM1 --port=/dev/ttyUSB1 --type B7");
    EXPECT_EQ(args.Port, "COM1");
    EXPECT_EQ(args.Ports, QStringList({"COM1", "/dev/ttyUSB1"}));
    EXPECT_TRUE(Several_Devices(args));
    args = Parse("upgrade a.nrv --all --family Motor-Interface");
    EXPECT_TRUE(args.All);
    // The family name is stored in lower case.
    EXPECT_EQ(args.Family, "motor-interface");
    EXPECT_TRUE(Several_Devices(args));
    EXPECT_FALSE(Several_Devices(Parse("status --port COM2")));

    EXPECT_TRUE(Parse("--help").Help);
    EXPECT_TRUE(Parse("write --help").Help);
    EXPECT_TRUE(Parse("--version").Version);
}

TEST(SpictlArgs, UsageErrorsSayWhat) {
    struct Case {
        const char* line;
        const char* error;
    };
    // Each line must fail with exactly this message, not just contain it.
    const Case cases[] = {
        {"", "no command given"},
        {"frobnicate", "unknown command frobnicate"},
        {"status --bogus", "unknown option --bogus"},
        {"read --dry-run", "read does not take --dry-run"},
        {"write", "write needs a file"},
        {"write a.osc b.osc", "unexpected argument b.osc"},
        {"status extra", "unexpected argument extra"},
        {"read -o", "-o needs a value"},
        {"list --port", "--port needs a value"},
        {"list -h2", "unknown option -h2"},
        // The serial and type numbers as the boot loader gives them back.
        {"upgrade a.nrv --serial ABCDEFGHIJK",
         "--serial takes at most 10 characters (ABCDEFGHIJK has 11)"},
        {"upgrade a.nrv --serial=ABCDEFGHIJKLMNOP",
         "--serial takes at most 10 characters (ABCDEFGHIJKLMNOP has 16)"},
        {"upgrade a.nrv --type TOOLONG", "--type takes at most 5 characters (TOOLONG has 7)"},
        // Several devices: how they are chosen, and what is one device's only.
        {"status --port COM1 --port com1", "--port com1 is given twice"},
        {"read --port COM1 --port COM2", "read takes one --port"},
        {"list --all", "list does not take --all"},
        {"status --all --port COM1", "--all scans every port: give --all or --port, not both"},
        {"upgrade a.nrv --all --yes",
         "upgrade --all needs --family speed-control or --family motor-interface: an upgrade "
         "file names no family"},
        {"upgrade a.nrv --port COM1 --port COM2 --family speed-control",
         "--family goes with --all"},
        {"upgrade a.nrv --all --family stepper",
         "--family takes speed-control or motor-interface, not stepper"},
        {"status --family speed-control --all", "status does not take --family"},
        {"upgrade a.nrv --port COM1 --port COM2 --serial 77",
         "--serial is one device's: not with several ports or --all"},
    };
    for (const Case& c : cases) {
        bool ok = true;
        QString error;
        Parse(QString::fromLatin1(c.line), &ok, &error);
        EXPECT_FALSE(ok) << c.line;
        EXPECT_EQ(error, QString::fromLatin1(c.error)) << c.line;
    }
}

TEST(SpictlPortChoice, NamesAndAddresses) {
    struct Case {
        const char* text;
        bool valid;
        PortChoice::Kind kind;
        int number;
        std::uint16_t base;
    };
    using K = PortChoice::Kind;
    // COM1 to COM10 and LPT1 to LPT4 are valid. A bare number such as "378" is read as hex, giving
    // Address with base 0x378; 0 and 12345 are refused. For Address cases only the base is
    // compared.
    const Case cases[] = {
        {"COM1", true, K::Com, 1, 0},        {"com10", true, K::Com, 10, 0},
        {"LPT4", true, K::Lpt, 4, 0},        {"COM11", false, K::Com, 0, 0},
        {"LPT5", false, K::Lpt, 0, 0},       {"COM0", false, K::Com, 0, 0},
        {"378", true, K::Address, 1, 0x378}, {"0x3BC", true, K::Address, 1, 0x3BC},
        {"0", false, K::Address, 0, 0},      {"12345", false, K::Address, 0, 0},
        {"USB", false, K::Com, 0, 0},
    };
    for (const Case& c : cases) {
        const auto choice = Parse_Port_Choice(QString::fromLatin1(c.text));
        ASSERT_EQ(choice.has_value(), c.valid) << c.text;
        if (!c.valid) {
            continue;
        }
        EXPECT_EQ(choice->What, c.kind) << c.text;
        if (c.kind == K::Address) {
            EXPECT_EQ(choice->Base, c.base) << c.text;
        } else {
            EXPECT_EQ(choice->Number, c.number) << c.text;
        }
    }
    // A device path is kept as Path, and its kind follows the name: ttyUSB as Com, parport as Lpt.
    const auto serial = Parse_Port_Choice(QStringLiteral("/dev/ttyUSB0"));
    ASSERT_TRUE(serial);
    EXPECT_EQ(serial->What, K::Com);
    EXPECT_EQ(serial->Path, "/dev/ttyUSB0");
    EXPECT_EQ(Parse_Port_Choice(QStringLiteral("/dev/parport1"))->What, K::Lpt);
}

// The built-in budgets are status 60, list 120 and upgrade 1800 seconds; a valid text given
// replaces them.
TEST(SpictlTimeBudget, ByCommandOrAsSet) {
    EXPECT_EQ(Time_Budget_Of("status"), 60);
    EXPECT_EQ(Time_Budget_Of("list"), 120);
    EXPECT_EQ(Time_Budget_Of("upgrade"), 1800);
    EXPECT_EQ(Time_Budget_Of("status", QStringLiteral("5")), 5);
    EXPECT_EQ(Time_Budget_Of("list", QStringLiteral("300")), 300);
    // Anything but a whole number of seconds above 0 is refused, not
    // replaced by the command's own budget.
    for (const char* refused :
         {"0", "-5", "abc", "soon", "5s", "1e3", "2.5", " 5", "+5", "99999999999"}) {
        EXPECT_EQ(Time_Budget_Of("list", QString::fromLatin1(refused)), std::nullopt) << refused;
    }
}

class SetupCheckTest : public ::testing::Test {
  protected:
    // Every call with the default name overwrites the same job.osc.
    QString File(const QByteArray& contents, const char* name = "job.osc") {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(SetupCheckTest, AFileAsTheEditorsWriteItPasses) {
    const QString path = File(
        "[Speed Control]\r\nVer=901.0.14\r\n\r\n[Setup]\r\nVer=3.1.05\r\nRange=3\r\nVI=1000\r\n"
        "VM=768000\r\nMRC=25\r\n; a comment\r\nDrvType=2\r\nInpMode=64\r\n");
    const SetupCheck check = Check_Setup_File(path, SetupFamily::Speed_Control);
    EXPECT_EQ(check.Exit, 0) << qPrintable(check.Message);
    // Lines are counted from 1 over the whole file: 1 [Speed Control], 2 Ver, 3 blank, 4 [Setup],
    // 5 Ver, 6 Range, 7 VI, 8 VM, 9 MRC. The comment line on 10 is accepted.
    EXPECT_EQ(check.Key_Lines.at(QStringLiteral("VM")), 8);
    EXPECT_EQ(check.Key_Lines.at(QStringLiteral("MRC")), 9);
}

TEST_F(SetupCheckTest, RefusalsNameTheLineAndKey) {
    struct Case {
        QByteArray contents;
        SetupFamily family;
        int exit;
        const char* message;
    };
    const auto SC = SetupFamily::Speed_Control;
    const auto MI = SetupFamily::Motor_Interface;
    // Each case expects an exit code and a message part. The binary case gives its length of 33
    // (17 + 8 + 8 bytes) so that the embedded NUL stays in the file; a plain char literal would
    // stop at it.
    const Case cases[] = {
        {"[MotorInterface]\n[Setup]\nMRC=25\n", SC, exit_code::Wrong_Device,
         "is a Motor Interface setup file (.mot), not a Speed Control setup file (.osc)"},
        {"[Speed Control]\n[Setup]\nMRC=25\n", MI, exit_code::Wrong_Device,
         "is a Speed Control setup file (.osc)"},
        {"[Speed Control]\n[Setup]\nMRC=25\ngarbage\n", SC, exit_code::File_Refused,
         "line 4 is damaged: not a key=value line"},
        {"[Speed Control]\n[Setup]\nMRC=25\nVM=fast\n", SC, exit_code::File_Refused,
         "line 4, key VM: \"fast\" is not a number"},
        {"[MotorInterface]\r\n[Setup]\r\nHCDT=\r\n", MI, exit_code::File_Refused,
         "line 3, key HCDT: \"\" is not a number"},
        {"[Speed Control]\n[Setup\nMRC=25\n", SC, exit_code::File_Refused,
         "line 2 is damaged: a section name without \"]\""},
        {"[Speed Control]\n[Setup]\n", SC, exit_code::File_Refused,
         "its [Setup] section holds no settings"},
        {"[Setup]\nMRC=25\n", SC, exit_code::File_Refused,
         "it does not begin with [Speed Control]"},
        {"", MI, exit_code::File_Refused, "it does not begin with [MotorInterface]"},
        {QByteArray("[MotorInterface]\n[Setup]\nMRC\0=25\n", 33), MI, exit_code::File_Refused,
         "line 3 is damaged (binary data)"},
    };
    for (const Case& c : cases) {
        const SetupCheck check = Check_Setup_File(File(c.contents), c.family);
        EXPECT_EQ(check.Exit, c.exit) << c.contents.constData();
        EXPECT_TRUE(check.Message.contains(QString::fromLatin1(c.message)))
            << c.contents.constData() << " -> " << qPrintable(check.Message);
    }
    // Keys of the other family or unknown ones are not judged.
    EXPECT_EQ(Check_Setup_File(File("[MotorInterface]\n[Setup]\nMRC=25\nNote=hello\n"), MI).Exit,
              0);
}

TEST_F(SetupCheckTest, AMissingFileIsRefused) {
    const SetupCheck check =
        Check_Setup_File(dir.filePath(QStringLiteral("none.mot")), SetupFamily::Motor_Interface);
    // The message ends with the reason, after whatever names the file.
    EXPECT_EQ(check.Exit, exit_code::File_Refused);
    EXPECT_TRUE(check.Message.endsWith(QStringLiteral("no such file")));
}

}  // namespace
