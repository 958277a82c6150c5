#pragma once

#include <QString>
#include <string>
#include <vector>

#include "gui/shell/module_id.h"

namespace quillux::gui {

class ModuleRegistry;
struct ShellState;

// The recovery copies of unsaved lists: one file per list module in Data/Recovery/, named
// after the module's window class with the extension of its list files
// ("TFormWeightLoadList.QXW"), in the list's own file format, so a copy can also be opened
// by hand. ModuleWindow writes and removes them (module_window.h); the program start offers
// them back once.
class ListRecovery {
public:
    // A change waits this long for the next one before the copy is written.
    static constexpr int kDelayMs = 3000;

    // Data/Recovery/ of the program folder.
    static QString Folder(const ShellState& state);

    // Replaces the module's copy with `text` atomically (a reader sees the old copy or the
    // whole new one); copies of the module with another extension go. False on failure.
    static bool Write(const ShellState& state, ModuleId id, const QString& extension,
                      const std::string& text);
    // Removes every copy of the module.
    static void Remove(const ShellState& state, ModuleId id);

    struct Copy {
        ModuleId id;
        QString path;
    };
    // The copies of the modules that `modules` can open, in module-table order.
    static std::vector<Copy> Find(const ShellState& state, const ModuleRegistry& modules);

    // Asks once whether to reopen the copies found; Yes opens each module with its list
    // (the copy stays until that list is saved, cleared or closed), No removes them. An
    // answer the program gave itself because it is ending keeps them. Returns the number of
    // lists reopened.
    static int OfferRecoveredLists(const ShellState& state, ModuleRegistry& modules);

    // Set once the program has been told to terminate: from then on no copy is removed,
    // whatever a dismissed question answered.
    static void SetProgramEnding(bool ending);
    static bool ProgramEnding();

    // The question's caption and text for the given module captions.
    static const char* const kQuestionCaption;
    static std::string QuestionText(const std::vector<QString>& lists);
};

}  // namespace quillux::gui
