// spi-interface: finds an Analog Speed Control or a Motor Interface on a
// parallel or USB/serial port and opens its editor.
#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <cstring>

#include "app/spi_application.h"
#include "core/app_version.h"
#include "core/command_line.h"
#include "spi/trace_file.h"

namespace {

// The text on standard output; exit status 1 when it did not get there.
int Print_And_Exit(const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    const bool written = std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()),
                                     stdout) == static_cast<std::size_t>(bytes.size());
    if (std::fflush(stdout) == 0 && written) {
        return 0;
    }
    std::fprintf(stderr, "spi-interface: the text could not be written to standard output\n");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // The argument text: the arguments joined with single blanks.
    QStringList arguments;
    // --trace FILE; the menu launcher's way is the environment variable.
    QString trace_path = qEnvironmentVariable(Trace_Environment_Variable);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--trace") == 0) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "spi-interface: --trace needs a file\n");
                return 2;
            }
            trace_path = QString::fromLocal8Bit(argv[++i]);
            continue;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            return Print_And_Exit(QStringLiteral("Usage: spi-interface [switches]\n"
                                                 "Finds an Analog Speed Control or a Motor "
                                                 "Interface on a parallel port or a USB/serial\n"
                                                 "bridge and opens its editor.\n\n") +
                                  Switch_Help_Text());
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            return Print_And_Exit(QStringLiteral("spi-interface %1\n").arg(App_Version_Text()));
        }
        arguments << QString::fromLocal8Bit(argv[i]);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(App_Title));
    SpiApplication application(arguments.join(QLatin1Char(' ')), trace_path);
    return application.Run();
}
