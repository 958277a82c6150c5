#pragma once

#include <QKeySequence>
#include <QMainWindow>
#include <string>

#include "gui/shell/module_id.h"

class QAction;
class QMenu;
class QTimer;

namespace quillux::gui {

class Shell;

// Base of every module window (calculators, lists, database windows, preferences).
//
// Life of a module window, driven by ModuleRegistry:
//  - created without owner with Qt::WA_DeleteOnClose, shown, then captioned "QLX …";
//  - RunFirstTime() is true until the first activation (or first show, whichever comes
//    first): then LoadSetup() runs once, copying the module's remembered inputs from its own
//    slots of Shell::SetupData() into its boxes and computing once;
//  - FormActivate() runs on every activation after that first load;
//  - closing (its own close box, the toolbar toggle, "Close all windows", program exit) asks
//    QueryClose(); a module that returns false stays open and the close is refused (a list
//    module whose user cancels the "save the list?" question). Otherwise SaveSetup() writes
//    the inputs back into the slots, the window hides and is destroyed. A window that was
//    never loaded does not save, so its untouched boxes never overwrite the slots.
//  - a close that arrives while one of the window's pop-ups is open (a right-click menu, a
//    drop-down list) closes the pop-up first; one that arrives inside a nested event loop (a
//    dialog, a message box) destroys the window only once that loop has returned. Right-click
//    menus are opened with ShowContextMenu (widgets/popup_menus.h), never QMenu::exec.
//
// Overriding: LoadSetup/SaveSetup/FormActivate/QueryClose; never closeEvent (call the base if
// you must). A module's own widgets belong to the window as usual. A list module asks its
// "save the list?" question in QueryClose (when SetupI[9] = 1 and `mayAsk`) and returns false
// when the user cancels; program exit then stops and nothing is lost.
//
// Unsaved lists are never lost. A list module keeps a recovery copy of its modified list in
// Data/Recovery/<window class>.<extension> (list_recovery.h): written a few seconds after the
// last change (ListRecovery::kDelayMs), at once when the window is closed without questions
// (termination signal, end of the session) and when the session manager asks the program to
// save; removed as soon as the list is saved, cleared or opened from a file, and when the user
// closes the window (a "No" to the save question, or the question switched off). At the next
// start the program offers the lists it finds there once. A list module opts in with these
// lines (the weight load list as the example):
//
//     // header, protected (the four are virtual functions of ModuleWindow):
//     bool ListModified() const override;
//     QString ListFileExtension() const override { return QStringLiteral("QXW"); }
//     std::string ListFileText() const override { return list_.ListFileText(); }
//     bool OpenRecoveredList(const QString& path) override;
//
//     // source:
//     bool TFormWeightLoadList::ListModified() const {
//         return list_.Modified() && !list_.TableWeightL().IsEmpty();
//     }
//     bool TFormWeightLoadList::OpenRecoveredList(const QString& path) {
//         const bool read = list_.OpenListFile(path.toStdString());  // what "Open" does
//         EditReportName->setText(QString::fromStdString(list_.ReportDescription()));
//         list_.SetModified(true);  // still not saved anywhere
//         return read;
//     }
//
//     // in the constructor, after the list exists: every change of the list table
//     list_.TableWeightL().Subscribe([this](const engine::TableChange&) { ListChanged(); });
//     // and one ListChanged() at the end of the save, clear and open handlers (they clear
//     // the modified flag: the copy goes at once) and wherever else the list's own values
//     // change without a table change (the report description box).
//
// ListFileText() is the text "Save" would write, taken without moving the current record or
// posting an edit: an engine list gets one in a few lines with engine::ListFileText()
// (engine/common/list_file_text.h), which fills a copy of the first record the way the list's
// save prepares it. OpenRecoveredList() runs on a freshly opened, loaded and empty window.
// The load list, truck list, rigging point list ("Rig") and DMX list ("QXX") opt in the same
// way; every list window has its row in ListModules() in tests/gui/shell/list_recovery_test.cpp.
//
// In tests: construct a TFormMain over a TemporaryProgramFolder (tests/gui/support) and open
// the module with `main.Modules().Open(ModuleId::…)`; or implement Shell with a stand-in.
class ModuleWindow : public QMainWindow {
    Q_OBJECT
public:
    ModuleWindow(Shell& shell, ModuleId id, QWidget* parent = nullptr);
    ~ModuleWindow() override;

