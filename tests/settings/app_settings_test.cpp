/*
 * Tests the application's INI settings and each editor's last-opened list: centring a default
 * window position, the application file loaded at start and saved at exit, the recent-file lists,
 * and how failed saves are reported. Loads fill SharedState from the file and fall back to centred
 * or fixed defaults where a key is missing or unreadable. The tests expect saves to rewrite the
 * whole file with CR LF lines and keep the previous file as .bak. Loads, and the list save, also
 * point INI_File at the file they used.
 */
#include "settings/app_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#include "core/shared_state.h"
#include "settings/last_opened.h"
#include "settings_test_files.h"

namespace {

// A 1920 x 1080 screen at 96 dpi (15 twips a pixel) and a 5000 x 3000 window.
constexpr WindowExtent Main_Extent{28800, 16200, 5000, 3000};

// The application save writes to App_INI_Path, which the tests read back as SPI_Interface.Ini.
SharedState State_In(const ScratchDir& dir) {
    SharedState state;
    state.Start_Dir = dir.Root();
    state.App_Version = "901.0.14";
    state.App_INI_File = App_INI_Path(dir.Root());
    return state;
}

// What action writes to standard error.
QByteArray Error_Output(const std::function<void()>& action) {
    // Flushing first keeps text buffered before the capture out of it.
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    std::FILE* capture = std::tmpfile();
    if (saved < 0 || capture == nullptr) {
        ADD_FAILURE() << "standard error cannot be captured";
        return {};
    }
    ::dup2(::fileno(capture), STDERR_FILENO);
    // The action runs with descriptor 2 pointing at a temporary file.
    action();
    // Flushing again before restoring sends the action's buffered output into the capture rather
    // than to the real standard error.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    QByteArray text;
    // Rewinds to the start of the capture before reading it.
    std::rewind(capture);
    char buffer[512];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, capture)) > 0;) {
        text.append(buffer, static_cast<qsizetype>(n));
    }
    std::fclose(capture);
    return text;
}

// The whole difference is halved and rounded, ties to even. 1001 gives 500.5, which becomes 500;
// -201 gives -100.5, which becomes -100; 1001.5 gives 500.75, which becomes 501.
TEST(SettingsCentred, HalvesTheWholeDifference) {
    const struct {
        double screen, window;
        std::int32_t left;
    } cases[] = {
        {28800, 5000, 11900}, {1001, 0, 500},   {1000.5, 0, 500}, {1001.5, 0, 501},
        {100, 300, -100},     {100, 301, -100}, {0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Centred_Default(c.screen, c.window), c.left) << c.screen << " - " << c.window;
    }
}

// With no file present, the load centres the window: (28800 - 5000) / 2 = 11900 and (16200 - 3000)
// / 2 = 6600. It shows the notice, empties LastConnected and creates no file. The save then writes
// Last_Left and Last_Top, not Open_Left and Open_Top, and a true notice as -1, with no backup
// made. The next load reads those values back into Open_Left and Open_Top.
TEST(SettingsApp, FirstStartThenExitWritesTheNineLines) {
    ScratchDir dir;
    SharedState state = State_In(dir);
    state.Show_MI_Defaults_Notice = false;
    state.Last_Connected = "stale";
    Load_App_Settings(state, state, Main_Extent);
    EXPECT_EQ(state.INI_File, state.App_INI_File);
    EXPECT_EQ(state.Open_Left, 11900);
    EXPECT_EQ(state.Open_Top, 6600);
    EXPECT_TRUE(state.Show_MI_Defaults_Notice);
    EXPECT_EQ(state.Last_Connected, "");
    EXPECT_FALSE(QFileInfo::exists(state.App_INI_File));

    state.Last_Left = -1200;
    state.Last_Top = 345;
    Save_App_Settings(state, state);
    EXPECT_EQ(ScratchDir::Read(dir.Path("SPI_Interface.Ini")),
              "[CORVEX_SPI_Interface]\r\n"
              "Ver=901.0.14\r\n"
              "\r\n"
              "[Setup]\r\n"
              "Left=-1200\r\n"
              "Top=345\r\n"
              "QR_DFLTMSG=-1\r\n"
              "LastConnected=\r\n"
              "\r\n");
    EXPECT_FALSE(QFileInfo::exists(dir.Path("SPI_Interface.bak")));

    SharedState next = State_In(dir);
    Load_App_Settings(next, next, Main_Extent);
    EXPECT_EQ(next.Open_Left, -1200);
    EXPECT_EQ(next.Open_Top, 345);
    EXPECT_TRUE(next.Show_MI_Defaults_Notice);
}

