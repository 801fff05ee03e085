#pragma once

// Why an editor's Set sent nothing.
enum class Write_Refusal {
    None,                // the write was sent
    Layout_Unconfirmed,  // the last read was not taken: no layout to build it from
    Invalid_Fields,      // a field the write carries is empty or breaks its rule
    History_Not_Kept,    // what the device held could not be kept first
};
