#pragma once

#include <QString>
#include <QStringList>

class ClickLabel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;
class TextBox;
class UpDown;

// Small factories for the editors' controls: each names the control, sets
// its caption and places it in twips.
namespace kit {
inline constexpr int Text_Height = 285;
inline constexpr int Label_Height = 195;
inline constexpr int Option_Height = 240;

// "txtAD" with index 0 gives "txtAD_0".
QString Indexed(const char* name, int index);

QGroupBox* Frame(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                 int width, int height);
TextBox* Text(QWidget* parent, const QString& name, int left, int top, int width,
              const QString& tooltip = {});
QLabel* Label(QWidget* parent, const QString& name, const QString& caption, int left, int top,
              int width);
ClickLabel* Unit_Label(QWidget* parent, const QString& name, const QString& caption, int left,
                       int top, int width);
QRadioButton* Option(QWidget* parent, const QString& name, const QString& caption, int left,
                     int top, int width);
QCheckBox* Check(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                 int width);
QComboBox* Combo(QWidget* parent, const QString& name, int left, int top, int width,
                 const QStringList& items, bool editable);
// A spinner placed just right of its text box, stepping between min and max.
UpDown* Spinner(QWidget* parent, const QString& name, QLineEdit* buddy, int min, int max);
}  // namespace kit
