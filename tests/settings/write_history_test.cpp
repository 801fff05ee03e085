// The history of writes: one setup file per write that changes something,
// found again per device, newest first, the oldest pruned.
#include "settings/write_history.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "settings_test_files.h"

namespace {

// Held and Written differ only in MRC, 25 against 30, so an entry built from them records exactly
// one change.
const QByteArray Held = "[MotorInterface]\r\nVer=1\r\n\r\n[Setup]\r\nMRC=25\r\nMHC=5\r\n";
const QByteArray Written = "[MotorInterface]\r\nVer=1\r\n\r\n[Setup]\r\nMRC=30\r\nMHC=5\r\n";

// The device's start directory is the scratch root; its entries are named family, ID and time
// stamp with the .mot suffix, and a second ID gives a separate history.
History_Device Device(const ScratchDir& dir, const QString& id = QStringLiteral("AB1")) {
    return {dir.Root(), QStringLiteral("MotorInterface"), id, QStringLiteral(".mot")};
}

TEST(WriteHistory, AnEntryLoadsAsTheHeldSetupAndNamesWhatWasWritten) {
    // Equal held and written setups give empty bytes; otherwise the entry is the held setup
    // followed by a [Written] section carrying the written setup's keys.
    EXPECT_TRUE(History_File_Bytes(Held, Held).isEmpty()) << "a write that changes nothing";
    const QByteArray bytes = History_File_Bytes(Held, Written);
    EXPECT_TRUE(bytes.startsWith(Held));
    EXPECT_TRUE(bytes.endsWith("\r\n[Written]\r\nMRC=30\r\nMHC=5\r\n")) << bytes.constData();

    ScratchDir dir;
    // The time is cut to the second in the file name, so two writes within one second produce the
    // same base name.
    const QDateTime when(QDate(2026, 12, 15), QTime(10, 15, 2));
    const QString path = History_Path(Device(dir), when);
    EXPECT_EQ(QFileInfo(path).fileName(), "MotorInterface_AB1_20261215-101502.mot");
    QString reason;
    // Once the file exists, History_Path for the same second must choose a name with a _2 suffix,
    // as the next check shows.
    ASSERT_TRUE(Keep_History_File(Device(dir), path, bytes, &reason)) << reason.toStdString();
    // A second write in the same second gets a name of its own.
    EXPECT_EQ(QFileInfo(History_Path(Device(dir), when)).fileName(),
              "MotorInterface_AB1_20261215-101502_2.mot");

    // Reading the entry back pairs each key whose held and written values differ; MHC is 5 in both
    // and so is not listed.
    const std::vector<History_Change> changes = History_Changes(path);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Key, "MRC");
    EXPECT_EQ(changes[0].Held, "25");
    EXPECT_EQ(changes[0].Written, "30");
}

TEST(WriteHistory, ProgramsKeepingEntriesAtOnceNeverShareAName) {
    // Devices of one user ID written side by side by programs of their own:
    // each chose its name before any of them kept its file.
    ScratchDir dir;
    const QDateTime when(QDate(2026, 12, 15), QTime(10, 15, 2));
    // All three keep calls get this same path, so Keep_History_File itself must notice the taken
    // name and add _2 and _3 instead of overwriting.
    const QString chosen = History_Path(Device(dir), when);
    // Three distinct non-empty entries, so each file's contents can be told apart afterwards.
    const QByteArray entries[] = {History_File_Bytes(Held, Written),
                                  History_File_Bytes(Written, Held),
                                  History_File_Bytes(Held, Held + "MHC=6\r\n")};
    for (const QByteArray& bytes : entries) {
        QString reason;
        ASSERT_TRUE(Keep_History_File(Device(dir), chosen, bytes, &reason)) << reason.toStdString();
    }
    const QStringList names = QDir(QFileInfo(chosen).absolutePath()).entryList(QDir::Files);
    EXPECT_EQ(names, QStringList({"MotorInterface_AB1_20261215-101502.mot",
                                  "MotorInterface_AB1_20261215-101502_2.mot",
                                  "MotorInterface_AB1_20261215-101502_3.mot"}));
    // The second file holds the reverse write, whose written MRC is 25, which shows the files were
    // stored in keep order under rising suffixes.
    EXPECT_EQ(History_Changes(QFileInfo(chosen).absolutePath() +
                              "/MotorInterface_AB1_20261215-101502_2.mot")[0]
                  .Written,
              "25");
    EXPECT_EQ(History_Of(Device(dir)).size(), 3u);
}

