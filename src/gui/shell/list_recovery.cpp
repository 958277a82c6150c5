/*
 * Keeps one recovery file per module in a Recovery/ folder under the data path, and offers those
 * files back at start-up. Write replaces a module's file atomically under its window-class name,
 * then deletes the module's files with any other extension; Remove deletes them all.
 * OfferRecoveredLists collects copies through Find, asks a single Yes/No question that lists each
 * title with its file time, and then either opens each module with its copy or deletes every copy.
 * A file-wide flag, set through SetProgramEnding, stops both the question and the removal once
 * termination has begun.
 */
#include "gui/shell/list_recovery.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "engine/table/atomic_file.h"
#include "gui/shell/module_registry.h"
#include "gui/shell/shell.h"
#include "gui/widgets/test_trace.h"
#include "gui/widgets/user_dialogs.h"

namespace quillux::gui {

namespace {

// This flag is shared by every caller. Only SetProgramEnding writes it; OfferRecoveredLists and
// ProgramEnding read it.
bool gProgramEnding = false;

QString BaseName(ModuleId id) { return QString::fromLatin1(Module(id).windowClass); }

// The copies of one module, whatever their extension. Hidden files are the temporary files of
// an atomic write that never finished.
QStringList CopiesOf(const QString& folder, ModuleId id) {
    const QDir dir(folder);
    QStringList paths;
    // The pattern "<window class>.*" matches every extension. Without QDir::Hidden the filter
    // leaves hidden files out, and QDir::Name sorting makes the first entry the alphabetically
    // first copy.
    for (const QString& name :
         dir.entryList({BaseName(id) + QStringLiteral(".*")}, QDir::Files, QDir::Name)) {
        paths << dir.filePath(name);
    }
    return paths;
}

void Trace(const char* what, ModuleId id) {
    // This returns before building the message, so tracing costs nothing while it is off.
    if (!TestTraceEnabled()) return;
    TestTrace((std::string(what) + ' ' + Module(id).windowClass).c_str());
}

// "QLX Weight Load List" -> "Weight Load List".
QString ListTitle(ModuleId id) {
    QString caption = QString::fromLatin1(Module(id).caption);
    // Only a leading "QLX " is dropped; any other caption passes through unchanged.
    if (caption.startsWith(QStringLiteral("QLX "))) caption.remove(0, 4);
    return caption;
}

}  // namespace

const char* const ListRecovery::kQuestionCaption = "Recover Lists";

QString ListRecovery::Folder(const ShellState& state) {
    return state.DataPath(QStringLiteral("Recovery/"));
}

bool ListRecovery::Write(const ShellState& state, ModuleId id, const QString& extension,
                         const std::string& text) {
    const QString folder = Folder(state);
    // mkpath also succeeds when the folder already exists. If it fails, nothing is written.
    if (!QDir().mkpath(folder)) return false;
    const QString path = folder + BaseName(id) + '.' + extension;
    try {
        engine::WriteFileAtomically(std::filesystem::path(path.toStdString()), text);
    } catch (const std::exception&) {
        // A copy that cannot be written now is tried again at the next change; the user is
        // not interrupted for it.
        return false;
    }
    // The cleanup runs only after a successful write, so the module is never left without a copy.
    // QFileInfo compares the files themselves, which keeps the one just written; a leftover copy
    // with another extension, for example, is deleted.
    for (const QString& other : CopiesOf(folder, id)) {
        if (QFileInfo(other) != QFileInfo(path)) QFile::remove(other);
    }
    Trace("recovery written", id);
    return true;
}

void ListRecovery::Remove(const ShellState& state, ModuleId id) {
    bool removed = false;
    // remove is called before the ||, so every file is attempted even after an earlier one
    // succeeded.
    for (const QString& path : CopiesOf(Folder(state), id))
        removed = QFile::remove(path) || removed;
    if (removed) Trace("recovery removed", id);
}

std::vector<ListRecovery::Copy> ListRecovery::Find(const ShellState& state,
                                                   const ModuleRegistry& modules) {
    std::vector<Copy> found;
    const QString folder = Folder(state);
    // A missing folder simply means there is nothing to recover.
    if (!QFileInfo(folder).isDir()) return found;
    for (const ModuleInfo& row : ModuleTable()) {
        // Copies of modules this build cannot open stay on disk untouched and are never offered.
        if (!modules.IsRegistered(row.id)) continue;
        const QStringList copies = CopiesOf(folder, row.id);
        // Only the first copy of each module is offered.
        if (!copies.isEmpty()) found.push_back({row.id, copies.first()});
    }
    return found;
}

std::string ListRecovery::QuestionText(const std::vector<QString>& lists) {
    // The wording switches between singular and plural on the number of lists.
    QString text = lists.size() == 1
                       ? QStringLiteral("The program ended without saving this list:\n\n")
                       : QStringLiteral("The program ended without saving these lists:\n\n");
    for (const QString& list : lists) text += QStringLiteral("    ") + list + '\n';
    text += lists.size() == 1
                ? QStringLiteral("\nDo you want to reopen it? No discards it for good.")
                : QStringLiteral("\nDo you want to reopen them? No discards them for good.");
    return text.toStdString();
}

int ListRecovery::OfferRecoveredLists(const ShellState& state, ModuleRegistry& modules) {
    const std::vector<Copy> copies = Find(state, modules);
    // Returning here asks nothing and removes nothing, so copies survive a start that is already
    // terminating.
    if (copies.empty() || gProgramEnding) return 0;
    std::vector<QString> titles;
    for (const Copy& copy : copies) {
        // Each title is the caption without "QLX ", followed by the copy's modification time in
        // the locale's short format.
        const QDateTime when = QFileInfo(copy.path).lastModified();
        titles.push_back(ListTitle(copy.id) + QStringLiteral(" (") +
                         QLocale().toString(when, QLocale::ShortFormat) + ')');
    }
    const engine::MessageAnswer answer = UserDialogs::Current().Confirm(
        QuestionText(titles), engine::MessageButtons::YesNo, kQuestionCaption);
    // Closed by a termination request, not answered by the user.
    if (gProgramEnding) return 0;
    // Any answer other than Yes deletes every copy that was found.
    if (answer != engine::MessageAnswer::Yes) {
        for (const Copy& copy : copies) Remove(state, copy.id);
        return 0;
    }
    int reopened = 0;
    for (const Copy& copy : copies) {
        // Open returns an already open window instead of creating a second one. When it returns
        // null the copy is skipped, stays on disk and is not counted.
        ModuleWindow* window = modules.Open(copy.id);
        if (window == nullptr) continue;
        window->ReopenRecoveredList(copy.path);
        ++reopened;
    }
    return reopened;
}

void ListRecovery::SetProgramEnding(bool ending) { gProgramEnding = ending; }

bool ListRecovery::ProgramEnding() { return gProgramEnding; }

}  // namespace quillux::gui
