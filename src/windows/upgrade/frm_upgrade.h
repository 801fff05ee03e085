#pragma once

#include <QWidget>
#include <array>
#include <memory>

#include "upgrade/boot_loader_link.h"
#include "upgrade/upgrade_wizard.h"
#include "upgrade/upgrade_wizard_view.h"
#include "windows/common/handler_guard.h"

class FileDialogService;
class QLabel;
class QProgressBar;
class QPushButton;
class QTextEdit;
class SpiLink;
class TextBox;
struct HardwareIni;
struct SharedState;

// The upgrade wizard "CORVEX SPI Upgrader": its controls and wiring. The
// steps are the wizard's (UpgradeWizard); the window shows what it is told
// through WizardView.
class frmUpgrade : public QWidget, private WizardView {
    Q_OBJECT
  public:
    // hardware: the boot-loader codes of SPI_Hardware.Ini, never shown.
    frmUpgrade(SharedState& state, SpiLink& link, const HardwareIni& hardware,
               QWidget* owner = nullptr);
    ~frmUpgrade() override;

    // The opening, for a boot loader of this family letter.
    void Form_Load(QChar family_letter);

    void Nxt_Prev_Click(int index);
    void Upgd_Cncl_Click();
    void Retry_Click();

    UpgradeWizard& Wizard() { return *wizard_; }
    // Tests answer the file dialog.
    void Set_File_Dialog(FileDialogService* dialog);
    bool Closing() const override { return handlers_.Closing(); }

  signals:
    // The window closed; the owner shows the family's editor or the main window.
    void Closed();

  protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void Build_Controls();
    void Connect_Controls();

    // WizardView.
    void Show_Text(const QString& text, std::uint32_t colour) override;
    void Show_Button(WizardButton button, bool shown) override;
    void Focus(WizardButton button) override;
    void Show_Upgd_Caption(const QString& caption) override;
    void Show_Previous_Version(const QString& version) override;
    void Show_Upgrade_Version(const QString& version) override;
    void Show_Serial(const QString& serial, const QString& type_number) override;
    void Lock_Serial(bool locked) override;
    void Show_Progress(double percent, const QString& label) override;
    void Process_Events() override;
    void Close_Window() override { close(); }
    QPushButton* Button(WizardButton button) const;
    // A close while a handler ran (an upgrade, a connection) hands over once
    // that handler has returned, when the link is free again.
    void Hand_Over_When_Idle();

    SharedState& state_;
    std::array<QLabel*, 4> Label2_{};
    std::array<TextBox*, 2> txtVersion_{};
    TextBox* txtSer_Num_ = nullptr;
    TextBox* txtConfig_ = nullptr;
    QProgressBar* Progress_ = nullptr;
    QLabel* lblPrgsMsg_ = nullptr;
    QLabel* Label1_ = nullptr;
    QTextEdit* txtUpgdMsg_ = nullptr;
    std::array<QPushButton*, 2> Nxt_Prev_{};
    QPushButton* Upgd_Cncl_ = nullptr;
    // Where Next stands, after an upgrade that left the device in its boot loader.
    QPushButton* cmdRetry_ = nullptr;

    std::unique_ptr<FileDialogService> own_dialog_;
    FileDialogService* dialog_ = nullptr;
    BootLoaderLink boot_;
    std::unique_ptr<UpgradeWizard> wizard_;
    HandlerGuard handlers_{*this};
    bool hand_over_pending_ = false;
};
