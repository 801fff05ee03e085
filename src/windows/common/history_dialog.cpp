/*
 * Shows a device's earlier writes in a list and returns the file of the one the user picks. The
 * constructor adds one row per History_Of entry, with its time and the changes History_Changes
 * finds in its file, and keeps the file's path in the row. Restore or a double-click accepts the
 * dialog. Chosen reads the path from the current row only when the dialog was accepted.
 */
#include "windows/common/history_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString Changes_Text(const std::vector<History_Change>& changes) {
    QStringList parts;
    for (const History_Change& change : changes) {
        // Each change reads as key, held value, arrow, written value. An entry without changes
        // gets a fixed note rather than an empty cell.
        parts << QStringLiteral("%1 %2 → %3").arg(change.Key, change.Held, change.Written);
    }
    return parts.isEmpty() ? QStringLiteral("(nothing the setup file keeps)")
                           : parts.join(QStringLiteral(", "));
}

}  // namespace

dlgHistory::dlgHistory(QWidget* parent, const History_Device& device) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgHistory"));
    setWindowTitle(QStringLiteral("History"));
    auto* layout = new QVBoxLayout(this);

    auto* caption = new QLabel(
        QStringLiteral("Settings the device held before each write (user ID %1), newest first. "
                       "Restore loads them into the editor to check and Set.")
            .arg(device.User_ID.trimmed().isEmpty() ? QStringLiteral("none")
                                                    : device.User_ID.trimmed()),
        this);
    caption->setObjectName(QStringLiteral("lblHistory"));
    caption->setWordWrap(true);
    layout->addWidget(caption);

    lstHistory_ = new QTreeWidget(this);
    lstHistory_->setObjectName(QStringLiteral("lstHistory"));
    lstHistory_->setAccessibleName(QStringLiteral("Earlier writes"));
    lstHistory_->setRootIsDecorated(false);
    lstHistory_->setHeaderLabels({QStringLiteral("Time"), QStringLiteral("Changed")});
    lstHistory_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    lstHistory_->header()->setStretchLastSection(true);
    for (const History_Entry& entry : History_Of(device)) {
        auto* item = new QTreeWidgetItem(
            lstHistory_, {entry.When.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                          Changes_Text(History_Changes(entry.Path))});
        // The path is stored in column 0 under UserRole, which is where Chosen reads it.
        item->setData(0, Qt::UserRole, entry.Path);
        // The list of changes may be wider than the column, so the tooltip shows it in full.
        item->setToolTip(1, item->text(1));
    }
    layout->addWidget(lstHistory_);
    // With no rows, the caption's instructions are replaced, since there is nothing to restore.
    if (lstHistory_->topLevelItemCount() == 0) {
        caption->setText(QStringLiteral("No earlier writes of this device are kept."));
    }

    auto* buttons = new QDialogButtonBox(this);
    cmdRestore_ = buttons->addButton(QStringLiteral("&Restore"), QDialogButtonBox::AcceptRole);
    cmdRestore_->setObjectName(QStringLiteral("cmdRestore"));
    // Restore stays disabled until a row is current, so accepting through it has a row to hand
    // back.
    cmdRestore_->setEnabled(false);
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("cmdClose"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(lstHistory_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { cmdRestore_->setEnabled(item != nullptr); });
    connect(lstHistory_, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    resize(640, 320);
}

QString dlgHistory::Chosen() const {
    const QTreeWidgetItem* item = lstHistory_->currentItem();
    // Closing the dialog rejects it, so the result is empty even when a row is selected.
    return result() == QDialog::Accepted && item != nullptr ? item->data(0, Qt::UserRole).toString()
                                                            : QString();
}

QString dlgHistory::Choose(QWidget* parent, const History_Device& device) {
    // exec blocks in a nested event loop. The dialog lives on the stack, so Chosen is read before
    // Choose returns and the dialog is destroyed.
    dlgHistory dialog(parent, device);
    dialog.exec();
    return dialog.Chosen();
}
