/*
 * Builds the status text for a device's port and shows it in a label coloured by connection state.
 */
#include "windows/common/connection_status.h"

#include <QLabel>

#include "core/colours.h"
#include "windows/common/fore_colour.h"

QString Connected_Port_Text(int port_index, const QString& serial_word) {
    // Index 5 gives serial_word + "1", index 3 gives "LPT3", and anything below 1, negatives
    // included, falls to the non-standard text.
    if (port_index > 4) {
        return QStringLiteral("Connected - ") + serial_word + QString::number(port_index - 4);
    }
    if (port_index >= 1) {
        return QStringLiteral("Connected - LPT") + QString::number(port_index);
    }
    return QStringLiteral("Connected - Non-Std LPT");
}

void Show_Connection_Label(QLabel* label, bool connected, const QString& text) {
    label->setText(text);
    Set_Fore_Colour(label, connected ? colour::Black : colour::Red);
}
