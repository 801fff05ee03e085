/*
 * Turns setting rows into bound-field descriptions and passes them to the binder of one layout.
 * Bind_Pane scans every setting, keeps those whose placement for the layout lies in the requested
 * pane, converts each one through Bound_From and binds the result in order. Keep registers
 * controls that a builder made itself, adding the row's tooltip. c.Bound[0] serves the old layout
 * and c.Bound[1] serves version 3.
 */
#include "windows/speed_control/sc_build.h"

#include <QWidget>
#include <vector>

#include "windows/speed_control/sc_controls.h"
#include "windows/speed_control/sc_geometry.h"

namespace sc_build {

namespace {

// Both list kinds become a plain list; any kind not named here becomes a text box.
FieldControl Control_Of(SC_Kind kind) {
    switch (kind) {
        case SC_Kind::List_Number:
        case SC_Kind::List_Index:
            return FieldControl::List;
        case SC_Kind::Typed_List:
            return FieldControl::Typed_List;
        case SC_Kind::Check:
            return FieldControl::Check;
        default:
            return FieldControl::Text;
    }
}

BoundField Bound_From(const SC_Setting& setting, const SC_Place& place) {
    const SC_Spot& spot = place.Spot;
    BoundField bound;
    bound.Field = SC_Index(setting.Field);
    bound.Control = Control_Of(setting.Kind);
    bound.Name = Row_Text(place.Control);
    bound.Caption = Row_Text(spot.Caption);
    bound.Caption_Name = Row_Text(spot.Caption_Name);
    bound.Unit = Row_Text(spot.Unit);
    bound.Unit_Name = Row_Text(spot.Unit_Name);
    bound.Unit_Clickable = spot.Unit_Clickable;
    // The pane, column, line and width of the row are turned into a grid position through
    // Pane_Grids.
    Place_On_Grid(bound, sc_geometry::Pane_Grids, spot.Pane, spot.Column, spot.Line, spot.Width);
    bound.Spin_Low = place.Spin_Low;
    bound.Spin_High = place.Spin_High;
    // Items is a function called to produce the list entries; a row without one leaves the bound
    // items empty.
    if (spot.Items != nullptr) {
        bound.Items = spot.Items();
    }
    bound.Tooltip = Row_Text(place.Tooltip);
    return bound;
}

}  // namespace

void Bind_Pane(QWidget* frame, ScControls& c, SC_Pane pane, bool v3) {
    std::vector<BoundField> fields;
    for (const SC_Setting& setting : SC_All_Settings()) {
        if (setting.In(v3).Spot.Pane == pane) {
            fields.push_back(Bound_From(setting, setting.In(v3)));
        }
    }
    // Index 1 holds the version-3 layout and index 0 the old one.
    c.Bound[v3 ? 1 : 0].Bind_In_Order(frame, std::move(fields));
}

void Keep(ScControls& c, SC_Field field, bool v3, FieldControls controls) {
    const char* tooltip = SC_Setting_Of(field).In(v3).Tooltip;
    // A tooltip is set only when the row has one and the controls expose a widget.
    if (tooltip != nullptr && controls.Widget() != nullptr) {
        controls.Widget()->setToolTip(QString::fromLatin1(tooltip));
    }
    c.Bound[v3 ? 1 : 0].Keep(SC_Index(field), std::move(controls));
}

}  // namespace sc_build
