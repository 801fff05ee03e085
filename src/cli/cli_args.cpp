/*
 * Turns spictl's argument list into a CliArgs and refuses usage errors. Parse_Cli_Args reads the
 * words once, filling fields and recording each command option seen under one spelling; only then
 * is the first positional word taken as the command, so options may stand before or after it. The
 * recorded options are checked against the command's table, the file is taken from the remaining
 * positional words, and Numbers_Fit, Devices_Fit and Id_Usable run in that order, stopping at the
 * first error. --help and --version end the checks early.
 */
#include "cli/cli_args.h"

#include <QRegularExpression>
#include <map>

#include "upgrade/hex_record.h"

namespace {

// The longest user ID --id accepts; 1 to 3 characters pass.
constexpr int User_Id_Length = 3;

// The options each command takes beside --port, --json, --quiet, --help and
// the program's switches.
const std::map<QString, QStringList>& Command_Options() {
    // Built once on the first call. A command missing from this map is unknown, and an empty list
    // means the command takes none of the recorded options. Keys must use the spellings
    // Parse_Cli_Args records, such as "-o" for --output and "--yes" for -y.
    static const std::map<QString, QStringList> options = {
        {QStringLiteral("list"), {}},
        {QStringLiteral("read"), {QStringLiteral("-o")}},
        {QStringLiteral("write"), {QStringLiteral("--dry-run"), QStringLiteral("--all")}},
        {QStringLiteral("factory"), {QStringLiteral("--all")}},
        {QStringLiteral("status"), {QStringLiteral("--all")}},
        {QStringLiteral("history"), {}},
        {QStringLiteral("restore"), {QStringLiteral("--dry-run")}},
        {QStringLiteral("upgrade"),
         {QStringLiteral("--serial"), QStringLiteral("--type"), QStringLiteral("--yes"),
          QStringLiteral("--all"), QStringLiteral("--family")}},
    };
    return options;
}

// -j -d -f, -S -s -U -u -H -L -M, -v followed by a version.
bool Is_Program_Switch(const QString& word) {
    // Anchored, so a switch must be the whole word: "-j" matches and "-jd" does not; "-v" followed
    // by anything, or by nothing, matches, such as "-v3".
    static const QRegularExpression pattern(QStringLiteral("^-([jdfSsUuHLM]|v.*)$"));
    return pattern.match(word).hasMatch();
}

// --serial and --type as the wizard's boxes take them: no longer than the
// boot loader gives them back, so that nothing is cut without a word.
bool Numbers_Fit(const CliArgs& args, QString& error) {
    // Each entry refers to a CliArgs string, so the table lives only within this call; the first
    // option that is too long gives the error.
    const struct {
        const char* option;
        const QString& value;
        int longest;
    } numbers[] = {{"--serial", args.Serial, hex::Serial_Number_Length},
                   {"--type", args.Type, hex::Type_Number_Length}};
    for (const auto& number : numbers) {
        // A value of exactly the longest length passes; one character more is refused, with both
        // counts in the message.
        if (number.value.size() > number.longest) {
            error = QStringLiteral("%1 takes at most %2 characters (%3 has %4)")
                        .arg(QLatin1String(number.option))
                        .arg(number.longest)
                        .arg(number.value)
                        .arg(number.value.size());
            return false;
        }
    }
    return true;
}

// The commands that take several ports or --all: how the devices are
// chosen, and what belongs to one device only.
bool Devices_Fit(const CliArgs& args, QString& error) {
    // The duplicate and command checks apply only to several --port without --all; a single --port
    // skips them.
    if (args.Ports.size() > 1 && !args.All) {
        for (int i = 0; i < args.Ports.size(); ++i) {
            for (int j = 0; j < i; ++j) {
                // Compared without case, so "com1" and "COM1" count as the same port.
                if (args.Ports[i].compare(args.Ports[j], Qt::CaseInsensitive) == 0) {
                    error = QStringLiteral("--port %1 is given twice").arg(args.Ports[i]);
                    return false;
                }
            }
        }
        // Only these four commands run side by side, so "read --port COM1 --port COM2" is refused
        // here.
        static const QStringList several = {QStringLiteral("upgrade"), QStringLiteral("write"),
                                            QStringLiteral("factory"), QStringLiteral("status")};
        if (!several.contains(args.Command)) {
            error = QStringLiteral("%1 takes one --port").arg(args.Command);
            return false;
        }
    }
    // Any --port with --all ends here, one --port included, since the block above is skipped when
    // --all is given.
    if (args.All && !args.Ports.isEmpty()) {
        error = QStringLiteral("--all scans every port: give --all or --port, not both");
        return false;
    }
    if (!args.Family.isEmpty() && !args.All) {
        error = QStringLiteral("--family goes with --all");
        return false;
    }
    // Family was lowercased while parsing, so "--family Speed-Control" passes this comparison.
    if (!args.Family.isEmpty() && args.Family != u"speed-control" &&
        args.Family != u"motor-interface") {
        error = QStringLiteral("--family takes speed-control or motor-interface, not %1")
                    .arg(args.Family);
        return false;
    }
    // Reported only once the checks above pass: upgrade --all without --family fails here.
    if (args.All && args.Command == u"upgrade" && args.Family.isEmpty()) {
        error = QStringLiteral(
            "upgrade --all needs --family speed-control or --family motor-interface: an "
            "upgrade file names no family");
        return false;
    }
    // Several_Devices is true only for --all or more than one --port, so one --port with --serial
    // passes.
    if (Several_Devices(args) && !args.Serial.isEmpty()) {
        error = QStringLiteral("--serial is one device's: not with several ports or --all");
        return false;
    }
    if (Several_Devices(args) && !args.Trace.isEmpty()) {
        error = QStringLiteral("--trace is one device's: not with several ports or --all");
        return false;
    }
    return true;
}

// --id names a user ID as the editors take it (at most three characters),
// and stands instead of --port.
bool Id_Usable(const CliArgs& args, QString& error) {
    // Port is set by any --port, so --id is refused beside a single --port as well as beside
    // several.
    if (!args.Port.isEmpty() || args.All) {
        error = QStringLiteral("--id cannot be used together with --port or --all");
        return false;
    }
    // Empty covers "--id=" with nothing after the sign; "--id AB" passes, while "--id ABCD" has 4
    // characters and is refused.
    if (args.Id.isEmpty() || args.Id.size() > User_Id_Length) {
        error = QStringLiteral("--id takes a user ID of 1 to %1 characters").arg(User_Id_Length);
        return false;
    }
    return true;
}

}  // namespace

