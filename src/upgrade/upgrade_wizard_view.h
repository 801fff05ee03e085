#pragma once

#include <QString>
#include <cstdint>

// What the upgrade wizard's steps ask of its window. The window shows and
// reads its controls; the wizard (upgrade_wizard.h) decides.

// Retry stands where Next stands; it is shown only after an upgrade that left
// the device in its boot loader.
enum class WizardButton { Next, Previous, Upgd_Cncl, Retry };

class WizardView {
  public:
    virtual ~WizardView() = default;

    // The message box: a step text or a message, in a colour (red in the low
    // byte).
    virtual void Show_Text(const QString& text, std::uint32_t colour) = 0;
    virtual void Show_Button(WizardButton button, bool shown) = 0;
    virtual void Focus(WizardButton button) = 0;
    // The caption of the one button for Cancel, Upgrade, Abort and DONE.
    virtual void Show_Upgd_Caption(const QString& caption) = 0;

    // "Previous Version:", "Upgrade Version:" and the serial and type boxes.
    virtual void Show_Previous_Version(const QString& version) = 0;
    virtual void Show_Upgrade_Version(const QString& version) = 0;
    virtual void Show_Serial(const QString& serial, const QString& type_number) = 0;
    // The serial and type boxes take typing only while unlocked.
    virtual void Lock_Serial(bool locked) = 0;

    virtual void Show_Progress(double percent, const QString& label) = 0;
    // Lets pending window events run (a click queued behind the handler).
    virtual void Process_Events() = 0;

    // Closes the window (the wizard is done).
    virtual void Close_Window() = 0;
    // The window was closed meanwhile: nothing more is shown.
    virtual bool Closing() const = 0;
};
