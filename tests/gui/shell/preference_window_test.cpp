/*
 * Drives the preference window of a real main window with mouse clicks and key strokes, then reads
 * the main window's in-memory setup record, status bar, tables and state to check that each change
 * lands at once. Every test starts from a fresh temporary program folder holding the shipped
 * files. OpenPreferences builds the main window on its first call in a test, registers the modules
 * and opens the preference module; later calls reuse that same main window. Message boxes go
 * through ScriptedDialogs, so a test queues its answer before the click that raises one and
 * compares the texts shown afterwards.
 */
#include <QCheckBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <memory>

#include "engine/refdata/reference_tables.h"
#include "gui/modules/module_catalog.h"
#include "gui/shell/form_main.h"
#include "gui/shell/form_preference.h"
#include "gui/shell/module_registry.h"
#include "gui/support/program_folder.h"
#include "gui/support/scripted_dialogs.h"
#include "gui/support/whole_text_check.h"
#include "shell_test_support.h"

using quillux::engine::TQxSetupData;
using quillux::gui::ModuleId;
using quillux::gui::TFormMain;
using quillux::gui::TFormPreference;
using namespace quillux::testing;

// Each private slot runs as one test, with init before it and cleanup after it, as QTest does for
// slots of these names; a slot ending in _data supplies the rows of the slot of the same name.
class PreferenceWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void checkBoxWritesItsSlotAtOnce_data();
    void checkBoxWritesItsSlotAtOnce();
    void reopeningShowsStoredStateAndBlankFolder();
    void userNameIsStoredAsTypedAndEmptyGivesPlaceholder();
    void trayCheckBoxSwitchesTrayAtOnce();
    void defaultDatabaseUpdatesStatusBarAndManufacturerMerge();
    void folderPathOf255IsAcceptedAnd256Refused();
    void tooltipsAreSet();
    void folderPathTheSettingsCannotHoldIsRefused();
    void everyTextShowsWhole_data();
    void everyTextShowsWhole();

private:
    TFormPreference* OpenPreferences();
    // Looks up a child of the preference window by object name and yields null when no child of
    // that type carries it; window_ must have been set by OpenPreferences first.
    template <typename T>
    T* Find(const char* name) {
        return window_->findChild<T*>(QString::fromLatin1(name));
    }

    std::unique_ptr<TemporaryProgramFolder> folder_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<TFormMain> main_;
    // Set by OpenPreferences and never deleted here; cleanup clears it before main_ is destroyed.
    TFormPreference* window_ = nullptr;
};

void PreferenceWindowTest::init() {
    // Copies the resources into a fresh program folder and writes the shipped data files into its
    // Data folder; main_ is not built yet, so a test can still rewrite files before the main
    // window reads them.
    folder_ = std::make_unique<TemporaryProgramFolder>(QStringLiteral(QUILLUX_RESOURCES));
    QVERIFY(folder_->IsValid());
    dialogs_ = std::make_unique<ScriptedDialogs>();
    CreateShippedFiles(folder_->DataPath());
}

void PreferenceWindowTest::cleanup() {
    // window_ is cleared first because it points at a window opened through main_; main_ then goes
    // while the scripted dialogs and the folder it was built on still exist, and the folder goes
    // last.
    window_ = nullptr;
    main_.reset();
    dialogs_.reset();
    folder_.reset();
}

TFormPreference* PreferenceWindowTest::OpenPreferences() {
    // The main window is built only on the first call of a test, so a test that edits SetupData or
    // closes the preference window reopens it against the same in-memory record.
    if (!main_) {
        main_ = std::make_unique<TFormMain>(folder_->Path(), TFormMain::Options{true});
        quillux::gui::RegisterModules(main_->Modules());
    }
    // The cast yields null when the module opened is not a TFormPreference, which the callers'
    // QVERIFY then reports.
    window_ = qobject_cast<TFormPreference*>(main_->Modules().Open(ModuleId::Preference));
    return window_;
}

