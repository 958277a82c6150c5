#include "gui/report/report_preview.h"

#include <QFileInfo>
#include <QStandardPaths>

#include "gui/report/report.h"
#include "gui/report/report_file.h"
#include "gui/report/report_page_view.h"
#include "gui/widgets/user_dialogs.h"

namespace quillux::gui {

bool ReportPreview::SaveTo(const QString& path) {
    QString error;
    const bool pdf =
        QFileInfo(path).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0;
    const bool saved = pdf ? ReportFile::SavePdf(document_, path, &error)
                           : ReportFile::Save(document_, path, &error);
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
    request.initialFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    request.initialFileName = document_.title + QStringLiteral(".pdf");
    request.overwritePrompt = true;
    if (const std::optional<QString> path = UserDialogs::Current().SaveFile(request)) {
        SaveTo(*path);
    }
}

void ReportPreview::LoadClick() {
    FileDialogRequest request;
    request.title = QStringLiteral("Load report");
    request.filter =
        QStringLiteral("Quillux Report (*.%1)").arg(QString::fromLatin1(ReportFile::kExtension));
    request.defaultExtension = QString::fromLatin1(ReportFile::kExtension);
    request.initialFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    request.overwritePrompt = false;
    if (const std::optional<QString> path = UserDialogs::Current().OpenFile(request)) {
        LoadFrom(*path);
    }
}

}  // namespace quillux::gui
