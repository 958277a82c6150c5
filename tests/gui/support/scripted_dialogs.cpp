#include "gui/support/scripted_dialogs.h"

#include <QTest>
#include <cstdio>

namespace quillux::testing {
namespace {

using engine::MessageAnswer;
using engine::MessageButtons;
using engine::MessageKind;

// "?" covers values outside the four named kinds.
const char* KindName(MessageKind kind) {
    switch (kind) {
        case MessageKind::Information: return "information";
        case MessageKind::Warning: return "warning";
        case MessageKind::Error: return "error";
        case MessageKind::Confirmation: return "confirmation";
    }
    return "?";
}

// True only when `answer` is one of the buttons the box shows; a button set not handled here
// offers nothing.
bool Offers(MessageButtons buttons, MessageAnswer answer) {
    switch (buttons) {
        case MessageButtons::Ok: return answer == MessageAnswer::Ok;
        case MessageButtons::OkCancel:
            return answer == MessageAnswer::Ok || answer == MessageAnswer::Cancel;
        case MessageButtons::YesNo: return answer == MessageAnswer::Yes || answer == MessageAnswer::No;
        case MessageButtons::YesNoCancel:
            return answer == MessageAnswer::Yes || answer == MessageAnswer::No ||
                   answer == MessageAnswer::Cancel;
    }
    return false;
}

// What a user closing the box without choosing would answer.
MessageAnswer DismissAnswer(MessageButtons buttons) {
    // Ok gives Ok and YesNo gives No; OkCancel and YesNoCancel give Cancel.
    switch (buttons) {
        case MessageButtons::Ok: return MessageAnswer::Ok;
        case MessageButtons::YesNo: return MessageAnswer::No;
        default: return MessageAnswer::Cancel;
    }
}

}  // namespace

ScriptedDialogs::ScriptedDialogs() {
    gui::UserDialogs::Install(this);
}

ScriptedDialogs::~ScriptedDialogs() {
    // Uninstalls only when this object is still the current one, so an instance installed later is
    // not removed.
    if (&gui::UserDialogs::Current() == this) gui::UserDialogs::Install(nullptr);
}

void ScriptedDialogs::AnswerMessage(MessageAnswer answer) {
    messageAnswers_.push_back(answer);
}

void ScriptedDialogs::AnswerFile(std::optional<QString> path) {
    AnswerFile(std::move(path), QString());
}

// Both queues grow together, which keeps them the same length; NextFile pops one entry from each.
void ScriptedDialogs::AnswerFile(std::optional<QString> path, QString chosenFilter) {
    filterAnswers_.push_back(std::move(chosenFilter));
    fileAnswers_.push_back(std::move(path));
}

QStringList ScriptedDialogs::MessageTexts() const {
    QStringList texts;
    for (const Message& message : messages_) texts << message.text;
    return texts;
}

int ScriptedDialogs::UnusedAnswers() const {
    // filterAnswers_ is not counted, since each of its entries belongs to an entry of
    // fileAnswers_.
    return static_cast<int>(messageAnswers_.size() + fileAnswers_.size());
}

// Clears the recorded messages, requests and failures as well as the scripted answers.
void ScriptedDialogs::Reset() {
    messageAnswers_.clear();
    fileAnswers_.clear();
    filterAnswers_.clear();
    messages_.clear();
    fileRequests_.clear();
    failures_.clear();
}

MessageAnswer ScriptedDialogs::ShowMessage(MessageKind kind, const std::string& caption,
                                           const std::string& text, MessageButtons buttons) {
    messages_.append({kind, QString::fromStdString(caption), QString::fromStdString(text), buttons});
    const QString shown = QStringLiteral("%1 box \"%2\": %3")
                              .arg(QLatin1String(KindName(kind)), messages_.last().caption,
                                   messages_.last().text);
    // The box still returns its dismiss answer, so the code under test goes on instead of waiting.
    if (messageAnswers_.empty()) {
        Fail(QStringLiteral("unexpected ") + shown);
        return DismissAnswer(buttons);
    }
    // The front answer is used up even when it turns out not to be a button of this box.
    const MessageAnswer answer = messageAnswers_.front();
    messageAnswers_.pop_front();
    if (!Offers(buttons, answer)) {
        Fail(QStringLiteral("scripted answer is not a button of the ") + shown);
        return DismissAnswer(buttons);
    }
    return answer;
}

std::optional<QString> ScriptedDialogs::OpenFile(const gui::FileDialogRequest& request) {
    return NextFile(RequestKind::Open, request);
}

std::optional<QString> ScriptedDialogs::SaveFile(const gui::FileDialogRequest& request) {
    return NextFile(RequestKind::Save, request);
}

std::optional<QString> ScriptedDialogs::SaveFileOfType(const gui::FileDialogRequest& request,
                                                       QString& chosenFilter) {
    // The front scripted filter is read before the base call. An empty scripted filter keeps
    // whatever the base call set in chosenFilter.
    const QString scripted = filterAnswers_.empty() ? QString() : filterAnswers_.front();
    const std::optional<QString> path = UserDialogs::SaveFileOfType(request, chosenFilter);
    if (!scripted.isEmpty()) chosenFilter = scripted;
    return path;
}

std::optional<QString> ScriptedDialogs::SelectFolder(const QString& title,
                                                     const QString& initialFolder) {
    gui::FileDialogRequest request;
    request.title = title;
    request.initialFolder = initialFolder;
    return NextFile(RequestKind::Folder, request);
}

std::optional<QString> ScriptedDialogs::NextFile(RequestKind kind,
                                                 const gui::FileDialogRequest& request) {
    fileRequests_.append({kind, request});
    if (fileAnswers_.empty()) {
        // Indexed by RequestKind's order: Open, Save, Folder.
        static const char* const kNames[] = {"open", "save", "folder"};
        Fail(QStringLiteral("unexpected %1 dialog \"%2\"")
                 .arg(QLatin1String(kNames[static_cast<int>(kind)]), request.title));
        return std::nullopt;
    }
    std::optional<QString> answer = fileAnswers_.front();
    fileAnswers_.pop_front();
    // Pops the paired filter, keeping both queues the same length.
    filterAnswers_.pop_front();
    return answer;
}

void ScriptedDialogs::Fail(const QString& what) {
    failures_.append(what);
    const QByteArray text = what.toUtf8();
    std::fprintf(stderr, "\n*** UNEXPECTED DIALOG *** %s\n\n", text.constData());
    std::fflush(stderr);
    // qFail only while a test function runs and failing is on; otherwise the failure is just
    // recorded and printed.
    if (failRunningTest_ && QTest::currentTestFunction() != nullptr) {
        QTest::qFail(text.constData(), __FILE__, __LINE__);
    }
}

}  // namespace quillux::testing