// Each row names a check box, the SetupI slot it writes and the value that slot holds while the
// box is checked; while it is unchecked the slot holds 1 minus that value, so the last three rows
// store 0 when checked.
void PreferenceWindowTest::checkBoxWritesItsSlotAtOnce_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("checkedValue");
    QTest::newRow("tray") << "CheckBoxTrayIcon" << 4 << 1;
    QTest::newRow("stay on top") << "CheckBoxToolBarStayOnTop" << 5 << 1;
    QTest::newRow("confirm save list") << "CheckBoxConfirmSaveList" << 9 << 1;
    QTest::newRow("confirm close") << "CheckBoxConfirmClose" << 10 << 1;
    QTest::newRow("start minimised") << "CheckBoxStartMinimized" << 11 << 1;
    QTest::newRow("use default database") << "CheckBoxUseDefaultDatabase" << 12 << 0;
    QTest::newRow("application monitor") << "CB_OpenOnApplicationMonitor" << 13 << 0;
    QTest::newRow("main monitor") << "CB_OpenOnApplicationMainMonitor" << 14 << 0;
}

void PreferenceWindowTest::checkBoxWritesItsSlotAtOnce() {
    QFETCH(QString, box);
    QFETCH(int, slot);
    QFETCH(int, checkedValue);
    QVERIFY(OpenPreferences());
    auto* check = window_->findChild<QCheckBox*>(box);
    QVERIFY(check);
    const bool wasChecked = check->isChecked();
    // The click aims 6 pixels in from the left edge at half height, where the check indicator is
    // drawn, rather than at the centre of the widget.
    const QPoint onBox(6, check->height() / 2);
    QTest::mouseClick(check, Qt::LeftButton, {}, onBox);
    QCOMPARE(check->isChecked(), !wasChecked);
    // Worked case for the default database row: if the box starts unchecked, the first click
    // checks it and slot 12 must read 0; the second click unchecks it and slot 12 must read 1
    // again.
    QCOMPARE(main_->SetupData().SetupI[slot], check->isChecked() ? checkedValue : 1 - checkedValue);
    QTest::mouseClick(check, Qt::LeftButton, {}, onBox);
    QCOMPARE(main_->SetupData().SetupI[slot], wasChecked ? checkedValue : 1 - checkedValue);
    main_->ShutDown(false);
}

void PreferenceWindowTest::reopeningShowsStoredStateAndBlankFolder() {
    // The setup file is rewritten before OpenPreferences builds the main window, so the window
    // starts from these values.
    WriteSetup(folder_->File(QStringLiteral("Data/QxSetup.Qlx")), [](TQxSetupData& setup) {
        setup.SetupI[4] = 1;
        setup.SetupI[10] = 1;
        setup.SetupI[12] = 1;
        setup.SetupI[13] = 1;
        setup.SetupS[2].Set("Stage Crew");
        setup.SetupS[3].Set("/nowhere");
    });
    QVERIFY(OpenPreferences());
    // Slots 4 and 10 set to 1 tick their boxes, while slots 12 and 13 set to 1 leave theirs clear
    // because those boxes store 0 when checked; slot 5 was not written here and its box is clear.
    QVERIFY(Find<QCheckBox>("CheckBoxTrayIcon")->isChecked());
    QVERIFY(!Find<QCheckBox>("CheckBoxToolBarStayOnTop")->isChecked());
    QVERIFY(Find<QCheckBox>("CheckBoxConfirmClose")->isChecked());
    QVERIFY(!Find<QCheckBox>("CheckBoxUseDefaultDatabase")->isChecked());
    QVERIFY(!Find<QCheckBox>("CB_OpenOnApplicationMonitor")->isChecked());
    QVERIFY(Find<QCheckBox>("CB_OpenOnApplicationMainMonitor")->isChecked());
    QCOMPARE(Find<QLineEdit>("EditUserName")->text(), QStringLiteral("Stage Crew"));
    // The stored folder "/nowhere" is not shown: the folder field holds a single space.
    QCOMPARE(Find<QLineEdit>("EditDataFolder")->text(), QStringLiteral(" "));
    QCOMPARE(window_->size(), QSize(420, 320));
    QCOMPARE(window_->windowTitle(), QStringLiteral("QLX Preferences"));

    // Showing the stored state wrote nothing back.
    QCOMPARE(main_->SetupData().SetupS[2].Get(), std::string("Stage Crew"));
    // BitBtn1 closes the module; slot 5 is then changed in memory only, and the reopened window
    // must show it, so the window reads the main window's current record on each open.
    QTest::mouseClick(Find<QPushButton>("BitBtn1"), Qt::LeftButton);
    QVERIFY(!main_->Modules().IsOpen(ModuleId::Preference));
    main_->SetupData().SetupI[5] = 1;
    QVERIFY(OpenPreferences());
    QVERIFY(Find<QCheckBox>("CheckBoxToolBarStayOnTop")->isChecked());
    main_->ShutDown(false);
}

