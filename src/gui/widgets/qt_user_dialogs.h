#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

#include "gui/widgets/user_dialogs.h"

namespace quillux::gui {

// The real message boxes and file dialogs, modal over the active window.
class QtUserDialogs : public UserDialogs {
public:
    engine::MessageAnswer ShowMessage(engine::MessageKind kind, const std::string& caption,
                                      const std::string& text,
                                      engine::MessageButtons buttons) override;
    std::optional<QString> OpenFile(const FileDialogRequest& request) override;
    std::optional<QString> SaveFile(const FileDialogRequest& request) override;
    std::optional<QString> SaveFileOfType(const FileDialogRequest& request,
                                          QString& chosenFilter) override;
    std::optional<QString> SelectFolder(const QString& title,
                                        const QString& initialFolder) override;

    // The program is ending: closes the boxes and dialogs that are open as if the user had
    // pressed Escape, and answers every later one the same way without showing it.
    void DismissAll();
    bool Dismissed() const { return dismissed_; }

private:
    int Exec(QDialog& dialog);

    QList<QPointer<QDialog>> open_;
    bool dismissed_ = false;
};

}  // namespace quillux::gui
