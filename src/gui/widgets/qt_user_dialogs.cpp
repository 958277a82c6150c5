/*
 * Shows the engine's messages and file choosers as modal Qt dialogs parented to the active window.
 * Every dialog runs through Exec, which keeps it in open_ while it runs so DismissAll can reject
 * each one still open. Once dismissed_ is set, each request answers with the escape answer or with
 * no path. IconFor, ButtonsFor and EscapeAnswer translate the engine's enums.
 */
#include "gui/widgets/qt_user_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "gui/widgets/test_trace.h"

namespace quillux::gui {
namespace {

using engine::MessageAnswer;
using engine::MessageButtons;
using engine::MessageKind;

QMessageBox::Icon IconFor(MessageKind kind) {
    switch (kind) {
        case MessageKind::Information:
            return QMessageBox::Information;
        case MessageKind::Warning:
            return QMessageBox::Warning;
        case MessageKind::Error:
            return QMessageBox::Critical;
        case MessageKind::Confirmation:
            return QMessageBox::Question;
    }
    // Fallback for a value outside the enum's cases.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsFor(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::Ok:
            return QMessageBox::Ok;
        case MessageButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// What closing the box with Escape or its title-bar button means.
MessageAnswer EscapeAnswer(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::Ok:
            return MessageAnswer::Ok;
        case MessageButtons::YesNo:
            return MessageAnswer::No;
        case MessageButtons::OkCancel:
        case MessageButtons::YesNoCancel:
            return MessageAnswer::Cancel;
    }
    return MessageAnswer::Cancel;
}

// May be null when no window of the program is active; the dialog is then top-level.
QWidget* DialogParent() { return QApplication::activeWindow(); }

void Prepare(QFileDialog& dialog, const FileDialogRequest& request) {
    dialog.setWindowTitle(request.title);
    if (!request.initialFolder.isEmpty()) dialog.setDirectory(request.initialFolder);
    if (!request.filter.isEmpty()) {
        // "Text (*.txt);;All (*)" gives two filters; empty parts from a stray ";;" are dropped.
        dialog.setNameFilters(request.filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts));
    }
    dialog.setDefaultSuffix(request.defaultExtension);
    if (!request.initialFileName.isEmpty()) dialog.selectFile(request.initialFileName);
}

// A cancelled dialog or an empty selection gives no path; only the first selected file is
// returned.
std::optional<QString> Selected(const QFileDialog& dialog, int result) {
    if (result != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    return files.first();
}

}  // namespace

// Dialogs may nest, since exec runs an event loop; open_ holds every level. After DismissAll the
// result reads as Rejected, whatever button closed the dialog.
int QtUserDialogs::Exec(QDialog& dialog) {
    open_.append(&dialog);
    const int result = dialog.exec();
    open_.removeAll(&dialog);
    return dismissed_ ? int(QDialog::Rejected) : result;
}

void QtUserDialogs::DismissAll() {
    dismissed_ = true;
    // A dialog already destroyed leaves a null pointer behind and is skipped.
    for (const QPointer<QDialog>& dialog : std::as_const(open_)) {
        if (dialog) dialog->reject();
    }
}

MessageAnswer QtUserDialogs::ShowMessage(MessageKind kind, const std::string& caption,
                                         const std::string& text, MessageButtons buttons) {
    // After a dismissal the box is not shown at all.
    if (dismissed_) return EscapeAnswer(buttons);
    QMessageBox box(IconFor(kind), QString::fromStdString(caption), QString::fromStdString(text),
                    ButtonsFor(buttons), DialogParent());
    // Escape and the title-bar button press the button that EscapeAnswer names, so the box gives
    // the same answer that a dismissal returns.
    switch (EscapeAnswer(buttons)) {
        case MessageAnswer::No:
            box.setEscapeButton(QMessageBox::No);
            break;
        case MessageAnswer::Cancel:
            box.setEscapeButton(QMessageBox::Cancel);
            break;
        default:
            box.setEscapeButton(QMessageBox::Ok);
            break;
    }
    // Enter picks Ok for Ok boxes and Yes for Yes/No boxes.
    box.setDefaultButton(buttons == MessageButtons::Ok || buttons == MessageButtons::OkCancel
                             ? QMessageBox::Ok
                             : QMessageBox::Yes);
    TestTrace(("message: " + caption).c_str());
    const int result = Exec(box);
    // DismissAll may have rejected the box while it was open; the escape answer is then returned.
    if (dismissed_) return EscapeAnswer(buttons);
    switch (result) {
        case QMessageBox::Ok:
            return MessageAnswer::Ok;
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        case QMessageBox::Cancel:
            return MessageAnswer::Cancel;
        default:
            return EscapeAnswer(buttons);
    }
}

std::optional<QString> QtUserDialogs::OpenFile(const FileDialogRequest& request) {
    if (dismissed_) return std::nullopt;
    QFileDialog dialog(DialogParent());
    Prepare(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const int result = Exec(dialog);
    return Selected(dialog, result);
}

std::optional<QString> QtUserDialogs::SaveFile(const FileDialogRequest& request) {
    QString chosenFilter;
    // The chosen filter is discarded; dismissal is checked inside.
    return SaveFileOfType(request, chosenFilter);
}

std::optional<QString> QtUserDialogs::SaveFileOfType(const FileDialogRequest& request,
                                                     QString& chosenFilter) {
    // Cleared first, so a cancel or a dismissal leaves it empty.
    chosenFilter.clear();
    if (dismissed_) return std::nullopt;
    QFileDialog dialog(DialogParent());
    Prepare(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // An overwritePrompt of false turns the overwrite question off.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    // A name typed without extension takes the extension of the file type chosen, so the
    // overwrite question is asked about the file really written.
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &request](const QString& filter) {
            const QString extension = FilterExtension(filter);
            // When no extension is found for the chosen filter, the request's default extension is
            // used again.
            dialog.setDefaultSuffix(extension.isEmpty() ? request.defaultExtension : extension);
        });
    const int result = Exec(dialog);
    const std::optional<QString> path = Selected(dialog, result);
    // selectedNameFilter is read only when a path was chosen, so the filter stays empty otherwise.
    if (path) chosenFilter = dialog.selectedNameFilter();
    return path;
}

std::optional<QString> QtUserDialogs::SelectFolder(const QString& title,
                                                   const QString& initialFolder) {
    if (dismissed_) return std::nullopt;
    QFileDialog dialog(DialogParent(), title, initialFolder);
    dialog.setFileMode(QFileDialog::Directory);
    // Only folders are listed and can be chosen.
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    const int result = Exec(dialog);
    return Selected(dialog, result);
}

}  // namespace quillux::gui
