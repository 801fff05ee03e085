/*
 * Rebuilds an upgrade command line as text for a shell, quoting each word that needs it.
 */
#include "cli/repeat_command.h"

#include <QRegularExpression>
#include <QStringList>

#include "cli/cli_args.h"

QString Shell_Word(const QString& word) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./:=+,@%-]+$"));
    if (plain.match(word).hasMatch()) {
        return word;
    }
    QString quoted = word;
    // Each quote inside becomes '\'' (close, escaped quote, reopen), so "it's" becomes 'it'\''s';
    // an empty word fails the pattern and comes out as ''.
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString Repeat_Upgrade_Command(const CliArgs& args, const QString& port, const QString& serial,
                               const QString& type_number) {
    QStringList words{QStringLiteral("spictl")};
    // args.Switches is split on spaces, and its words go before "upgrade".
    words += args.Switches.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    words << QStringLiteral("upgrade") << args.File;
    // A value the user gave wins over the one used; when both are empty the option is left out
    // entirely.
    auto option = [&words](const char* name, const QString& given, const QString& used) {
        const QString value = given.isEmpty() ? used : given;
        if (!value.isEmpty()) {
            words << QLatin1String(name) << value;
        }
    };
    option("--port", args.Port, port);
    option("--serial", args.Serial, serial);
    option("--type", args.Type, type_number);
    if (args.Yes) {
        words << QStringLiteral("--yes");
    }
    if (args.Json) {
        words << QStringLiteral("--json");
    }
    if (args.Quiet) {
        words << QStringLiteral("--quiet");
    }
    QStringList quoted;
    for (const QString& word : words) {
        quoted << Shell_Word(word);
    }
    return quoted.join(QLatin1Char(' '));
}