// The file is rebuilt from state, so unknown keys are dropped, and the old bytes move unchanged to
// SPI_Interface.bak. A false notice is saved as 0.
TEST(SettingsApp, SaveRewritesWholeAndKeepsTheBackup) {
    ScratchDir dir;
    SharedState state = State_In(dir);
    const QByteArray old_file = "[Setup]\r\nLeft=1\r\nForeign=dropped\r\n";
    ScratchDir::Write(state.App_INI_File, old_file);
    state.Show_MI_Defaults_Notice = false;
    state.Last_Connected = "Speed Control";
    Save_App_Settings(state, state);
    EXPECT_EQ(ScratchDir::Read(dir.Path("SPI_Interface.bak")), old_file);
    const QByteArray saved = ScratchDir::Read(state.App_INI_File);
    EXPECT_FALSE(saved.contains("Foreign"));
    EXPECT_TRUE(saved.contains("\r\nQR_DFLTMSG=0\r\nLastConnected=Speed Control\r\n\r\n"));
}

struct LoadCase {
    QByteArray setup;  // lines of [Setup]
    std::int32_t left, top;
    bool notice;
    QString last_connected;
};

// QR_DFLTMSG reads true for -1 and "true", and false for 0, "False" and unknown text such as
// "maybe". Left and Top with no leading number, or out of range, stay centred; otherwise the
// leading integer is taken, so "12.7" gives 12 and " 8 px" gives 8. LastConnected keeps at most
// 254 characters.
TEST(SettingsApp, LoadKeepsDefaultsForBadValues) {
    const QString long_name(300, u'n');
    const LoadCase cases[] = {
        {"Left=-300\r\nTop=20\r\nQR_DFLTMSG=-1\r\nLastConnected=Motor Interface\r\n", -300, 20,
         true, "Motor Interface"},
        {"QR_DFLTMSG=False\r\n", 11900, 6600, false, ""},
        {"QR_DFLTMSG=0\r\n", 11900, 6600, false, ""},
        {"QR_DFLTMSG=true\r\n", 11900, 6600, true, ""},
        {"QR_DFLTMSG=maybe\r\n", 11900, 6600, false, ""},
        {"Left=abc\r\nTop=99999999999\r\n", 11900, 6600, true, ""},
        {"Left=12.7\r\nTop= 8 px\r\n", 12, 8, true, ""},
        {"LastConnected=" + long_name.toLatin1() + "\r\n", 11900, 6600, true, long_name.left(254)},
    };
    for (const LoadCase& c : cases) {
        ScratchDir dir;
        SharedState state = State_In(dir);
        ScratchDir::Write(state.App_INI_File, "[Setup]\r\n" + c.setup);
        Load_App_Settings(state, state, Main_Extent);
        EXPECT_EQ(state.Open_Left, c.left) << c.setup.constData();
        EXPECT_EQ(state.Open_Top, c.top) << c.setup.constData();
        EXPECT_EQ(state.Show_MI_Defaults_Notice, c.notice) << c.setup.constData();
        EXPECT_EQ(state.Last_Connected, c.last_connected) << c.setup.constData();
    }
}

// Editor 1's file gets its own section name, the Open position, FileCt and one FileN line per
// entry. Paths are written as UTF-8, so ö becomes the bytes C3 B6, and a fresh load reads every
// value back.
TEST(SettingsLastOpened, SavesTheExactEditorFile) {
    ScratchDir dir;
    SharedState state = State_In(dir);
    state.Editor_INI_File = Editor_INI_Path(dir.Root(), 1);
    state.Open_Left = 2400;
    state.Open_Top = -15;
    state.Last_Opened_Count = 2;
    state.Last_Opened = {"/data/setups/Pump.mot", "/data/J\u00f6rg/Mixer.mot"};
    Save_Last_Opened(state, 1);
    EXPECT_EQ(state.INI_File, state.Editor_INI_File);
    EXPECT_EQ(ScratchDir::Read(dir.Path("MotorInterface.Ini")),
              "[MotorInterface]\r\n"
              "Ver=901.0.14\r\n"
              "\r\n"
              "[Setup]\r\n"
              "Left=2400\r\n"
              "Top=-15\r\n"
              "FileCt=2\r\n"
              "\r\n"
              "[LastOpened]\r\n"
              "File0=/data/setups/Pump.mot\r\n"
              "File1=/data/J\xc3\xb6rg/Mixer.mot\r\n");

    SharedState next = State_In(dir);
    next.Editor_INI_File = state.Editor_INI_File;
    Load_Last_Opened(next, 1, Main_Extent);
    EXPECT_EQ(next.Open_Left, 2400);
    EXPECT_EQ(next.Open_Top, -15);
    EXPECT_EQ(next.Last_Opened_Count, 2);
    EXPECT_EQ(next.Last_Opened, state.Last_Opened);
}

