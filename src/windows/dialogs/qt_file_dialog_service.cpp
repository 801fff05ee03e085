/*
 * Answers FileDialogService requests with a modal QFileDialog over owner_. Save requests allow any
 * name, and open requests only existing files. The chosen path is returned, or an empty string on
 * cancel.
 */
#include "windows/dialogs/qt_file_dialog_service.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

QString QtFileDialogService::Ask(const FileDialogRequest& request) {
    QFileDialog dialog(owner_, request.Title);
    dialog.setAcceptMode(request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(request.Filters);
    if (request.Save && !request.Default_Extension.isEmpty()) {
        // Added before the overwrite question, so the question names the
        // file that will really be written.
        dialog.setDefaultSuffix(request.Default_Extension);
    }
    // Starts in the current directory. A Start_Name whose directory exists moves the dialog there,
    // and its file name is preselected either way.
    dialog.setDirectory(QDir::currentPath());
    if (!request.Start_Name.isEmpty()) {
        const QFileInfo start(request.Start_Name);
        if (start.absoluteDir().exists()) {
            dialog.setDirectory(start.absolutePath());
        }
        dialog.selectFile(start.fileName());
    }
    if (dialog.exec() != QDialog::Accepted) {
        return QString();
    }
    const QStringList files = dialog.selectedFiles();
    // An accepted dialog with no selection also gives an empty string.
    return files.isEmpty() ? QString() : files.first();
}