bool Several_Devices(const CliArgs& args) {
    // One --port, or none, means a single device.
    return args.All || args.Ports.size() > 1;
}

const QStringList& Cli_Commands() {
    static const QStringList commands = {QStringLiteral("list"),    QStringLiteral("read"),
                                         QStringLiteral("write"),   QStringLiteral("factory"),
                                         QStringLiteral("status"),  QStringLiteral("upgrade"),
                                         QStringLiteral("history"), QStringLiteral("restore")};
    return commands;
}

bool Parse_Cli_Args(const QStringList& arguments, CliArgs& args, QString& error) {
    QStringList used;  // command options given, checked once the command is known
    QStringList positional;
    QStringList switches;
    bool id_given = false;
    for (int i = 0; i < arguments.size(); ++i) {
        QString word = arguments[i];
        QString value;
        bool has_value = false;
        // Only long options split at the first '=': "--port=COM3" gives word "--port" and value
        // "COM3", and "--serial=a=b" gives the value "a=b". Short options always take the next
        // word.
        if (word.startsWith(QStringLiteral("--")) && word.contains(QLatin1Char('='))) {
            value = word.mid(word.indexOf(QLatin1Char('=')) + 1);
            word = word.left(word.indexOf(QLatin1Char('=')));
            has_value = true;
        }
        // Uses the inline value if there was one, else takes the next argument by advancing i, so
        // the loop skips it; with none left it fails naming the option, as in "--port needs a
        // value". The next word is taken even when it starts with a dash, so "--port --json" sets
        // the port to "--json".
        const auto take_value = [&]() -> bool {
            if (has_value) {
                return true;
            }
            if (i + 1 >= arguments.size()) {
                error = QStringLiteral("%1 needs a value").arg(word);
                return false;
            }
            value = arguments[++i];
            return true;
        };
        if (word == u"--help" || word == u"-h") {
            args.Help = true;
        } else if (word == u"--version") {
            args.Version = true;
        } else if (word == u"--json") {
            args.Json = true;
        } else if (word == u"--quiet" || word == u"-q") {
            args.Quiet = true;
        } else if (word == u"--port" || word == u"--id" || word == u"--trace") {
            if (!take_value()) {
                return false;
            }
            // The first --port also fills Port; later ones only join Ports, so Port keeps the
            // first one given.
            if (word == u"--port") {
                if (args.Ports.isEmpty()) {
                    args.Port = value;
                }
                args.Ports << value;
            } else {
                (word == u"--id" ? args.Id : args.Trace) = value;
            }
            // Remembered so that Id_Usable runs whenever --id appeared, even with an empty value.
            id_given = id_given || word == u"--id";
        } else if (word == u"-o" || word == u"--output") {
            if (!take_value()) {
                return false;
            }
            args.Output_File = value;
            // Recorded as "-o" for either spelling, to match the command table.
            used << QStringLiteral("-o");
        } else if (word == u"--all") {
            args.All = true;
            used << word;
        } else if (word == u"--family") {
            if (!take_value()) {
                return false;
            }
            // Lowercased here so that the later comparisons ignore case.
            args.Family = value.toLower();
            used << word;
        } else if (word == u"--dry-run") {
            args.Dry_Run = true;
            used << word;
        } else if (word == u"--yes" || word == u"-y") {
            args.Yes = true;
            used << QStringLiteral("--yes");
        } else if (word == u"--serial" || word == u"--type") {
            if (!take_value()) {
                return false;
            }
            (word == u"--serial" ? args.Serial : args.Type) = value;
            used << word;
        } else if (Is_Program_Switch(word)) {
            switches << word;
        } else if (word.startsWith(QLatin1Char('-')) && word.size() > 1) {
            error = QStringLiteral("unknown option %1").arg(word);
            return false;
        } else {
            positional << word;
        }
    }
    args.Switches = switches.join(QLatin1Char(' '));
    if (!positional.isEmpty()) {
        // The first positional word is the command, wherever it stood among the options.
        args.Command = positional.takeFirst();
    }
    // Help and version skip every later check, even a missing or unknown command.
    if (args.Help || args.Version) {
        return true;
    }
    if (args.Command.isEmpty()) {
        error = QStringLiteral("no command given");
        return false;
    }
    const auto known = Command_Options().find(args.Command);
    if (known == Command_Options().end()) {
        error = QStringLiteral("unknown command %1").arg(args.Command);
        return false;
    }
    // Checked only now because the command may follow its options: "--dry-run status" is refused
    // as "status does not take --dry-run".
    for (const QString& option : used) {
        if (!known->second.contains(option)) {
            error = QStringLiteral("%1 does not take %2").arg(args.Command, option);
            return false;
        }
    }
    // Only these commands take a positional word; for restore it is a history entry number or a
    // file.
    const bool takes_file =
        args.Command == u"write" || args.Command == u"upgrade" || args.Command == u"restore";
    if (takes_file) {
        if (positional.isEmpty()) {
            error = args.Command == u"restore"
                        ? QStringLiteral(
                              "restore needs an entry: its number in \"spictl "
                              "history\" or its file")
                        : QStringLiteral("%1 needs a file").arg(args.Command);
            return false;
        }
        args.File = positional.takeFirst();
    }
    // Any word left over, such as a second file, is an error.
    if (!positional.isEmpty()) {
        error = QStringLiteral("unexpected argument %1").arg(positional.first());
        return false;
    }
    // Short-circuit order: a too-long --serial is reported before any device error, and Id_Usable
    // runs only when --id appeared.
    return Numbers_Fit(args, error) && Devices_Fit(args, error) &&
           (!id_given || Id_Usable(args, error));
}
