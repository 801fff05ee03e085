#pragma once

#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QWidget;

// The File menu of an editor, entries by index as designed:
//
//   mFile_0 "&Open", 1 separator, 2 "&Save", 3 "Save &As...", 4 separator,
//   5 the window's own "E&xit", 6 separator above the recently opened files
//   (hidden while there are none), 7 + i recent file i.
//
// A click runs the editor's command for its entry. The editor keeps its
// files and the recent list; the menu shows the list and asks the closing
// question about unsaved changes.
class EditorFileMenu : public QObject {
  public:
    static constexpr int Open_Entry = 0;
    static constexpr int Save_Entry = 2;
    static constexpr int Save_As_Entry = 3;
    static constexpr int Exit_Entry = 5;
    static constexpr int Recent_Separator = 6;
    static constexpr int First_Recent = 7;

    // What the entries do.
    struct Commands {
        std::function<void()> Open;
        std::function<void()> Save;
        std::function<void()> Save_As;
        std::function<void()> Exit;
        // recent: the place of the file in the recent list (0 the newest).
        std::function<void(int recent)> Open_Recent;
        // "History…" (mFile_History, after Save As): the device's earlier
        // writes; no entry without it.
        std::function<void()> History;
    };

    // A message box with these buttons and icon; returns the button chosen.
    using Ask_Function = std::function<QMessageBox::StandardButton(
        const QString& text, const QString& title, QMessageBox::StandardButtons buttons,
        QMessageBox::Icon icon)>;
    // Asks with a modal message box over the window.
    static Ask_Function Message_Box(QWidget* window);

    explicit EditorFileMenu(Commands commands, QObject* parent = nullptr);

    // Puts entries 0..4 before the window's Exit entry and 6 after it.
    void Build(QMenu* menu, QAction* exit);
    // Runs the command of entry index; an index without one does nothing.
    void Click(int index);
    // The recent entries get these captions, one each from entry 7 on; the
    // entries beyond them hide. Nothing happens before Build.
    void Show_Recent(const QStringList& captions);

    // The closing question: with unsaved changes ("changed" reads true) asks
    // "Save Changes?" with Yes, No and Cancel. True when the window may
    // close: No closes, Cancel keeps the window open, and Yes runs save (or,
    // without one, the Save entry) and closes only when "changed" reads false
    // afterwards.
    bool Confirm_Close(const std::function<bool()>& changed, const Ask_Function& ask,
                       const std::function<void()>& save = {});

  private:
    QAction* Entry(int index) const;
    void Add_Entry(int index, QAction* item);

    Commands commands_;
    QMenu* menu_ = nullptr;
    std::vector<QAction*> entries_;  // by entry index; nullptr for none yet
};
