#pragma once

class QWidget;
struct MiControls;

// Builds the Motor Interface editor's controls into the client area, named
// and placed as designed, hidden as designed.
namespace mi_build {
void Build_Controls(QWidget* client, MiControls& c);
}  // namespace mi_build