void PreferenceWindowTest::userNameIsStoredAsTypedAndEmptyGivesPlaceholder() {
    QVERIFY(OpenPreferences());
    auto* name = Find<QLineEdit>("EditUserName");
    name->setFocus();
    // Each key stroke is written through, so the record holds the full text right after the last
    // key.
    QTest::keyClicks(name, QStringLiteral("Crew 7"));
    QCOMPARE(main_->SetupData().SetupS[2].Get(), std::string("Crew 7"));
    name->selectAll();
    // Emptying the field stores the placeholder text rather than an empty string.
    QTest::keyClick(name, Qt::Key_Backspace);
    QCOMPARE(main_->SetupData().SetupS[2].Get(), std::string("<User Name>"));
    // 300 characters are typed and only the first 255 reach the slot.
    const QString longName(300, QLatin1Char('x'));
    name->selectAll();
    QTest::keyClicks(name, longName);
    QCOMPARE(main_->SetupData().SetupS[2].Get(), std::string(255, 'x'));
    main_->ShutDown(false);
}

void PreferenceWindowTest::trayCheckBoxSwitchesTrayAtOnce() {
    QVERIFY(OpenPreferences());
    auto* tray = Find<QCheckBox>("CheckBoxTrayIcon");
    // The shipped setup starts with the tray icon off, so the first click turns the tray on in the
    // main window itself and the second turns it off.
    QTest::mouseClick(tray, Qt::LeftButton, {}, QPoint(6, tray->height() / 2));
    QVERIFY(main_->TrayIconEnabled());
    QTest::mouseClick(tray, Qt::LeftButton, {}, QPoint(6, tray->height() / 2));
    QVERIFY(!main_->TrayIconEnabled());
    main_->ShutDown(false);
}

void PreferenceWindowTest::defaultDatabaseUpdatesStatusBarAndManufacturerMerge() {
    // The shipped manufacturer file is replaced by a header line and one record before the main
    // window exists, so the merge table is built from that single record.
    QFile shipped(folder_->File(QStringLiteral("Data/DataManufacturer.dbd")));
    QVERIFY(shipped.open(QIODevice::WriteOnly));
    shipped.write("Manufacturer,Website,\r\n\"Acme Lights\",\"-\",\r\n");
    shipped.close();
    QVERIFY(OpenPreferences());
    // StatusPanel2 is a label of the main window, not of the preference window, so it is looked up
    // on main_.
    auto* status = main_->findChild<QLabel*>(QStringLiteral("StatusPanel2"));
    QCOMPARE(status->text(), QStringLiteral("Default Database ON"));
    QCOMPARE(main_->Tables().TableManufacturerMerge().RecordCount(), 1);

    // Turning the default database off stores 1 in slot 12 (this box is inverted), empties the
    // merge table from 1 record to 0 and changes the status text; the second click reloads the one
    // record.
    QTest::mouseClick(Find<QCheckBox>("CheckBoxUseDefaultDatabase"), Qt::LeftButton, {},
                      QPoint(6, 8));
    QCOMPARE(main_->SetupData().SetupI[12], 1);
    QCOMPARE(status->text(), QStringLiteral("Default Database OFF"));
    QCOMPARE(main_->Tables().TableManufacturerMerge().RecordCount(), 0);

    QTest::mouseClick(Find<QCheckBox>("CheckBoxUseDefaultDatabase"), Qt::LeftButton, {},
                      QPoint(6, 8));
    QCOMPARE(status->text(), QStringLiteral("Default Database ON"));
    QCOMPARE(main_->Tables().TableManufacturerMerge().RecordCount(), 1);
    main_->ShutDown(false);
}

