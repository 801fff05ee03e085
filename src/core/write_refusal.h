#pragma once

#include <QString>
#include <QStringList>

// Why an editor's Set sent nothing.
enum class Write_Refusal {
    None,                // the write was sent
    Layout_Unconfirmed,  // the last read was not taken: no layout to build it from
    Invalid_Fields,      // a field the write carries is empty or breaks its rule
    History_Not_Kept,    // what the device held could not be kept first
};

// The message both editors show for a refusal decided before the write was
// built: no confirmed layout, or the named fields that are not valid.
QString Write_Refusal_Text(Write_Refusal refusal, const QStringList& invalid_fields = {});
