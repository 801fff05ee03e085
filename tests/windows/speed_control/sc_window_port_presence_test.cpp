// The editor when its bridge is unplugged and plugged in again: the device is
// read again only when nothing the user typed can be lost, and nothing is
// ever written on the window's own initiative.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "sc_window_fixture.h"

TEST_F(ScWindowTest, ABridgeThatComesBackIsReadAgainOnlyWhenNothingTypedCanBeLost) {
    struct Case {
        const char* Name;
        const char* Typed;  // into txtVM before the bridge goes; nullptr: nothing
        bool Read_Again;
    };
    for (const Case& c :
         {Case{"nothing typed", nullptr, true}, Case{"a changed value", "15000", false},
          Case{"an empty box", "", false}}) {
        SCOPED_TRACE(c.Name);
        Attach('U', "2.0");
        Use_Pre3_Settings();
        Open();
        if (c.Typed != nullptr) {
            Box("txtVM")->setText(QString::fromLatin1(c.Typed));
        }
        const std::size_t seen = device->Transactions().size();

        window->Port_Gone();
        EXPECT_EQ(Find<QLabel>("lblCommunications")->text(), "Disconnected");
        // The device changes while it is away.
        device->Settings().VM = 18000;
        window->Device_Back();

        EXPECT_EQ(Find<QLabel>("lblCommunications")->text(), "Connected - LPT1");
        EXPECT_TRUE(Requests(0x80).empty()) << "nothing is written";
        if (c.Read_Again) {
            EXPECT_GT(device->Transactions().size(), seen);
            EXPECT_EQ(Text("txtVM"), "18000");
        } else {
            EXPECT_EQ(device->Transactions().size(), seen) << "Recall! is left to the user";
            EXPECT_EQ(Text("txtVM"), QString::fromLatin1(c.Typed));
        }
        delete window.data();
    }
}
