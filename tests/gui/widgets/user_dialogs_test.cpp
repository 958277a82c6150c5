/*
 * Tests the dialog layer that the application reaches through UserDialogs::Current(). While a
 * ScriptedDialogs object is alive, Current() returns it; once it is destroyed, Current() returns
 * the Qt-backed QtUserDialogs again. The real message box and save dialog are tested by arming a
 * zero-delay timer before the blocking call. The timer fires inside the modal loop, reads what the
 * dialog shows, then answers it. The scripted dialogs are tested for answering in queue order,
 * recording each request and reporting failures. TemporaryProgramFolder is also checked, because
 * the save tests depend on it.
 */
#include "gui/widgets/user_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <memory>

#include "gui/support/program_folder.h"
#include "gui/support/scripted_dialogs.h"
#include "gui/widgets/qt_user_dialogs.h"

using quillux::engine::MessageAnswer;
using quillux::engine::MessageButtons;
using quillux::engine::MessageKind;
using quillux::gui::FileDialogRequest;
using quillux::gui::QtUserDialogs;
using quillux::gui::UserDialogs;
using quillux::testing::ScriptedDialogs;
using quillux::testing::TemporaryProgramFolder;

// These declarations let the data table and QFETCH carry the two enums directly, while the kind
// and icon columns travel as plain ints.
Q_DECLARE_METATYPE(MessageButtons)
Q_DECLARE_METATYPE(MessageAnswer)

namespace {

// Holds what the modal box displayed, captured before it is answered, so the test can compare it
// after ShowMessage returns.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Once the modal box is up: notes what it shows, then presses `button`, or Escape when empty.
void AnswerNextBox(SeenBox* seen, const QString& button) {
    // The zero-delay timer runs only once the event loop spins, which here means inside the box's
    // modal loop. If no QMessageBox is the active modal widget at that moment, nothing is recorded
    // and `seen` keeps its defaults.
    QTimer::singleShot(0, [seen, button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        // Mnemonic ampersands are stripped and the list is sorted, so the comparison ignores
        // platform button order and shortcuts: Yes/No/Cancel becomes {"Cancel", "No", "Yes"}.
        for (QAbstractButton* b : box->buttons()) seen->buttons << b->text().remove(u'&');
        seen->buttons.sort();
        if (button.isEmpty()) {
            // Escape triggers the box's escape button; the data rows expect Cancel for OkCancel
            // and No for YesNo.
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        for (QAbstractButton* b : box->buttons()) {
            if (b->text().remove(u'&') == button) b->click();
        }
    });
}

}  // namespace

class UserDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void currentIsTheRealDialogsUntilAnotherIsInstalled();
    void messageBoxShowsItsKindAndButtonsAndReturnsTheChoice_data();
    void messageBoxShowsItsKindAndButtonsAndReturnsTheChoice();
    void saveDialogTakesTheRequest();
    void saveDialogTypeChosenGivesItsExtension();

    void scriptedDialogsRecordAndAnswerInOrder();
    void unscriptedDialogIsAFailureNotABlock();
    void answerThatIsNotAButtonIsAFailure();

    void programFolderIsFreshAndCurrent();

private:
    // The lifetime of this object decides what UserDialogs::Current() returns during a test.
    std::unique_ptr<ScriptedDialogs> dialogs_;
};

// Runs after every test function. The first test expects the real dialogs to be current, so no
// scripted instance may outlive its test.
void UserDialogsTest::cleanup() {
    dialogs_.reset();
    UserDialogs::Install(nullptr);
}

void UserDialogsTest::currentIsTheRealDialogsUntilAnotherIsInstalled() {
    QVERIFY(dynamic_cast<QtUserDialogs*>(&UserDialogs::Current()) != nullptr);
    dialogs_ = std::make_unique<ScriptedDialogs>();
    QCOMPARE(&UserDialogs::Current(), static_cast<UserDialogs*>(dialogs_.get()));
    dialogs_.reset();
    QVERIFY(dynamic_cast<QtUserDialogs*>(&UserDialogs::Current()) != nullptr);
}

// An empty `press` means Escape. `shown` is the sorted button text. For example, "warning ok
// cancel, escape" expects a Warning icon, the buttons {"Cancel", "OK"} and the answer Cancel.
void UserDialogsTest::messageBoxShowsItsKindAndButtonsAndReturnsTheChoice_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<MessageButtons>("buttons");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<MessageAnswer>("answer");

    QTest::newRow("information ok") << int(MessageKind::Information) << MessageButtons::Ok << "OK"
                                    << int(QMessageBox::Information) << QStringList{"OK"} << MessageAnswer::Ok;
    QTest::newRow("error ok") << int(MessageKind::Error) << MessageButtons::Ok << "OK"
                              << int(QMessageBox::Critical) << QStringList{"OK"} << MessageAnswer::Ok;
    QTest::newRow("confirm yes no, no") << int(MessageKind::Confirmation) << MessageButtons::YesNo << "No"
                                        << int(QMessageBox::Question) << QStringList{"No", "Yes"} << MessageAnswer::No;
    QTest::newRow("confirm yes no cancel, yes") << int(MessageKind::Confirmation) << MessageButtons::YesNoCancel << "Yes"
                                                << int(QMessageBox::Question) << QStringList{"Cancel", "No", "Yes"} << MessageAnswer::Yes;
    QTest::newRow("warning ok cancel, escape") << int(MessageKind::Warning) << MessageButtons::OkCancel << ""
                                               << int(QMessageBox::Warning) << QStringList{"Cancel", "OK"} << MessageAnswer::Cancel;
    QTest::newRow("yes no, escape is no") << int(MessageKind::Confirmation) << MessageButtons::YesNo << ""
                                          << int(QMessageBox::Question) << QStringList{"No", "Yes"} << MessageAnswer::No;
}

