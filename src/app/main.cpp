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
            std::printf("%s", qPrintable(Switch_Help_Text()));
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s\n", qPrintable(App_Version_Text()));
            return 0;
        }
        arguments << QString::fromLocal8Bit(argv[i]);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(App_Title));
    SpiApplication application(arguments.join(QLatin1Char(' ')), trace_path);
    return application.Run();
}
