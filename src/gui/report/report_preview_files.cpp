/*
 * Saves and loads the preview's report through ReportFile and the user dialogs. SaveClick and
 * LoadClick ask for a path with a file dialog that starts in LastReportFolder, then hand it to
 * SaveTo or LoadFrom, which do the work and show any failure as an error dialog. Only a successful
 * save moves the remembered folder.
 */
#include <QFileInfo>
#include <QStandardPaths>

#include "gui/report/report.h"
#include "gui/report/report_file.h"
#include "gui/report/report_page_view.h"
#include "gui/report/report_preview.h"
#include "gui/widgets/user_dialogs.h"

// Saving and loading reports.

namespace quillux::gui {

bool ReportPreview::SaveTo(const QString& path) {
    QString error;
    // The format follows the suffix alone, case ignored: "a.PDF" writes a PDF, while "a.pdf.bak"
    // or any other suffix writes the report file format.
    const bool pdf =
        QFileInfo(path).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0;
    const bool saved = pdf ? ReportFile::SavePdf(document_, path, &error)
                           : ReportFile::Save(document_, path, &error);
    // The error text comes from ReportFile and is shown as it stands.
    if (!saved) UserDialogs::Current().Error(error.toStdString());
    return saved;
}

bool ReportPreview::LoadFrom(const QString& path) {
    QString error;
    std::optional<ReportDocument> loaded = ReportFile::Load(path, &error);
    if (!loaded) {
        UserDialogs::Current().Error(error.toStdString());
        return false;
    }
    // The document is replaced before the view is refreshed; on a failed load the shown report is
    // left untouched.
    SetDocument(std::move(*loaded));
    UpdateView();
    return true;
}

void ReportPreview::SaveClick() {
    FileDialogRequest request;
    request.title = QStringLiteral("Save report");
    request.filter = QStringLiteral("PDF Document (*.pdf);;Quillux Report (*.%1)")
                         .arg(QString::fromLatin1(ReportFile::kExtension));
    request.defaultExtension = QStringLiteral("pdf");
    request.initialFolder = LastReportFolder();
    request.initialFileName = document_.title + QStringLiteral(".pdf");
    request.overwritePrompt = true;
    QString chosenFilter;
    std::optional<QString> path = UserDialogs::Current().SaveFileOfType(request, chosenFilter);
    if (!path) return;
    // The file type chosen decides the format and the extension: a name typed without (or
    // with another) extension gets the chosen one, and SaveTo writes by extension.
    const QString extension = UserDialogs::FilterExtension(chosenFilter);
    // If FilterExtension gives "pdf", a typed "summary" becomes "summary.pdf" and "summary.txt"
    // becomes "summary.txt.pdf"; an empty extension leaves the path as typed.
    if (!extension.isEmpty() &&
        QFileInfo(*path).suffix().compare(extension, Qt::CaseInsensitive) != 0) {
        *path += QLatin1Char('.') + extension;
    }
    // The folder is remembered only when the save succeeded.
    if (SaveTo(*path)) LastReportFolder() = QFileInfo(*path).absolutePath();
}

void ReportPreview::LoadClick() {
    FileDialogRequest request;
    request.title = QStringLiteral("Load report");
    request.filter =
        QStringLiteral("Quillux Report (*.%1)").arg(QString::fromLatin1(ReportFile::kExtension));
    request.defaultExtension = QString::fromLatin1(ReportFile::kExtension);
    request.initialFolder = LastReportFolder();
    request.overwritePrompt = false;
    // A cancelled dialog does nothing; LoadFrom's result is not needed since it already showed any
    // error.
    if (const std::optional<QString> path = UserDialogs::Current().OpenFile(request)) {
        LoadFrom(*path);
    }
}

QString& ReportPreview::LastReportFolder() {
    // For the run of the program: the documents folder until a report is saved.
    static QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder;
}

}  // namespace quillux::gui