void PreferenceWindowTest::folderPathOf255IsAcceptedAnd256Refused() {
    // Build two folders whose absolute paths are exactly 255 and 256 characters long.
    const QString base = QDir::cleanPath(folder_->Path() + QStringLiteral("Data"));
    // Appends '/' and up to 100 letters until the path reaches the wanted length; room keeps one
    // character for the slash. Example with a 40-character base and length 255: room 214 adds 101
    // characters (141), room 113 adds 101 (242), room 12 adds 13 (255).
    auto deepFolder = [&](int length) {
        QString path = base;
        while (path.size() < length) {
            const int room = length - int(path.size()) - 1;
            // The letter differs between the two lengths, so the two folder trees never share a
            // directory.
            path += '/' + QString(std::min(room, 100), QLatin1Char(length == 255 ? 'a' : 'b'));
        }
        return path;
    };
    const QString ok = deepFolder(255);
    const QString tooLong = deepFolder(256);
    QCOMPARE(ok.size(), 255);
    QCOMPARE(tooLong.size(), 256);
    QVERIFY(QDir().mkpath(ok));
    QVERIFY(QDir().mkpath(tooLong));

    QVERIFY(OpenPreferences());
    auto* tree = Find<QTreeView>("FolderTree");
    // The tree's model is used as a QFileSystemModel, so index(path) finds the folders made above.
    auto* model = qobject_cast<QFileSystemModel*>(tree->model());
    // Browse shows the folder tree and widens the window to 640.
    QTest::mouseClick(Find<QPushButton>("ButtonBrowse"), Qt::LeftButton);
    QCOMPARE(window_->width(), 640);

    tree->setCurrentIndex(model->index(tooLong));
    // The Ok answer is queued before the click that raises the refusal message.
    dialogs_->AnswerMessage(quillux::engine::MessageAnswer::Ok);
    QTest::mouseClick(Find<QPushButton>("BitBtnSelectFolder"), Qt::LeftButton);
    QCOMPARE(dialogs_->MessageTexts(),
             QStringList{QStringLiteral(
                 "Folder Path is longer than 255 characters, select another folder")});
    // A refused path leaves the stored folder empty, the field at its single space and the tree
    // still open at 640.
    QCOMPARE(main_->SetupData().SetupS[3].Get(), std::string());
    QCOMPARE(Find<QLineEdit>("EditDataFolder")->text(), QStringLiteral(" "));
    QCOMPARE(window_->width(), 640);

    tree->setCurrentIndex(model->index(ok));
    QTest::mouseClick(Find<QPushButton>("BitBtnSelectFolder"), Qt::LeftButton);
    // Still one message, so the accepted folder raised none; it is stored as given, the user data
    // folder gets a trailing slash, and the window narrows back to 420.
    QCOMPARE(dialogs_->Messages().size(), 1);
    QCOMPARE(QString::fromStdString(main_->SetupData().SetupS[3].Get()), ok);
    QCOMPARE(main_->State().UserDataDir, ok + '/');
    QCOMPARE(Find<QLineEdit>("EditDataFolder")->text(), ok);
    QCOMPARE(window_->width(), 420);
    main_->ShutDown(false);
}

void PreferenceWindowTest::tooltipsAreSet() {
    QVERIFY(OpenPreferences());
    QCOMPARE(Find<QCheckBox>("CheckBoxConfirmClose")->toolTip(),
             QStringLiteral("Confirmation when closing down the Quillux"));
    QCOMPARE(Find<QCheckBox>("CheckBoxStartMinimized")->toolTip(),
             QStringLiteral("When Checked, the Quillux will start in the tray icon"));
    QCOMPARE(Find<QLineEdit>("EditUserName")->toolTip(),
             QStringLiteral("Enter your name, it will be display when you print a report"));
    // Only the folder field's tooltip is checked for being present, not for its wording.
    QVERIFY(!Find<QLineEdit>("EditDataFolder")->toolTip().isEmpty());
    main_->ShutDown(false);
}

