#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <cstddef>

#include "windows/common/field_binder.h"

// What the editors use to turn their setting rows into the binder's fields.

// The grid of one pane, in twips: where each column's caption, box and unit
// stand, and the top of each line. A row's spot names a column and a line.
template <class PaneId>
struct PaneGrid {
    PaneId Pane;
    std::array<FieldColumn, 3> Columns;
    std::array<int, 5> Lines;
};

// Puts a field on a column and a line of its pane's grid; width: the
// control's own width (0: the column's). Every pane a row names has a grid
// (the window tests hold the rows against the grids).
template <class PaneId, std::size_t N>
void Place_On_Grid(BoundField& field, const PaneGrid<PaneId> (&grids)[N], PaneId pane, int column,
                   int line, int width = 0) {
    for (const PaneGrid<PaneId>& grid : grids) {
        if (grid.Pane == pane) {
            field.Column = grid.Columns.at(static_cast<std::size_t>(column));
            if (width != 0) {
                field.Column.Box_Width = width;
            }
            field.Top = grid.Lines.at(static_cast<std::size_t>(line));
            return;
        }
    }
    Q_ASSERT_X(false, "Place_On_Grid", "a pane without a grid");
}

// A row's text; a row without one gives an empty text.
inline QString Row_Text(const char* text) {
    return text != nullptr ? QString::fromLatin1(text) : QString();
}