void UserDialogsTest::messageBoxShowsItsKindAndButtonsAndReturnsTheChoice() {
    QFETCH(int, kind);
    QFETCH(MessageButtons, buttons);
    QFETCH(QString, press);
    QFETCH(int, icon);
    QFETCH(QStringList, shown);
    QFETCH(MessageAnswer, answer);

    QtUserDialogs real;
    SeenBox seen;
    // This must be armed before ShowMessage, which blocks until the box is closed.
    AnswerNextBox(&seen, press);
    const MessageAnswer got =
        real.ShowMessage(static_cast<MessageKind>(kind), "Save List", "Save the list?", buttons);
    QCOMPARE(seen.title, QStringLiteral("Save List"));
    QCOMPARE(seen.text, QStringLiteral("Save the list?"));
    QCOMPARE(int(seen.icon), icon);
    QCOMPARE(seen.buttons, shown);
    QCOMPARE(got, answer);
}

void UserDialogsTest::saveDialogTakesTheRequest() {
    // The folder supplies a fresh data directory. DataPath() ends with a separator, because the
    // expected result below is built by plain concatenation.
    TemporaryProgramFolder folder(QStringLiteral(QUILLUX_RESOURCES));
    QVERIFY(folder.IsValid());
    FileDialogRequest request;
    request.title = QStringLiteral("Save Load List");
    request.filter = QStringLiteral("Load List (*.EL1);;All files (*)");
    request.defaultExtension = QStringLiteral("EL1");
    request.initialFolder = folder.DataPath();
    request.initialFileName = QStringLiteral("stage");

    QString title;
    QStringList filters;
    QString suffix;
    bool confirmsOverwrite = false;
    // Capturing by reference works because the lambda runs inside SaveFile's modal loop, before
    // this function returns.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        // Overwrite confirmation counts as on when the DontConfirmOverwrite option is not set.
        confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        // Accepting with the prefilled name "stage" should give DataPath()+"stage.EL1", with the
        // default extension appended.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const std::optional<QString> chosen = QtUserDialogs().SaveFile(request);
    QCOMPARE(title, request.title);
    // The request's filter string is split at ";;" into one name filter per entry.
    QCOMPARE(filters, (QStringList{"Load List (*.EL1)", "All files (*)"}));
    QCOMPARE(suffix, QStringLiteral("EL1"));
    QVERIFY(confirmsOverwrite);
    QVERIFY(chosen.has_value());
    QCOMPARE(*chosen, folder.DataPath() + QStringLiteral("stage.EL1"));
}

void UserDialogsTest::saveDialogTypeChosenGivesItsExtension() {
    TemporaryProgramFolder folder(QStringLiteral(QUILLUX_RESOURCES));
    QVERIFY(folder.IsValid());
    FileDialogRequest request;
    request.title = QStringLiteral("Save report");
    request.filter = QStringLiteral("PDF Document (*.pdf);;Quillux Report (*.qrp)");
    request.defaultExtension = QStringLiteral("pdf");
    request.initialFolder = folder.DataPath();
    // The initial name carries ".pdf", yet the expected result is "points.qrp". The extension must
    // follow the type the user picks, not defaultExtension or the initial name.
    request.initialFileName = QStringLiteral("points.pdf");

    bool chose = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        // The user picks the second file type and types a name without extension.
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (types == nullptr || name == nullptr) {
            dialog->reject();
            return;
        }
        types->setCurrentIndex(1);
        // What a choice in the list sends.
        emit types->activated(1);
        emit types->textActivated(types->itemText(1));
        name->setText(QStringLiteral("points"));
        chose = true;
        QMetaObject::invokeMethod(dialog, "accept");
    });
    QString chosenFilter;
    const std::optional<QString> chosen = QtUserDialogs().SaveFileOfType(request, chosenFilter);
    QVERIFY(chose);
    QVERIFY(chosen.has_value());
    QCOMPARE(*chosen, folder.DataPath() + QStringLiteral("points.qrp"));
    QCOMPARE(chosenFilter, QStringLiteral("Quillux Report (*.qrp)"));
    // The extension is taken from the filter's pattern, so "(*.qrp)" gives "qrp" and the bare "*"
    // of "All files" gives an empty string.
    QCOMPARE(UserDialogs::FilterExtension(chosenFilter), QStringLiteral("qrp"));
    QCOMPARE(UserDialogs::FilterExtension(QStringLiteral("All files (*)")), QString());
}

