#include "settings/safe_save.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>

#include "settings/backup.h"
#include "settings/ini_file.h"
#include "settings_test_files.h"

namespace {

const QByteArray Old_File = "[Setup]\r\nVI=400\r\n";
const QByteArray Old_Backup = "[Setup]\r\nVI=300\r\n";
const QByteArray New_File = "[Setup]\r\nVI=500\r\n" + QByteArray(64 * 1024, ';');

// Makes one call of a save fail, or stops the save dead after a step as a
// kill would. A write made to fail writes part of its bytes, and every
// write after it fails as on a full disk.
class FaultySystem : public SaveSystem {
  public:
    ssize_t Write(int fd, const char* data, std::size_t size) override {
        if (disk_full_) {
            errno = ENOSPC;
            return -1;
        }
        if (Fails("Write")) {
            disk_full_ = true;
            return SaveSystem::Write(fd, data, size / 2);
        }
        return SaveSystem::Write(fd, data, size);
    }
    int Sync(int fd) override { return Fails("Sync") ? -1 : SaveSystem::Sync(fd); }
    // A close that fails has still let go of the file.
    int Close(int fd) override {
        if (Fails("Close")) {
            SaveSystem::Close(fd);
            errno = ENOSPC;
            return -1;
        }
        return SaveSystem::Close(fd);
    }
    int Link(const char* from, const char* to) override {
        if (!Links) {
            errno = EPERM;
            return -1;
        }
        return Fails("Link") ? -1 : SaveSystem::Link(from, to);
    }
    int Rename(const char* from, const char* to) override {
        return Fails("Rename") ? -1 : SaveSystem::Rename(from, to);
    }
    int Sync_Folder(int fd) override { return Fails("Sync_Folder") ? -1 : SaveSystem::Sync(fd); }
    bool Go_On(Save_Step step) override { return step != Stop_After; }

    int Fail_At = -1;  // the call that fails, counted from 0
    bool Links = true;
    std::optional<Save_Step> Stop_After;
    QString Failed;  // the call that was made to fail

  private:
    bool Fails(const char* call) {
        if (calls_++ != Fail_At) {
            return false;
        }
        Failed = QString::fromLatin1(call);
        errno = ENOSPC;
        return true;
    }

    int calls_ = 0;
    bool disk_full_ = false;
};

struct Files {
    ScratchDir dir;
    QString file = dir.Path("SpeedControl.Ini");
    QString backup = dir.Path("SpeedControl.bak");

    Files() {
        ScratchDir::Write(file, Old_File);
        ScratchDir::Write(backup, Old_Backup);
    }
    QStringList Names() const { return QDir(dir.Root()).entryList(QDir::Files, QDir::Name); }
};

// Every call a save makes is made to fail in turn: the file and its backup
// stay exactly as they were and no temporary is left, unless the call had a
// way round it (a link that cannot be made is a copy; a folder that cannot
// be synced holds files already on disk).
TEST(SafeSave, AFailedCallLeavesFileAndBackupAsTheyWere) {
    for (const bool links : {true, false}) {
        for (int call = 0;; ++call) {
            SCOPED_TRACE(QStringLiteral("links %1, call %2").arg(links).arg(call).toStdString());
            Files files;
            FaultySystem system;
            system.Links = links;
            system.Fail_At = call;
            const SaveResult result = Save_File(files.file, New_File, files.backup, system);
            const bool worked_round = system.Failed == "Link" || system.Failed == "Sync_Folder";
            if (system.Failed.isEmpty() || worked_round) {
                EXPECT_TRUE(result.Saved) << system.Failed.toStdString();
                EXPECT_EQ(ScratchDir::Read(files.file), New_File);
                EXPECT_EQ(ScratchDir::Read(files.backup), Old_File);
                EXPECT_EQ(files.Names().size(), 2);
                if (system.Failed.isEmpty()) {
                    break;
                }
                continue;
            }
            SCOPED_TRACE(system.Failed.toStdString());
            EXPECT_FALSE(result.Saved);
            EXPECT_EQ(result.Reason, QString::fromLocal8Bit(std::strerror(ENOSPC)));
            EXPECT_EQ(ScratchDir::Read(files.file), Old_File);
            EXPECT_EQ(ScratchDir::Read(files.backup), Old_Backup);
            EXPECT_EQ(files.Names(), (QStringList{"SpeedControl.Ini", "SpeedControl.bak"}));
        }
    }

    // A first save that fails leaves no file at all.
    ScratchDir dir;
    FaultySystem system;
    system.Fail_At = 0;
    EXPECT_FALSE(Save_File(dir.Path("new.Ini"), New_File, dir.Path("new.bak"), system).Saved);
    EXPECT_TRUE(QDir(dir.Root()).entryList(QDir::Files).isEmpty());
}

// A save stopped dead after any step (the program killed) leaves the whole
// old or the whole new file under the name, and the old backup or the whole
// old file as the backup; the next save goes ahead as usual and removes the
// temporaries the stopped one left, and nothing else.
TEST(SafeSave, AStopAfterAnyStepLeavesWholeFiles) {
    const struct {
        Save_Step step;
        const QByteArray& file;
        const QByteArray& backup;
    } cases[] = {
        {Save_Step::Temporary_Written, Old_File, Old_Backup},
        {Save_Step::Backup_Prepared, Old_File, Old_Backup},
        {Save_Step::File_Replaced, New_File, Old_Backup},
        {Save_Step::Backup_Replaced, New_File, Old_File},
        {Save_Step::Folder_Synced, New_File, Old_File},
    };
    for (const bool links : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(QStringLiteral("links %1, step %2")
                             .arg(links)
                             .arg(static_cast<int>(c.step))
                             .toStdString());
            Files files;
            FaultySystem system;
            system.Links = links;
            system.Stop_After = c.step;
            EXPECT_FALSE(Save_File(files.file, New_File, files.backup, system).Saved);
            EXPECT_EQ(ScratchDir::Read(files.file), c.file);
            EXPECT_EQ(ScratchDir::Read(files.backup), c.backup);

            const QByteArray before = ScratchDir::Read(files.file);
            ScratchDir::Write(files.dir.Path("Other.Ini.new-k3x9"), "another file's");
            ScratchDir::Write(files.dir.Path("SpeedControl.Ini.new-notes.txt"), "the user's");
            EXPECT_TRUE(Save_File(files.file, "[Setup]\r\nVI=600\r\n", files.backup).Saved);
            EXPECT_EQ(ScratchDir::Read(files.file), "[Setup]\r\nVI=600\r\n");
            EXPECT_EQ(ScratchDir::Read(files.backup), before);
            EXPECT_EQ(files.Names(),
                      (QStringList{"Other.Ini.new-k3x9", "SpeedControl.Ini",
                                   "SpeedControl.Ini.new-notes.txt", "SpeedControl.bak"}));
        }
    }
}