TEST(WriteHistory, EachDeviceFindsItsOwnEntriesNewestFirstAndKeepsFifty) {
    ScratchDir dir;
    // The folder is made first because ScratchDir::Write does not create directories.
    QDir(dir.Root()).mkpath(QStringLiteral("history"));
    const QDateTime start(QDate(2026, 12, 1), QTime(8, 0, 0));
    // 53 entries one minute apart, the last at 52 minutes after the start.
    for (int k = 0; k < 53; ++k) {
        ScratchDir::Write(History_Path(Device(dir), start.addSecs(k * 60)), Held);
    }
    // Same second twice, another device, another family, a stray file.
    ScratchDir::Write(History_Path(Device(dir), start.addSecs(52 * 60)), Held);
    // Another ID's entry must neither be listed nor pruned with AB1's history.
    ScratchDir::Write(History_Path(Device(dir, "XY9"), start), Held);
    // A different family and a name with no time stamp: neither matches the device, so neither is
    // listed or deleted.
    ScratchDir::Write(dir.Path("history/SpeedControl_AB1_20261201-080000.osc"), Held);
    ScratchDir::Write(dir.Path("history/MotorInterface_AB1_notes.mot"), Held);

    std::vector<History_Entry> entries = History_Of(Device(dir));
    // 53 timed entries plus the same-second duplicate give 54.
    ASSERT_EQ(entries.size(), 54u);
    // Newest first; of two entries in one second, the suffixed one comes first.
    EXPECT_TRUE(entries[0].Path.endsWith("_20261201-085200_2.mot"))
        << entries[0].Path.toStdString();
    EXPECT_TRUE(entries[1].Path.endsWith("_20261201-085200.mot"));
    EXPECT_EQ(entries.back().When, start);

    // Keeping History_Kept_Per_Device of 54: the duplicate pair at 52 minutes plus 51 down to 4
    // make fifty, so the entries at 0 to 3 minutes are deleted.
    Prune_History(Device(dir));
    entries = History_Of(Device(dir));
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(History_Kept_Per_Device));
    EXPECT_TRUE(entries[0].Path.endsWith("_20261201-085200_2.mot"));
    EXPECT_EQ(entries.back().When, start.addSecs(4 * 60)) << "the oldest four are gone";
    EXPECT_EQ(History_Of(Device(dir, "XY9")).size(), 1u);
    EXPECT_TRUE(QFileInfo::exists(dir.Path("history/SpeedControl_AB1_20261201-080000.osc")));
    EXPECT_TRUE(QFileInfo::exists(dir.Path("history/MotorInterface_AB1_notes.mot")));
}

TEST(WriteHistory, AWriteGoesAheadOnlyWhenItsEntryIsKept) {
    struct Case {
        const char* What;
        bool Enabled;
        bool Start_Dir;
        bool Folder_Blocked;
        QByteArray Written_Setup;
        bool Refused;
        int Files;
    };
    // Only an uncreatable history folder refuses the write; history off, no settings folder or no
    // change let it go ahead with no file kept.
    const Case cases[] = {
        {"kept", true, true, false, Written, false, 1},
        {"history off", false, true, false, Written, false, 0},
        {"no settings folder", true, false, false, Written, false, 0},
        {"nothing changes", true, true, false, Held, false, 0},
        {"the folder cannot be made", true, true, true, Written, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ScratchDir dir;
        if (c.Folder_Blocked) {
            // A plain file named history occupies the folder's path, so the folder cannot be
            // created.
            ScratchDir::Write(dir.Path("history"), "a file in the folder's place");
        }
        History_Device device = Device(dir);
        if (!c.Start_Dir) {
            // An empty start directory stands for having no settings folder.
            device.Start_Dir.clear();
        }
        // Returns a refusal text only when the write must not go ahead; that text must say nothing
        // was written and mention the history.
        const std::optional<QString> refusal =
            Keep_Before_Write(device, c.Enabled, Held, c.Written_Setup);
        EXPECT_EQ(refusal.has_value(), c.Refused);
        if (refusal) {
            EXPECT_TRUE(refusal->contains("Nothing was written")) << refusal->toStdString();
            EXPECT_TRUE(refusal->contains("history")) << refusal->toStdString();
        }
        EXPECT_EQ(History_Of(Device(dir)).size(), static_cast<std::size_t>(c.Files));
    }
}

}  // namespace
