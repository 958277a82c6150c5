#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>

#include "engine/common/messenger.h"

namespace quillux::gui {

struct ShellState;

// What an end nobody watches (a termination signal, the end of the desktop session) could
// not write: a reference table or the setup record whose file in Data/ could not be replaced
// (a full disk, a read-only folder). Each failure is written to standard error, and the
// content is kept under its own file name ("DataRoadCase.dbu", "QxSetup.Qlx") in the first of
// Folders() that takes it. The next start tells the user once and offers the files back
// before it reads Data/.
class UnsavedData {
public:
    static const char* const kQuestionCaption;

    // Data/Recovery/ of the program folder, then a folder of the user's own that does not
    // depend on the program folder being writable: $XDG_STATE_HOME (or ~/.local/state)
    // /quillux/unsaved-<hash of the program folder>/.
    static QStringList Folders(const ShellState& state);

    // Keeps `bytes` as `fileName` (a name of Data/) in the first folder that takes it and
    // says on standard error where, or that it could not be kept. True when kept.
    static bool Keep(const ShellState& state, const std::string& fileName, std::string_view bytes);

    // `fileName` was written to Data/ since: a copy kept of it earlier in this run (a logout
    // that was cancelled) is out of date and goes.
    static void Forget(const ShellState& state, const std::string& fileName);

    // At start, before the setup file and the tables are read: when files were kept, asks
    // once whether to put them back into Data/. Yes replaces the files there (a file that
    // still cannot be written is reported and stays kept for the next start), No removes
    // the kept files. A question closed because the program is told to end keeps them.
    static void OfferKept(const ShellState& state);

    // A messenger that writes every message to standard error, for the saves of an end
    // nobody watches.
    static engine::Messenger& StandardError();

    // Removes the temporary files interrupted writes left in Data/, Data/Recovery/ and the
    // user's folder above. Only while this copy is the only one writing the program folder.
    static void RemoveLeftovers(const ShellState& state);
};

}  // namespace quillux::gui
