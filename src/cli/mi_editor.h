#pragma once

#include <vector>

#include "cli/family_editor.h"
#include "motor_interface/mi_controller.h"
#include "motor_interface/mi_plain_view.h"

class SpiLink;
struct SharedState;

// The Motor Interface editor without a window, in its User Parameters view:
// MiController with a plain view.
class MiEditor : public FamilyEditor {
  public:
    // letter: the device's answer to the identification.
    MiEditor(SharedState& state, SpiLink& link, int letter);

    // The wait after a good Set (0.1 s, as the editor's).
    void Set_Write_Wait_MSec(int ms) { controller_.Set_Write_Wait_MSec(ms); }

    bool Open_Reads() override;
    bool Answers_Disagreed() const override {
        return controller_.Last_Read_Outcome() == Read_Outcome::Disagreed;
    }
    Device_Summary Summary() const override;
    QByteArray Setup_Bytes() const override;
    QString Extension() const override { return QStringLiteral("mot"); }
    History_Device History() const override { return controller_.History(); }
    std::optional<Load_Refusal> Load_Setup(const QString& path,
                                           const std::map<QString, int>& key_lines) override;
    void Load_Defaults() override;
    std::vector<Field_Difference> Differences() const override;
    bool Set() override;
    Write_Refusal Set_Refusal() const override { return controller_.Last_Refusal(); }
    QString Set_Refusal_Text() const override { return set_refusal_; }
    std::vector<Field_Difference> Unverified() const override;

  private:
    // The setup-file fields the drive has, in the file's order.
    std::vector<MI_Field> Compared_Fields() const;
    QString Entry_Text(const MI_Entries& entries, MI_Field field) const;
    std::vector<Field_Difference> Compare(const MI_Entries& entries, const MI_Image& image) const;

    SharedState& state_;
    int letter_;
    MI_Records records_;
    MiPlainView view_;
    MiController controller_;
    MI_Entries written_;  // the entries the last Set wrote
    QString set_refusal_;
};
