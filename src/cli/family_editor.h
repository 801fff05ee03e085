#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

#include "core/write_refusal.h"
#include "settings/write_history.h"

// One device family's editor without a window: the held image read from the
// device, a setup file loaded into entries, Defaults, Set and the check that
// the device holds what was written. Every step is the logic the editor
// window runs; spictl only decides the order.

// A field whose entry differs from the device, in the editor's units.
struct Field_Difference {
    QString Name;  // the setup-file key where the field has one
    QString Device_Value;
    QString Entry_Value;  // the file's (or the defaults') value
};

// What status and list tell about the device.
struct Device_Summary {
    QString Kind;  // "Speed Control", "Motor Interface"
    int Letter = 0;
    QString Version;
    QString User_ID;  // empty: none, or the device keeps none
    std::optional<int> Fault_Code;
    QString Fault_Short;
    QString Fault_Text;
};

// Why a setup file was not loaded.
struct Load_Refusal {
    int Exit = 0;  // exit_code::Wrong_Device or File_Refused
    QString Message;
};

class FamilyEditor {
  public:
    virtual ~FamilyEditor() = default;

    // The editor's opening reads; false when the device did not answer.
    virtual bool Open_Reads() = 0;
    // The last read took nothing because the device's answers disagreed.
    virtual bool Answers_Disagreed() const = 0;
    virtual Device_Summary Summary() const = 0;
    // The setup file of the held image, byte for byte as the editor saves it.
    virtual QByteArray Setup_Bytes() const = 0;
    // The file extension of the family: "osc" or "mot".
    virtual QString Extension() const = 0;
    // Where the device's history of writes is kept (after the opening reads).
    virtual History_Device History() const = 0;

    // Loads a setup file (already checked for damage) into the entries;
    // key_lines gives the line of each key, for naming a value that its
    // field's check refuses. Nothing when loaded.
    virtual std::optional<Load_Refusal> Load_Setup(const QString& path,
                                                   const std::map<QString, int>& key_lines) = 0;
    // Defaults / Factory into the entries.
    virtual void Load_Defaults() = 0;
    // The fields a Set writes whose entries differ from the device.
    virtual std::vector<Field_Difference> Differences() const = 0;
    // The editor's Set with its wait and re-read; false when the device did
    // not take the write or did not answer the read after it.
    virtual bool Set() = 0;
    // Why the last Set sent nothing, and what the editor said then.
    virtual Write_Refusal Set_Refusal() const = 0;
    virtual QString Set_Refusal_Text() const = 0;
    // After Set: the written fields the device does not hold as written.
    virtual std::vector<Field_Difference> Unverified() const = 0;
};