// With no entries, FileCt is 0 and no [LastOpened] section is written. Each later save moves the
// previous file to SpeedControl.bak, so after the third save the backup holds Left=3.
TEST(SettingsLastOpened, EmptyListHasNoListSectionAndSavesTwiceWithBackup) {
    ScratchDir dir;
    SharedState state = State_In(dir);
    state.Editor_INI_File = Editor_INI_Path(dir.Root(), 2);
    state.Open_Left = 1;
    state.Open_Top = 2;
    Save_Last_Opened(state, 2);
    const QByteArray first = ScratchDir::Read(dir.Path("SpeedControl.Ini"));
    EXPECT_EQ(
        first,
        "[SpeedControl]\r\nVer=901.0.14\r\n\r\n[Setup]\r\nLeft=1\r\nTop=2\r\nFileCt=0\r\n\r\n");
    state.Open_Left = 3;
    Save_Last_Opened(state, 2);
    EXPECT_EQ(ScratchDir::Read(dir.Path("SpeedControl.bak")), first);
    state.Open_Left = 4;
    Save_Last_Opened(state, 2);
    EXPECT_TRUE(ScratchDir::Read(dir.Path("SpeedControl.bak")).contains("Left=3\r\n"));
    EXPECT_TRUE(ScratchDir::Read(dir.Path("SpeedControl.Ini")).contains("Left=4\r\n"));
}

