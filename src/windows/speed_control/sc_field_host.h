#pragma once

#include "speed_control/sc_entries.h"
#include "speed_control/sc_fields.h"

// What the Speed Control's field entry asks of its window: the controls'
// contents as the logic sees them, and where a field's verdict goes.
class ScFieldHost {
  public:
    virtual SC_Entries Read_Entries() const = 0;
    // entries: the controls' contents when the caller has just read them.
    virtual void Track_Field_Verdict(SC_Field field, bool valid, const SC_Entries* entries) = 0;

  protected:
    ~ScFieldHost() = default;
};
