#include "windows/speed_control/sc_build.h"

#include <QWidget>
#include <vector>

#include "windows/speed_control/sc_controls.h"
#include "windows/speed_control/sc_geometry.h"

namespace sc_build {

namespace {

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

QString Text_Of(const char* text) {
    return text != nullptr ? QString::fromLatin1(text) : QString();
}

const sc_geometry::PaneGrid& Grid_Of(SC_Pane pane) {
    for (const sc_geometry::PaneGrid& grid : sc_geometry::Pane_Grids) {
        if (grid.Pane == pane) {
            return grid;
        }
    }
    Q_UNREACHABLE();
}

BoundField Bound_From(const SC_Setting& setting, const SC_Place& place) {
    const SC_Spot& spot = place.Spot;
    const sc_geometry::PaneGrid& grid = Grid_Of(spot.Pane);
    BoundField bound;
    bound.Field = SC_Index(setting.Field);
    bound.Control = Control_Of(setting.Kind);
    bound.Name = Text_Of(place.Control);
    bound.Caption = Text_Of(spot.Caption);
    bound.Caption_Name = Text_Of(spot.Caption_Name);
    bound.Unit = Text_Of(spot.Unit);
    bound.Unit_Name = Text_Of(spot.Unit_Name);
    bound.Unit_Clickable = spot.Unit_Clickable;
    bound.Column = grid.Columns.at(static_cast<std::size_t>(spot.Column));
    if (spot.Width != 0) {
        bound.Column.Box_Width = spot.Width;
    }
    bound.Top = grid.Lines.at(static_cast<std::size_t>(spot.Line));
    bound.Spin_Low = place.Spin_Low;
    bound.Spin_High = place.Spin_High;
    if (spot.Items != nullptr) {
        bound.Items = spot.Items();
    }
    bound.Tooltip = Text_Of(place.Tooltip);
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
    c.Bound[v3 ? 1 : 0].Bind_In_Order(frame, std::move(fields));
}

void Keep(ScControls& c, SC_Field field, bool v3, FieldControls controls) {
    const char* tooltip = SC_Setting_Of(field).In(v3).Tooltip;
    if (tooltip != nullptr && controls.Widget() != nullptr) {
        controls.Widget()->setToolTip(QString::fromLatin1(tooltip));
    }
    c.Bound[v3 ? 1 : 0].Keep(SC_Index(field), std::move(controls));
}

}  // namespace sc_build
