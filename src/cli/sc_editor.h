#pragma once

#include "cli/family_editor.h"
#include "speed_control/sc_controller.h"
#include "speed_control/sc_plain_view.h"

class SpiLink;
struct SharedState;

// The Speed Control editor without a window: ScController with a plain view.
class ScEditor : public FamilyEditor {
  public:
    ScEditor(SharedState& state, SpiLink& link);

    // The wait after a good Set (one second, as the editor's).
    void Set_Write_Wait_MSec(int ms) { controller_.Set_Write_Wait_MSec(ms); }

    bool Open_Reads() override;
    bool Answers_Disagreed() const override {
        return controller_.Last_Read_Outcome() == Read_Outcome::Disagreed;
    }
    Device_Summary Summary() const override;
    QByteArray Setup_Bytes() const override;
    QString Extension() const override { return QStringLiteral("osc"); }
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
    bool V3() const;
    // The fields a full write of the active layout carries that a setup file
    // or the defaults set, in the order of their ids.
    std::vector<SC_Field> Compared_Fields() const;
    QString Name_Of(SC_Field field) const;
    // An entry's value as the window shows it.
    QString Entry_Text(const SC_Entries& entries, SC_Field field) const;
    std::vector<Field_Difference> Compare(const SC_Entries& entries, const SC_Image& image) const;

    SharedState& state_;
    SC_Image image_;
    SC_Held held_;
    ScPlainView view_;
    ScController controller_;
    SC_Image device_image_;  // the device's image before a load changed the held flags
    SC_Entries written_;
    QString set_refusal_;  // the entries the last Set wrote
};