// While it lives, no file this process writes may grow beyond limit bytes:
// a write past it is cut short and the next one fails, as on a full disk.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t limit) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        lowered.rlim_cur = limit;
        set_ = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, old_handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool Set() const { return set_; }

  private:
    rlimit saved_{};
    void (*old_handler_)(int) = SIG_DFL;
    bool set_ = false;
};

// The real system refusing part of a write: every writer fails, and the
// file and its backup are left as they were.
TEST(SafeSave, AWriteCutShortByTheSystemFails) {
    Files files;
    const QString ini = files.dir.Path("notes.ini");
    ScratchDir::Write(ini, Old_File);
    {
        FileSizeLimit limit(4096);
        if (!limit.Set()) {
            GTEST_SKIP() << "the file size limit cannot be lowered";
        }
        const SaveResult result = Save_File(files.file, New_File, files.backup);
        EXPECT_FALSE(result.Saved);
        EXPECT_EQ(result.Reason, QString::fromLocal8Bit(std::strerror(EFBIG)));
        QString reason;
        EXPECT_FALSE(Write_File_With_Backup(files.file, New_File, Backup_Naming::Append, &reason));
        EXPECT_EQ(reason, result.Reason);
        EXPECT_FALSE(Write_File_Atomically(ini, New_File));
        EXPECT_FALSE(INI_Put_String(ini, "Setup", "Notes", QString(8192, u'x')));
    }
    EXPECT_EQ(ScratchDir::Read(files.file), Old_File);
    EXPECT_EQ(ScratchDir::Read(files.backup), Old_Backup);
    EXPECT_EQ(ScratchDir::Read(ini), Old_File);
    EXPECT_EQ(files.Names(), (QStringList{"SpeedControl.Ini", "SpeedControl.bak", "notes.ini"}));

    // Without the limit the same writes go through.
    EXPECT_TRUE(INI_Put_String(ini, "Setup", "Notes", QString(8192, u'x')));
    EXPECT_TRUE(Save_File(files.file, New_File, files.backup).Saved);
    EXPECT_EQ(ScratchDir::Read(files.file), New_File);
}

TEST(SafeSave, KeepsTheFilesModeAndSkipsABackupOfItself) {
    Files files;
    ASSERT_TRUE(QFile::setPermissions(files.file, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(Save_File(files.file, New_File, files.backup).Saved);
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(files.file).constData(), &after), 0);
    EXPECT_EQ(after.st_mode & 0777, 0600u);
    EXPECT_EQ(ScratchDir::Read(files.backup), Old_File);

    // No backup asked for, or the backup name is the file's own.
    for (const QString& backup : {QString(), files.file}) {
        ASSERT_TRUE(Save_File(files.file, Old_Backup, backup).Saved);
        EXPECT_EQ(ScratchDir::Read(files.file), Old_Backup);
        EXPECT_EQ(ScratchDir::Read(files.backup), Old_File);
    }
    EXPECT_EQ(files.Names().size(), 2);

    // Nothing is written where no file can be.
    QDir(files.dir.Root()).mkdir("folder.Ini");
    for (const QString& path :
         {QString(), files.dir.Path("folder.Ini"), files.dir.Path("no/x.Ini")}) {
        const SaveResult result = Save_File(path, New_File, files.backup);
        EXPECT_FALSE(result.Saved) << path.toStdString();
        EXPECT_FALSE(result.Reason.isEmpty()) << path.toStdString();
    }
    EXPECT_EQ(ScratchDir::Read(files.backup), Old_File);
    EXPECT_TRUE(QFileInfo(files.dir.Path("folder.Ini")).isDir());
}

}  // namespace
