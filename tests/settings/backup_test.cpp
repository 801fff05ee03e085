#include "settings/backup.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "settings_test_files.h"

namespace {

TEST(SettingsBackup, NamesTheBackup) {
    const char* cases[][2] = {
        {"SPI_Interface.Ini", "SPI_Interface.bak"},
        {"/work/Job.osc", "/work/Job.bak"},
        {"notes", "notes.bak"},
        {"/home/u/my.dir/notes", "/home/u/my.dir/notes.bak"},  // a folder's "." is not the name's
        {"archive.tar.gz", "archive.tar.bak"},
        {"trailing.", "trailing.bak"},
        {"", ".bak"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Backup_Name(c[0]), c[1]) << c[0];
    }
    // Setup files keep their whole name, so "SpeedControl.OSC" and the
    // editor's "SpeedControl.Ini" never share a backup.
    EXPECT_EQ(Backup_Name("/work/SpeedControl.OSC", Backup_Naming::Append),
              "/work/SpeedControl.OSC.bak");
    EXPECT_EQ(Backup_Name("/work/Job.osc", Backup_Naming::Append), "/work/Job.osc.bak");
}

TEST(SettingsBackup, ReplacesTheOlderBackup) {
    ScratchDir dir;
    const QString notes = dir.Path("notes");
    ScratchDir::Write(notes, "new");
    ScratchDir::Write(dir.Path("notes.bak"), "old backup");
    Backup_File(notes);
    EXPECT_FALSE(QFileInfo::exists(notes));
    EXPECT_EQ(ScratchDir::Read(dir.Path("notes.bak")), "new");

    // Nothing to do for an empty path, a missing file or a folder.
    Backup_File(QString());
    Backup_File(dir.Path("missing.osc"));
    EXPECT_FALSE(QFileInfo::exists(dir.Path("missing.bak")));
    QDir(dir.Root()).mkdir("folder.osc");
    Backup_File(dir.Path("folder.osc"));
    EXPECT_TRUE(QFileInfo(dir.Path("folder.osc")).isDir());

    // A file that already carries the backup name stays where it is.
    const QString own = dir.Path("Job.bak");
    ScratchDir::Write(own, "setup");
    Backup_File(own);
    EXPECT_EQ(ScratchDir::Read(own), "setup");
}

TEST(SettingsBackup, WritingKeepsThePreviousFileAsBackup) {
    ScratchDir dir;
    const QString file = dir.Path("SpeedControl.Ini");
    EXPECT_TRUE(Write_File_With_Backup(file, "first"));
    EXPECT_FALSE(QFileInfo::exists(dir.Path("SpeedControl.bak")));
    EXPECT_TRUE(Write_File_With_Backup(file, "second"));
    EXPECT_TRUE(Write_File_With_Backup(file, "third"));
    EXPECT_EQ(ScratchDir::Read(file), "third");
    EXPECT_EQ(ScratchDir::Read(dir.Path("SpeedControl.bak")), "second");
    EXPECT_EQ(QDir(dir.Root()).entryList(QDir::Files).size(), 2);  // no temporary left behind

    // A write that cannot start touches neither the file nor its backup.
    QDir(dir.Root()).mkdir("taken.Ini");
    EXPECT_FALSE(Write_File_With_Backup(dir.Path("taken.Ini"), "x"));
    EXPECT_FALSE(Write_File_With_Backup(dir.Path("no/dir/x.Ini"), "x"));
    EXPECT_FALSE(Write_File_With_Backup(QString(), "x"));
    EXPECT_EQ(ScratchDir::Read(file), "third");
}

}  // namespace
