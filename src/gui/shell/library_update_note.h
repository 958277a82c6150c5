#pragma once

#include <QString>

namespace quillux::gui {

// The installed launcher refreshes the user's copies of the shipped tables at each start; when
// it keeps a copy the user edited (or cannot tell) it writes what it did into
// Data/LibraryUpdate.txt. The program shows that text once, in an information message, and
// removes the file, so the user is told once per library update.
class LibraryUpdateNote {
public:
    // installDir ends with '/'. Does nothing when there is no note.
    static void ShowOnce(const QString& installDir);
};

}  // namespace quillux::gui
