#pragma once

#include <QString>
#include <QStringList>

#include "speed_control/sc_fields.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QWidget;
class ScClickLabel;
class ScTextBox;
class ScUpDown;
struct ScControls;

// Small factories for the editor's controls: each names the control, sets
// its caption and places it in twips.
namespace sc_build {
inline constexpr int Text_Height = 285;
inline constexpr int Label_Height = 195;
inline constexpr int Option_Height = 240;

// "txtAD" with index 0 gives "txtAD_0".
QString Indexed(const char* name, int index);

QGroupBox* Frame(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                 int width, int height);
ScTextBox* Text(QWidget* parent, const QString& name, int left, int top, int width,
                const QString& tooltip = {});
QLabel* Label(QWidget* parent, const QString& name, const QString& caption, int left, int top,
              int width);
ScClickLabel* Unit_Label(QWidget* parent, const QString& name, const QString& caption, int left,
                         int top, int width);
QRadioButton* Option(QWidget* parent, const QString& name, const QString& caption, int left,
                     int top, int width);
QCheckBox* Check(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                 int width);
QComboBox* Combo(QWidget* parent, const QString& name, int left, int top, int width,
                 const QStringList& items, bool editable);
// A spinner placed just right of its text box, with the limits of the
// field's description row in the layout.
ScUpDown* Spinner(QWidget* parent, const QString& name, ScTextBox* buddy, SC_Field field, bool v3);

// The two layouts and the shared controls (one file each).
void Build_Old_Layout(QWidget* parent, ScControls& c);
void Build_Analog_View(QWidget* parent, ScControls& c);
void Build_Motion_View(QWidget* parent, ScControls& c);
void Build_IO_And_PWM_Views(QWidget* parent, ScControls& c);
void Build_Anti_Stall_View(QWidget* parent, ScControls& c);
void Build_Common(QWidget* parent, ScControls& c);
// Fills ScControls::Fields from the description rows' control names and gives
// each control its row's tooltip. Every named control must exist.
void Map_Fields(const QWidget* root, ScControls& c);
}  // namespace sc_build
