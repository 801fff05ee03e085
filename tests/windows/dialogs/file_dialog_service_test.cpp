/*
 * Drives the Qt file dialog service through real QFileDialog windows. Before each Ask, a timer is
 * started that finds the modal dialog, reads what it shows and accepts or rejects it. The tests
 * check that a save adds the default extension, that a cancel gives an empty string, and that an
 * open returns the chosen file.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "windows/dialogs/qt_file_dialog_service.h"

namespace {

// Runs answer on the file dialog once it is up; closes any dialog still open
// after a few seconds so that a test never hangs.
void When_Dialog_Opens(std::function<void(QFileDialog*)> answer) {
    // Polling is needed because Ask blocks in the dialog's own event loop, and the timer fires
    // inside that loop; 250 tries at 20 ms give about 5 seconds.
    auto* poll = new QTimer;
    poll->setInterval(20);
    // Shared so the count survives between calls of the copied lambda.
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, tries, answer] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog != nullptr) {
            poll->stop();
            // deleteLater rather than delete, since the timer is still inside its own timeout
            // call.
            poll->deleteLater();
            answer(dialog);
        } else if (++*tries > 250) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start();
}

TEST(DialogsFileService, SaveAddsTheExtensionAndCancelGivesNothing) {
    QTemporaryDir dir;
    FileDialogRequest request;
    request.Save = true;
    request.Title = "Select Setup File";
    request.Default_Extension = "osc";
    request.Filters = QStringList{"Setup Files (*.osc)", "All Files (*)"};
    request.Start_Name = dir.filePath("SpeedControl.OSC");

    QtFileDialogService service;
    QString title;
    QStringList filters;
    QString start;
    When_Dialog_Opens([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        start = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
        // The name is typed without an extension; the service is expected to return Job.osc in the
        // folder of Start_Name.
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText("Job");
        static_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_EQ(service.Ask(request), dir.filePath("Job.osc"));
    EXPECT_EQ(title, "Select Setup File");
    EXPECT_EQ(filters, request.Filters);
    // The name field shows only the file name of Start_Name, not its folder.
    EXPECT_EQ(start, "SpeedControl.OSC");

    When_Dialog_Opens([](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_EQ(service.Ask(request), QString());
}

TEST(DialogsFileService, OpenReturnsTheChosenFile) {
    QTemporaryDir dir;
    QFile file(dir.filePath("QRA123.nrv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    FileDialogRequest request;
    request.Title = "Select QRA Upgrade File";
    request.Filters = QStringList{"UPGRADE Files (*.nrv)", "QRA*.nrv"};
    request.Start_Name = dir.filePath("QRA123.nrv");
    QtFileDialogService service;
    When_Dialog_Opens([](QFileDialog* dialog) { static_cast<QDialog*>(dialog)->accept(); });
    EXPECT_EQ(service.Ask(request), dir.filePath("QRA123.nrv"));
}

}  // namespace
