/*
 * Checks the connection texts and label colour. Index 0 or below reads as a non-standard LPT, and
 * 1 to 4 as LPT1 to LPT4. From 5 up the index names a serial port numbered index minus 4, using
 * the given word, so 14 with "Comm" gives Comm10. The label is black while connected and red
 * otherwise.
 */
#include "windows/common/connection_status.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "core/colours.h"
#include "windows/common/fore_colour.h"

namespace {

TEST(ConnectionStatus, PortTextNamesThePortOfTheConnection) {
    const struct {
        int port_index;
        const char* serial_word;
        const char* text;
    } cases[] = {
        {0, "COMM", "Connected - Non-Std LPT"}, {-1, "COMM", "Connected - Non-Std LPT"},
        {1, "COMM", "Connected - LPT1"},        {4, "Comm", "Connected - LPT4"},
        {5, "COMM", "Connected - COMM1"},       {5, "Comm", "Connected - Comm1"},
        {7, "COMM", "Connected - COMM3"},       {14, "Comm", "Connected - Comm10"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Connected_Port_Text(c.port_index, c.serial_word), c.text)
            << c.port_index << " " << c.serial_word;
    }
}

TEST(ConnectionStatus, LabelIsBlackWhileConnectedAndRedOtherwise) {
    QLabel label;
    Show_Connection_Label(&label, false, "Disconnected");
    EXPECT_EQ(label.text(), "Disconnected");
    EXPECT_EQ(label.palette().color(QPalette::WindowText), To_QColor(colour::Red));

    Show_Connection_Label(&label, true, "Connected - LPT1");
    EXPECT_EQ(label.text(), "Connected - LPT1");
    EXPECT_EQ(label.palette().color(QPalette::WindowText), To_QColor(colour::Black));
}

}  // namespace
