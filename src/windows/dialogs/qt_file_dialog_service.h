#pragma once

#include "settings/file_dialog.h"

class QWidget;

// Select_File's dialog as a modal QFileDialog over the owner window.
class QtFileDialogService : public FileDialogService {
  public:
    explicit QtFileDialogService(QWidget* owner = nullptr) : owner_(owner) {}
    QString Ask(const FileDialogRequest& request) override;

  private:
    QWidget* owner_;
};