void PreferenceWindowTest::folderPathTheSettingsCannotHoldIsRefused() {
    // The setup record keeps 8-bit (Windows-1252) strings: "ü" and "€" are in it, "Ω" and the
    // Japanese characters are not and would come back as "?".
    const QString base = QDir::cleanPath(folder_->Path() + QStringLiteral("Data"));
    const QString foreign = base + QStringLiteral("/Bühne Ω 舞台");
    const QString western = base + QStringLiteral("/Bühne €");
    QVERIFY(QDir().mkpath(foreign));
    QVERIFY(QDir().mkpath(western));

    QVERIFY(OpenPreferences());
    auto* tree = Find<QTreeView>("FolderTree");
    auto* model = qobject_cast<QFileSystemModel*>(tree->model());
    QTest::mouseClick(Find<QPushButton>("ButtonBrowse"), Qt::LeftButton);
    tree->setCurrentIndex(model->index(foreign));
    dialogs_->AnswerMessage(quillux::engine::MessageAnswer::Ok);
    QTest::mouseClick(Find<QPushButton>("BitBtnSelectFolder"), Qt::LeftButton);
    // The message lists the characters outside the record's set in the order they occur in the
    // path; "ü" is inside it and does not appear.
    QCOMPARE(dialogs_->MessageTexts(),
             QStringList{QStringLiteral("Folder Path holds characters that cannot be saved in the "
                                        "settings (Ω, 舞, 台), select another folder")});
    QCOMPARE(main_->SetupData().SetupS[3].Get(), std::string());
    QCOMPARE(Find<QLineEdit>("EditDataFolder")->text(), QStringLiteral(" "));
    QCOMPARE(window_->width(), 640);

    // The second folder uses only characters the record can hold, so it is taken without a new
    // message.
    tree->setCurrentIndex(model->index(western));
    QTest::mouseClick(Find<QPushButton>("BitBtnSelectFolder"), Qt::LeftButton);
    QCOMPARE(dialogs_->Messages().size(), 1);
    QCOMPARE(QString::fromStdString(main_->SetupData().SetupS[3].Get()), western);
    QCOMPARE(main_->State().UserDataDir, western + '/');
    main_->ShutDown(false);

    // The stored folder is found again at the next start.
    main_.reset();
    QVERIFY(OpenPreferences());
    QCOMPARE(main_->State().UserDataDir, western + '/');
    main_->ShutDown(false);
}

// Three states are checked: the window as opened, with every box ticked, and with every box ticked
// while the folder tree is open.
void PreferenceWindowTest::everyTextShowsWhole_data() {
    QTest::addColumn<bool>("checkAll");
    QTest::addColumn<bool>("browse");
    QTest::newRow("as opened") << false << false;
    QTest::newRow("every option on") << true << false;
    QTest::newRow("choosing a folder") << true << true;
}

void PreferenceWindowTest::everyTextShowsWhole() {
    QFETCH(bool, checkAll);
    QFETCH(bool, browse);
    QVERIFY(OpenPreferences());
    if (checkAll) {
        // Unchecked boxes are clicked once, which for the inverted boxes also flips their stored
        // slot; every box must end checked.
        for (QCheckBox* box : window_->findChildren<QCheckBox*>()) {
            if (!box->isChecked())
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
            QVERIFY(box->isChecked());
        }
    }
    auto* name = Find<QLineEdit>("EditUserName");
    name->setFocus();
    name->selectAll();
    // 255 'W' characters, among the widest Latin letters, fill the name field up to what the
    // record keeps.
    QTest::keyClicks(name, QString(255, QLatin1Char('W')));
    if (browse) QTest::mouseClick(Find<QPushButton>("ButtonBrowse"), Qt::LeftButton);
    // The name and the folder are typed freely, up to 255 characters: they scroll as the user
    // types, as any text field does. Every caption and check box must show whole.
    const QStringList cut =
        CutTexts(*window_, {QStringLiteral("EditUserName"), QStringLiteral("EditDataFolder")});
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    // The screenshot name carries the row's data tag, so the three states get separate files.
    SaveScreenshot(QStringLiteral("preferences ") + QString::fromLatin1(QTest::currentDataTag()));
    main_->ShutDown(false);
}

QTEST_MAIN(PreferenceWindowTest)
#include "preference_window_test.moc"