// The files written as windows close have no one to show a message to: a
// failed save says so on standard error, in one line naming the file and the
// reason, and leaves the file and its backup as they were.
TEST(SettingsExit, AFailedSaveIsReportedOnStandardError) {
    // Each case saves three times. The save to a good file says nothing. The save into a missing
    // folder prints one line with the path and strerror(ENOENT). The save to an empty path says
    // nothing. The good file is compared last, so neither failure may touch it.
    const struct {
        const char* name;
        const char* file;
        std::function<void(SharedState&)> save;
    } cases[] = {
        {"application settings", "SPI_Interface.Ini",
         [](SharedState& state) { Save_App_Settings(state, state); }},
        {"recent files", "SpeedControl.Ini",
         [](SharedState& state) { Save_Last_Opened(state, 2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        SharedState state = State_In(dir);
        state.Editor_INI_File = Editor_INI_Path(dir.Root(), 2);

        // Written: nothing said.
        EXPECT_EQ(Error_Output([&] { c.save(state); }), "");
        const QByteArray before = ScratchDir::Read(dir.Path(c.file));
        ASSERT_NE(before, "<missing>");

        // A file in a folder that does not exist cannot be saved.
        const QString missing = dir.Path("gone/") + c.file;
        state.App_INI_File = missing;
        state.Editor_INI_File = missing;
        // encodeName gives the path in the local file encoding, the form the expected message is
        // built from.
        const QByteArray expected = "Could not save " + QFile::encodeName(missing) + ": " +
                                    QByteArray(std::strerror(ENOENT)) + "\n";
        EXPECT_EQ(Error_Output([&] { c.save(state); }), expected);

        // Nothing to save to: nothing said.
        state.App_INI_File.clear();
        state.Editor_INI_File.clear();
        EXPECT_EQ(Error_Output([&] { c.save(state); }), "");
        EXPECT_EQ(ScratchDir::Read(dir.Path(c.file)), before);
    }
}

// Loading caps FileCt 32767 at 5 and fills the missing entries with empty text. The save writes
// the capped count and five FileN lines, with /b kept at File1.
TEST(SettingsLastOpened, HugeCountIsWrittenBackAsTheFullList) {
    ScratchDir dir;
    SharedState state = State_In(dir);
    state.Editor_INI_File = Editor_INI_Path(dir.Root(), 2);
    ScratchDir::Write(state.Editor_INI_File,
                      "[Setup]\r\nLeft=1\r\nTop=2\r\nFileCt=32767\r\n[LastOpened]\r\nFile1=/b\r\n");
    Load_Last_Opened(state, 2, Main_Extent);
    Save_Last_Opened(state, 2);
    EXPECT_EQ(ScratchDir::Read(dir.Path("SpeedControl.Ini")),
              "[SpeedControl]\r\nVer=901.0.14\r\n\r\n[Setup]\r\nLeft=1\r\nTop=2\r\nFileCt=5\r\n"
              "\r\n[LastOpened]\r\nFile0=\r\nFile1=/b\r\nFile2=\r\nFile3=\r\nFile4=\r\n");

    // A count set in memory beyond the list's length is cut the same way.
    state.Last_Opened_Count = 32767;
    state.Last_Opened = {"/1", "/2", "/3", "/4", "/5", "/6"};
    Save_Last_Opened(state, 2);
    const QByteArray written = ScratchDir::Read(dir.Path("SpeedControl.Ini"));
    EXPECT_TRUE(written.contains("FileCt=5\r\n")) << written.constData();
    EXPECT_TRUE(written.contains("File4=/5\r\n")) << written.constData();
    EXPECT_FALSE(written.contains("File5")) << written.constData();
}

struct ListCase {
    QByteArray file;
    int count;
    QStringList entries;
};

// Each case starts from another editor's list, count 9 with four entries, which the load must
// replace even with no file. A negative count, one with no number, and 70000 all give an empty
// list. 6 and 32767 give 5. Missing entries are empty, keys match with any case and trimmed
// spaces, and entries past FileCt are ignored.
TEST(SettingsLastOpened, LoadsTheListAsFound) {
    const ListCase cases[] = {
        {"", 0, {}},
        {"[Setup]\r\nFileCt=3\r\n[LastOpened]\r\nFile0=/a.osc\r\n", 3, {"/a.osc", "", ""}},
        {"[Setup]\r\nFileCt=1\r\n[LastOpened]\r\nfile0 = /b.osc \r\nFile1=/c.osc\r\n",
         1,
         {"/b.osc"}},
        {"[Setup]\r\nFileCt=-4\r\n", 0, {}},
        {"[Setup]\r\nFileCt=many\r\n", 0, {}},
        {"[Setup]\r\nFileCt=70000\r\n", 0, {}},
        // A hand-edited count reads no more entries than the editors keep.
        {"[Setup]\r\nFileCt=32767\r\n[LastOpened]\r\nFile0=/a\r\nFile4=/e\r\nFile5=/f\r\n",
         5,
         {"/a", "", "", "", "/e"}},
        {"[Setup]\r\nFileCt=6\r\n", 5, {"", "", "", "", ""}},
        {"[Setup]\r\nFileCt=5\r\n", 5, {"", "", "", "", ""}},
    };
    for (const ListCase& c : cases) {
        ScratchDir dir;
        SharedState state = State_In(dir);
        state.Editor_INI_File = Editor_INI_Path(dir.Root(), 2);
        state.Last_Opened_Count = 9;
        state.Last_Opened = {"from", "the", "other", "editor"};
        if (!c.file.isEmpty()) {
            ScratchDir::Write(state.Editor_INI_File, c.file);
        }
        // The window centres at (28800 - 9000) / 2 = 9900 and (16200 - 7000) / 2 = 4600. No case
        // sets Left or Top, so every load lands there.
        Load_Last_Opened(state, 2, WindowExtent{28800, 16200, 9000, 7000});
        EXPECT_EQ(state.INI_File, state.Editor_INI_File);
        EXPECT_EQ(state.Open_Left, 9900) << c.file.constData();
        EXPECT_EQ(state.Open_Top, 4600) << c.file.constData();
        EXPECT_EQ(state.Last_Opened_Count, c.count) << c.file.constData();
        EXPECT_EQ(state.Last_Opened, c.entries) << c.file.constData();
    }
}

}  // namespace
