#pragma once

#include <vector>

#include "cli/family_editor.h"
#include "motor_interface/mi_entries.h"
#include "motor_interface/mi_image.h"
#include "motor_interface/mi_layout.h"

class SpiLink;
struct SharedState;

// The Motor Interface editor without a window, in its User Parameters view:
// the read cycle, Defaults / Factory, setup files and Set of the logic layer.
class MiEditor : public FamilyEditor {
  public:
    MiEditor(SharedState& state, SpiLink& link);

    // The wait after a good Set (0.1 s, as the editor's).
    void Set_Write_Wait_MSec(int ms) { write_wait_ms_ = ms; }

    bool Open_Reads() override;
    Device_Summary Summary() const override;
    std::vector<Shown_Setting> Settings() const override;
    QByteArray Setup_Bytes() const override;
    QString Extension() const override { return QStringLiteral("mot"); }
    std::optional<Load_Refusal> Load_Setup(const QString& path,
                                           const std::map<QString, int>& key_lines) override;
    void Load_Defaults() override;
    std::vector<Field_Difference> Differences() const override;
    bool Set() override;
    std::vector<Field_Difference> Unverified() const override;

  private:
    bool Read(bool full);
    MI_Drive Drive() const;
    std::vector<MI_Field> Compared_Fields() const;
    QString Entry_Text(const MI_Entries& entries, MI_Field field) const;
    std::vector<Field_Difference> Compare(const MI_Entries& entries, const MI_Image& image) const;

    SharedState& state_;
    SpiLink& link_;
    MI_Image image_;
    MI_Defaults defaults_;
    MI_Entries entries_;
    MI_Entries written_;
    std::optional<int> fault_code_;
    int letter_ = 0;
    int write_wait_ms_ = 100;
    std::vector<int> tx_;
    std::vector<int> rx_;
};