// Message answers and file answers are queued separately and consumed in call order. Confirm takes
// Yes, Error takes Ok, OpenFile takes the path and SelectFolder takes the empty answer.
// SelectFolder is recorded as a Folder request whose initialFolder is its second argument. Error
// gets the caption "Error". All four answers are used, so none remain.
void UserDialogsTest::scriptedDialogsRecordAndAnswerInOrder() {
    dialogs_ = std::make_unique<ScriptedDialogs>();
    dialogs_->AnswerMessage(MessageAnswer::Yes);
    dialogs_->AnswerMessage(MessageAnswer::Ok);
    dialogs_->AnswerFile(QStringLiteral("/tmp/a.QXW"));
    dialogs_->AnswerFile(std::nullopt);

    UserDialogs& current = UserDialogs::Current();
    QCOMPARE(current.Confirm("Save changes?", MessageButtons::YesNoCancel), MessageAnswer::Yes);
    current.Error("The file could not be read.");
    FileDialogRequest request;
    request.title = QStringLiteral("Open");
    QCOMPARE(current.OpenFile(request), std::optional<QString>(QStringLiteral("/tmp/a.QXW")));
    QCOMPARE(current.SelectFolder(QStringLiteral("Data folder"), QStringLiteral("/tmp")),
             std::optional<QString>());

    QCOMPARE(dialogs_->MessageTexts(),
             (QStringList{"Save changes?", "The file could not be read."}));
    QCOMPARE(dialogs_->Messages()[0].kind, MessageKind::Confirmation);
    QCOMPARE(dialogs_->Messages()[0].buttons, MessageButtons::YesNoCancel);
    QCOMPARE(dialogs_->Messages()[1].kind, MessageKind::Error);
    QCOMPARE(dialogs_->Messages()[1].caption, QStringLiteral("Error"));
    QCOMPARE(dialogs_->FileRequests().size(), 2);
    QCOMPARE(dialogs_->FileRequests()[1].kind, ScriptedDialogs::RequestKind::Folder);
    QCOMPARE(dialogs_->FileRequests()[1].request.initialFolder, QStringLiteral("/tmp"));
    QCOMPARE(dialogs_->UnusedAnswers(), 0);
    QVERIFY(dialogs_->Failures().isEmpty());
}

// With no queued answer, Confirm returns No and SaveFile returns no path instead of waiting on a
// dialog. Each call adds one failure, and the message is still recorded. SetFailRunningTest(false)
// keeps these failures out of this test's result so they can be inspected.
void UserDialogsTest::unscriptedDialogIsAFailureNotABlock() {
    dialogs_ = std::make_unique<ScriptedDialogs>();
    dialogs_->SetFailRunningTest(false);
    QCOMPARE(UserDialogs::Current().Confirm("Quit?", MessageButtons::YesNo), MessageAnswer::No);
    QCOMPARE(UserDialogs::Current().SaveFile({}), std::optional<QString>());
    QCOMPARE(dialogs_->Failures().size(), 2);
    QVERIFY(dialogs_->Failures()[0].contains(QStringLiteral("Quit?")));
    QCOMPARE(dialogs_->Messages().size(), 1);
}

// The queued Yes does not match a button that Information offers, so one failure is recorded.
void UserDialogsTest::answerThatIsNotAButtonIsAFailure() {
    dialogs_ = std::make_unique<ScriptedDialogs>();
    dialogs_->SetFailRunningTest(false);
    dialogs_->AnswerMessage(MessageAnswer::Yes);
    UserDialogs::Current().Information("Saved.");
    QCOMPARE(dialogs_->Failures().size(), 1);
}

// While the folder object lives, the current directory is the temporary folder. Its data directory
// starts empty, and its resources hold the same files as QUILLUX_RESOURCES. QStandardPaths runs in
// test mode, so standard locations point away from the user's own. Leaving the scope restores the
// previous current directory.
void UserDialogsTest::programFolderIsFreshAndCurrent() {
    const QString before = QDir::currentPath();
    {
        TemporaryProgramFolder folder(QStringLiteral(QUILLUX_RESOURCES));
        QVERIFY(folder.IsValid());
        QVERIFY(folder.Path().endsWith(u'/'));
        QCOMPARE(QDir::currentPath() + u'/', folder.Path());
        QVERIFY(QDir(folder.DataPath()).exists());
        QVERIFY(QDir(folder.DataPath()).isEmpty());
        QVERIFY(QDir(folder.ResourcesPath()).exists());
        const QStringList shipped = QDir(QStringLiteral(QUILLUX_RESOURCES)).entryList(QDir::Files);
        QCOMPARE(QDir(folder.ResourcesPath()).entryList(QDir::Files), shipped);
        QVERIFY(QStandardPaths::isTestModeEnabled());
    }
    QCOMPARE(QDir::currentPath(), before);
}

// The .moc include below is required because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(UserDialogsTest)
#include "user_dialogs_test.moc"
