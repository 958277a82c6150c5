#pragma once

#include <QStringList>

class QWidget;

namespace quillux::testing {

// Every text under `root` that a user cannot read whole, one line per fault, naming the
// control (objectName and class), the text, the width it needs and the width it has. An empty
// list means every text is shown whole.
//
// Looked at, when visible: QLabel texts (every line; a word-wrapped label must have the
// height its lines need), QLineEdit texts (read-only ones included; the placeholder of an empty
// box; the box of a spin box or an editable drop-down is named after that box), every item of
// a closed, non-editable QComboBox (any of them can be the one shown), the captions of
// QAbstractButton (push, tool, check and radio buttons), QGroupBox titles, and the column
// titles of every QTableView, measured with the sort mark in them where a click on the title
// sorts (the mark must not cover the title either). Footers and total rows are labels and are
// looked at as labels, so a total that its row hides rather than shows cut is not seen: give
// such rows the room of their largest figure. A text is cut
// when its width (QFontMetrics) exceeds the room the style draws it in, so an elided or
// scrolled text counts as cut; it is also a fault when a parent clips it, when a widget above
// covers it, when two texts overlap, and when a control sits on the top line or the title of
// the group box it is in.
//
// Show the window and bring its inputs to the largest values they accept first (the geometry
// is only final once the window is shown), then:
//
//     const QStringList cut = quillux::testing::CutTexts(window);
//     QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
//
// `freeText` names the boxes (by objectName) whose text the user types freely and may scroll
// through while typing, such as a name of up to 255 characters; their width is not checked,
// but they still must not be hidden, overlap other texts or sit on a group's frame. Every
// figure and every text the program writes must be checked.
//
// Every column of a grid must be in view as the window stands (a list's totals off the right
// edge are a fault); `wideGrids` names the grids (by objectName) that have more columns than
// any window could show and that the user scrolls through sideways. Their titles in view must
// still show whole.
QStringList CutTexts(const QWidget& root, const QStringList& freeText = {},
                     const QStringList& wideGrids = {});

// When the environment variable QUILLUX_SCREENSHOTS names a folder, lets the screen settle and
// saves a picture of it there as `name`.png (ImageMagick's `import -window root`), so that a
// person can look at a window as the test left it; run the test under xvfb-run with
// QT_QPA_PLATFORM=xcb for that. Does nothing otherwise.
void SaveScreenshot(const QString& name);
// Where a test writes a file a person may want to look at (a report's PDF): `name` in the
// QUILLUX_SCREENSHOTS folder when it is set, else `otherwise`.
QString KeptFile(const QString& name, const QString& otherwise);

}  // namespace quillux::testing
