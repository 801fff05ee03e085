#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <cstddef>

// Saving a file so that it is either wholly replaced or left as it was.
//
// The new contents go to a temporary file in the same folder; every write,
// the sync to disk and the close are checked. When a backup is wanted, the
// old file is hard-linked (or, where links cannot be made, copied and
// synced) to a second temporary name. The new file is then renamed over the
// real name and the old file's copy over the backup name, and the folder is
// synced. No name is ever missing: at any moment the real name holds the
// whole old or the whole new contents, and the backup name the previous
// backup or the whole old file.

// The points a save passes, in order. Steps for the backup are passed only
// when the file existed before.
enum class Save_Step {
    Temporary_Written,  // the new contents are complete and synced under a temporary name
    Backup_Prepared,    // the old file also has a temporary name of its own
    File_Replaced,      // the new file holds the real name
    Backup_Replaced,    // the old file holds the backup name
    Folder_Synced,
};

// The system calls a save makes. The default makes them for real; a test can
// make any of them fail, or stop a save dead after a step as a kill would.
class SaveSystem {
  public:
    virtual ~SaveSystem() = default;
    virtual ssize_t Write(int fd, const char* data, std::size_t size);
    virtual int Sync(int fd);
    virtual int Close(int fd);
    virtual int Link(const char* from, const char* to);
    virtual int Rename(const char* from, const char* to);
    virtual int Sync_Folder(int fd);
    // False ends the save at once, with nothing cleaned up.
    virtual bool Go_On(Save_Step step);
};

// The outcome of a save; reason holds the system's message when it failed.
struct SaveResult {
    bool Saved = false;
    QString Reason;
};

// Writes contents to path. With a backup name (not path itself) and an
// existing file at path, the old file becomes the backup. A failure leaves
// the file and the backup as they were, removes the temporary files, and
// says why. A folder that cannot be synced is not a failure: everything
// written is already on disk.
SaveResult Save_File(const QString& path, const QByteArray& contents,
                     const QString& backup = QString());
SaveResult Save_File(const QString& path, const QByteArray& contents, const QString& backup,
                     SaveSystem& system);
