/*
 * Maps an integer dialog kind to a fixed table row that sets the dialog's title, open or save
 * mode, default extension, filters and the shared-state path field it reads and writes.
 * File_Dialog_Request builds the request from that row and seeds the start name from the field's
 * current value. Select_File looks the kind up again, passes the request to the injected
 * FileDialogService, adds the default extension where needed and stores the answer back into the
 * same field. An unknown kind yields a request holding only a title, and Select_File refuses it
 * before any dialog is asked.
 */
#include "settings/file_dialog.h"

#include <QFileInfo>
#include <array>

#include "core/shared_state.h"

namespace {

enum class PathField { MI_Setup, SC_Setup, Upgrade };
enum class Filter { Motor, Speed, Upgrade };

struct FileKind {
    int kind;
    bool save;
    const char* title;
    const char* extension;     // appended to a name typed without one
    const char* family_files;  // upgrade kinds: the family's file names
    Filter filter;
    PathField field;
};

// Each kind number appears once here, and Find_Kind returns the first match. The open and save
// rows of a family share filter and field, so a name saved under 22 becomes the start name of the
// next kind 2 open.
constexpr std::array<FileKind, 7> File_Kinds{{
    {2, false, "Select Setup File", "mot", "", Filter::Motor, PathField::MI_Setup},
    {22, true, "Select Setup File", "mot", "", Filter::Motor, PathField::MI_Setup},
    {3, false, "Select Setup File", "osc", "", Filter::Speed, PathField::SC_Setup},
    {23, true, "Select Setup File", "osc", "", Filter::Speed, PathField::SC_Setup},
    {4, false, "Select QRA Upgrade File", "", "QRA*.nrv", Filter::Upgrade, PathField::Upgrade},
    {5, false, "Select QRB Upgrade File", "", "QRB*.nrv", Filter::Upgrade, PathField::Upgrade},
    {6, false, "Select Quorin Upgrade File", "", "QR*.nrv", Filter::Upgrade, PathField::Upgrade},
}};

// A linear scan over the rows that returns nullptr for any number not in the table; both public
// functions check for that before use.
const FileKind* Find_Kind(int kind) {
    for (const FileKind& entry : File_Kinds) {
        if (entry.kind == kind) {
            return &entry;
        }
    }
    return nullptr;
}

// The kind's path field (const or not, as the state).
template <typename State>
auto& Path_Of(State& state, PathField field) {
    switch (field) {
        case PathField::MI_Setup:
            return state.MI_Setup_File;
        case PathField::SC_Setup:
            return state.SC_Setup_File;
        case PathField::Upgrade:
            break;
    }
    // Upgrade falls through to here so that every path returns a reference; auto& keeps the const
    // of the state, so File_Dialog_Request gets a read-only field and Select_File a writable one.
    return state.Upgrade_File;
}

QStringList Filters_Of(const SharedState& state, const FileKind& entry) {
    switch (entry.filter) {
        case Filter::Motor:
            return {QStringLiteral("Setup Files (*.mot)"), QStringLiteral("All Files (*)")};
        case Filter::Speed:
            return {QStringLiteral("Setup Files (*.osc)"), QStringLiteral("All Files (*)")};
        case Filter::Upgrade:
            break;
    }
    // The hex pattern is offered only when the state allows it. The second filter limits the list
    // to the family's own names from the table, e.g. kind 5 offers QRB*.nrv.
    return {state.Allow_Hex_Files ? QStringLiteral("UPGRADE Files (*.nrv *.hex)")
                                  : QStringLiteral("UPGRADE Files (*.nrv)"),
            QString::fromLatin1(entry.family_files)};
}

}  // namespace

FileDialogRequest File_Dialog_Request(const SharedState& state, int kind) {
    FileDialogRequest request;
    // Set before the lookup so that an unknown kind still returns a titled open request with no
    // filters and no extension.
    request.Title = QStringLiteral("Select Setup File");
    const FileKind* entry = Find_Kind(kind);
    if (entry == nullptr) {
        return request;
    }
    request.Save = entry->save;
    request.Title = QString::fromLatin1(entry->title);
    request.Default_Extension = QString::fromLatin1(entry->extension);
    request.Filters = Filters_Of(state, *entry);
    request.Start_Name = Path_Of(state, entry->field);
    return request;
}

bool Select_File(SharedState& state, FileDialogService& dialog, int kind) {
    const FileKind* entry = Find_Kind(kind);
    if (entry == nullptr) {
        return false;
    }
    // Rebuilt from the same unchanged state, so its start name is the field's value from before
    // the dialog.
    const FileDialogRequest request = File_Dialog_Request(state, kind);
    QString chosen = dialog.Ask(request);
    if (chosen.isEmpty()) {
        return false;
    }
    // A name typed without an extension gets the kind's one: always when
    // saving, and when opening only if no file of the typed name exists.
    const bool has_extension = QFileInfo(chosen).fileName().contains(u'.');
    // For example, saving kind 22 as "job" stores "job.mot", and opening kind 3 as "job" stores
    // "job.osc" unless a file named job exists. "job.v2" is kept as typed, and upgrade kinds are
    // never changed because their extension is empty.
    if (!request.Default_Extension.isEmpty() && !has_extension &&
        (request.Save || !QFileInfo::exists(chosen))) {
        chosen += u'.' + request.Default_Extension;
    }
    Path_Of(state, entry->field) = chosen;
    return true;
}
