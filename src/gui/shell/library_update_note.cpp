#include "gui/shell/library_update_note.h"

#include <QFile>
#include <QFileInfo>

#include "gui/widgets/user_dialogs.h"

namespace quillux::gui {

namespace {
// The launcher writes a line or two per table; anything longer is not its note.
constexpr qint64 kLongestNoteBytes = 16 * 1024;
}  // namespace

void LibraryUpdateNote::ShowOnce(const QString& installDir) {
    const QString path = installDir + QStringLiteral("Data/LibraryUpdate.txt");
    const QFileInfo info(path);
    if (!info.exists()) return;
    QString text;
    if (info.isFile() && info.size() <= kLongestNoteBytes) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) text = QString::fromUtf8(file.readAll()).trimmed();
    }
    // Removed first: a program ended under the message must not repeat it at every start.
    QFile::remove(path);
    if (!text.isEmpty())
        UserDialogs::Current().Information(text.toStdString(), "Fixture Library Update");
}

}  // namespace quillux::gui
