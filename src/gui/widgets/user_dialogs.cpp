/*
 * Holds the process-wide dialogs instance. Current falls back to a Qt instance, created on first
 * use, whenever none is installed. SaveFileOfType builds on SaveFile by mapping the saved path's
 * suffix back to one entry of the filter.
 */
#include "gui/widgets/user_dialogs.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include "gui/widgets/qt_user_dialogs.h"

namespace quillux::gui {
namespace {

UserDialogs* installed = nullptr;

}  // namespace

UserDialogs& UserDialogs::Current() {
    if (installed != nullptr) return *installed;
    static QtUserDialogs realDialogs;
    return realDialogs;
}

void UserDialogs::Install(UserDialogs* dialogs) {
    installed = dialogs;
}

QString UserDialogs::FilterExtension(const QString& filterEntry) {
    // Captures the text after the first "*.", up to whitespace, ';', ')' or '*'. "Quillux Report
    // (*.qrp)" gives "qrp"; "All files (*)" has no "*." and gives empty.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([^\\s;)*]+)"));
    const QRegularExpressionMatch match = pattern.match(filterEntry);
    return match.hasMatch() ? match.captured(1) : QString();
}

std::optional<QString> UserDialogs::SaveFileOfType(const FileDialogRequest& request,
                                                   QString& chosenFilter) {
    const std::optional<QString> path = SaveFile(request);
    const QStringList entries = request.filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    // The first entry is kept on cancel, or when no entry's extension matches the suffix
    // case-insensitively.
    chosenFilter = entries.isEmpty() ? QString() : entries.first();
    if (path) {
        const QString suffix = QFileInfo(*path).suffix();
        for (const QString& entry : entries) {
            const QString extension = FilterExtension(entry);
            if (!extension.isEmpty() && extension.compare(suffix, Qt::CaseInsensitive) == 0) {
                chosenFilter = entry;
                break;
            }
        }
    }
    return path;
}

}  // namespace quillux::gui
