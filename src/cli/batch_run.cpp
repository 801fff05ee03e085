/*
 * Starts one copy of this program per taking-part device, each with --port added, and runs a local
 * event loop until all have ended. Standard error is split into whole lines and handed to
 * Take_Error_Line, which updates the device's percent, progress, name and errors. At the end,
 * Take_Result reads the JSON from standard output and the exit status. Each change is passed to
 * BatchProgress::Show, and a 100 ms timer forwards SIGINT to running children once Interrupted()
 * reports it.
 */
#include "cli/batch_run.h"

#include <signal.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <memory>

#include "cli/batch_progress.h"
#include "cli/exit_codes.h"
#include "cli/terminal_progress.h"

void Take_Error_Line(BatchDevice& device, const QString& line) {
    static const QRegularExpression percent(QStringLiteral("^(\\d+)% ?(.*)$"));
    static const QRegularExpression found(QStringLiteral("^(Speed Control|Motor Interface) on "));
    // A progress line also closes any error that was being continued.
    if (const auto match = percent.match(line); match.hasMatch()) {
        device.Percent = match.captured(1).toDouble();
        device.Progress = match.captured(2);
        device.Error_Open = false;
        return;
    }
    if (line.startsWith(QStringLiteral("spictl: "))) {
        device.Errors << line;
        // The text after the 8-character "spictl: " prefix becomes the shown progress.
        device.Progress = line.mid(8);
        device.Error_Open = true;
        return;
    }
    // An error of several lines: the lines after its first.
    if (device.Error_Open) {
        device.Errors << line;
        return;
    }
    // Only the first device line found names the device; later ones just become progress.
    if (const auto match = found.match(line); match.hasMatch() && device.Device.isEmpty()) {
        device.Device = match.captured(1);
    }
    if (!line.trimmed().isEmpty()) {
        device.Progress = line.trimmed();
    }
}

void Take_Result(BatchDevice& device, const QByteArray& output, int exit_code, bool crashed,
                 bool upgrade) {
    const QJsonDocument document = QJsonDocument::fromJson(output);
    if (document.isObject()) {
        device.Document = document.object();
    }
    device.Exit = exit_code;
    // On a crash, the code comes from the command instead of the reported exit code.
    if (crashed) {
        // Ended by a signal before it wrote its result: an upgrade that was
        // not under way yet (it aborts on Ctrl+C once it is).
        device.Exit = upgrade ? exit_code::Upgrade_Failed : exit_code::Failed;
    }
    // A failed run without its own error gets one, so the summary has a reason to show.
    if (device.Exit != exit_code::Done && !device.Document.contains("error")) {
        device.Document.insert("error", crashed ? QStringLiteral("ended before its result")
                                                : QStringLiteral("ended without a result"));
    }
    if (device.Device.isEmpty()) {
        device.Device = device.Document.value("kind").toString();
    }
}

void Run_Side_By_Side(const QStringList& arguments, std::vector<BatchDevice>& devices,
                      BatchProgress& progress) {
    QEventLoop loop;
    int running = 0;
    // The command is taken to be upgrade when the argument list contains that word anywhere.
    const bool upgrade = arguments.contains(QStringLiteral("upgrade"));
    struct Child {
        std::unique_ptr<QProcess> Process;
        QByteArray Pending;  // standard error after the last whole line
        QElapsedTimer Clock;
        bool Interrupt_Passed = false;
    };
    std::vector<Child> children(devices.size());
    const auto take_errors = [&](std::size_t i, bool all) {
        Child& child = children[i];
        child.Pending += child.Process->readAllStandardError();
        qsizetype end = 0;
        // With all set, a trailing fragment without a newline is also taken as a last line.
        while ((end = child.Pending.indexOf('\n')) >= 0 || (all && !child.Pending.isEmpty())) {
            const QByteArray line = end >= 0 ? child.Pending.left(end) : child.Pending;
            child.Pending.remove(0, end >= 0 ? end + 1 : child.Pending.size());
            Take_Error_Line(devices[i], QString::fromUtf8(line).remove(QLatin1Char('\r')));
        }
    };
    const auto ended = [&](std::size_t i, int code, bool crashed) {
        BatchDevice& device = devices[i];
        // The guard makes ended run at most once per device, so running is decremented only once.
        if (device.Ended) {
            return;
        }
        Child& child = children[i];
        take_errors(i, true);
        Take_Result(device, child.Process->readAllStandardOutput(), code, crashed, upgrade);
        device.Milliseconds = child.Clock.elapsed();
        device.Running = false;
        device.Ended = true;
        progress.Show(devices);
        // The last child to end stops the loop, and Run_Side_By_Side returns.
        if (--running == 0) {
            loop.quit();
        }
    };
    for (std::size_t i = 0; i < devices.size(); ++i) {
        if (!devices[i].Skipped.isEmpty()) {
            continue;
        }
        Child& child = children[i];
        child.Process = std::make_unique<QProcess>();
        QProcess& process = *child.Process;
        process.setProgram(QCoreApplication::applicationFilePath());
        process.setArguments(arguments + QStringList{QStringLiteral("--port"), devices[i].Port});
        // Standard input is the null device, so a child cannot wait on the terminal for input.
        process.setStandardInputFile(QProcess::nullDevice());
        QObject::connect(&process, &QProcess::readyReadStandardError, &loop, [&, i] {
            take_errors(i, false);
            progress.Show(devices);
        });
        QObject::connect(&process, &QProcess::finished, &loop,
                         [&, i](int code, QProcess::ExitStatus status) {
                             ended(i, code, status == QProcess::CrashExit);
                         });
        QObject::connect(
            &process, &QProcess::errorOccurred, &loop, [&, i](QProcess::ProcessError error) {
                if (error == QProcess::FailedToStart) {
                    // A child that never started is ended here with Failed, since QProcess emits
                    // no finished signal for it.
                    devices[i].Errors
                        << QStringLiteral("spictl: ") + children[i].Process->errorString();
                    ended(i, exit_code::Failed, false);
                }
            });
        ++running;
        devices[i].Running = true;
        child.Clock.start();
        process.start();
    }
    progress.Show(devices);
    // Ctrl+C reaches every spictl of the terminal's; a SIGINT sent to this
    // process alone is passed on.
    QTimer interrupt_watch;
    QObject::connect(&interrupt_watch, &QTimer::timeout, &loop, [&] {
        if (!Interrupted()) {
            return;
        }
        for (std::size_t i = 0; i < devices.size(); ++i) {
            Child& child = children[i];
            // Running is tested first, so skipped devices, whose Process is null, are never
            // dereferenced.
            if (devices[i].Running && !child.Interrupt_Passed && child.Process->processId() > 0) {
                ::kill(static_cast<pid_t>(child.Process->processId()), SIGINT);
                // Each child is signalled once, however long the interruption stays reported.
                child.Interrupt_Passed = true;
            }
        }
    });
    interrupt_watch.start(100);
    // With every device skipped, no child runs and the loop is not entered.
    if (running > 0) {
        loop.exec();
    }
    progress.Finish(devices);
}
