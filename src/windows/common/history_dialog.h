#pragma once

#include <QDialog>
#include <QString>

#include "settings/write_history.h"

class QLabel;
class QPushButton;
class QTreeWidget;

// File > History…: the device's earlier writes, newest first, each with its
// time and the fields it changed ("MRC 25 → 30"). Restore hands the chosen
// entry's file back; nothing is written by the dialog.
class dlgHistory : public QDialog {
  public:
    dlgHistory(QWidget* parent, const History_Device& device);

    // The file of the entry chosen, empty when the dialog was closed.
    QString Chosen() const;

    // Shows the dialog modally over parent; the chosen entry's file or empty.
    static QString Choose(QWidget* parent, const History_Device& device);

  private:
    QTreeWidget* lstHistory_ = nullptr;
    QPushButton* cmdRestore_ = nullptr;
};