    ModuleId Id() const { return id_; }
    Shell& shell() const { return shell_; }
    bool RunFirstTime() const { return runFirstTime_; }

    // Closes the window as the shell does. With `mayAsk` false (the session is ending, the
    // process was told to terminate) the module must not ask anything and cannot refuse.
    // True when the window closed.
    //
    // While a report preview of this window is open, the handler that opened it is still
    // running: then the preview is closed, the close itself waits until that handler has
    // returned (it may still be refused then) and CloseModule returns false.
    bool CloseModule(bool mayAsk = true);
    // True while a close waits for the window's report preview to return.
    bool ClosePending() const { return closePending_; }

    // Copies the window's inputs into its setup slots without closing (the session manager
    // asks the program to save everything). Nothing happens before the first load.
    void StoreSetup();

    // --- unsaved-list recovery (see the class comment) --------------------------------
    // True while the window holds a list with changes that no file has.
    bool IsListModified() const { return ListModified(); }
    // Reads a recovery copy into this freshly opened window; the copy stays until the list
    // is saved, cleared or closed. False when the file did not load whole.
    bool ReopenRecoveredList(const QString& path);
    // Writes or removes the recovery copy now, as the list stands; false when a copy was due
    // and could not be written.
    bool UpdateRecoveryNow();
    // True while a change waits for its recovery copy.
    bool RecoveryPending() const;

signals:
    // Emitted once the close has been accepted, before the window is destroyed.
    void ModuleClosed(quillux::gui::ModuleId id);

protected:
    // One command of the window's own menus: named for tests and shortcuts active while this
    // window is the active one.
    QAction* AddCommand(QMenu* menu, const char* objectName, const QString& text,
                        const QKeySequence& shortcut = {});
    // The "Edit" menu holding the main window's shared Copy, Paste and Cut commands.
    QMenu* AddSharedEditMenu(const QString& title);

    // The list (or its modified flag) changed: the recovery copy follows a few seconds after
    // the last change, or goes at once when the list is no longer modified.
    void ListChanged();

    // "Open" appended a file to rows kept from before (the user answered No to clearing the
    // list): the list counts as not modified, yet no file holds it. A list module's
    // ListModified() includes this, so the recovery copy stays and follows the list until it
    // is saved, cleared or replaced by an opened file.
    void SetListHeldByNoFile(bool held) { listHeldByNoFile_ = held; }
    bool ListHeldByNoFile() const { return listHeldByNoFile_; }

    // A list module's part of the recovery (the class comment shows them in use). A window
    // with no extension keeps no recovery copy.
    virtual bool ListModified() const { return false; }
    // The extension of the window's list files ("QXW"); the recovery copy carries it.
    virtual QString ListFileExtension() const { return {}; }
    // The list as its "Save" would write it now.
    virtual std::string ListFileText() const { return {}; }
    // Reads a recovery copy into the empty window as "Open" would, leaving the list modified.
    virtual bool OpenRecoveredList(const QString& path) {
        (void)path;
        return false;
    }

    virtual void LoadSetup() {}
    virtual void SaveSetup() {}
    virtual void FormActivate() {}
    // `mayAsk` false: no question may be shown and the answer is ignored.
    virtual bool QueryClose(bool mayAsk) {
        (void)mayAsk;
        return true;
    }

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void EnsureLoaded();
    void RemoveRecovery();

    Shell& shell_;
    ModuleId id_;
    bool runFirstTime_ = true;
    bool mayAsk_ = true;
    bool closed_ = false;
    bool closePending_ = false;
    bool pendingMayAsk_ = true;
    QTimer* recoveryTimer_ = nullptr;
    bool reopening_ = false;
    bool hasCopy_ = false;  // a recovery copy of this window's list is on disk
    bool listHeldByNoFile_ = false;
    bool loading_ = false;
};

}  // namespace quillux::gui
