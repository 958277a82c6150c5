/*
 * Qt Test suite that drives the manufacturer database window through the main form's module
 * registry. Before each test, init builds a temporary program folder with fixture data and a
 * one-record user manufacturer table, then creates the main form and registers its modules. Each
 * test opens the window with Open and checks one area: tab guarding, the shared data-source
 * binding, column widths, links, the record clipboard, reports, exports, layout and menus. Tabs
 * are indexed 0 for the default table, 1 for the user table and 2 for the combined table. Message
 * and file dialogs are answered ahead of time through ScriptedDialogs, and cleanup tears
 * everything down in reverse order.
 */
#include "gui/refdata/form_manufacturer_database.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <memory>

#include "engine/refdata/reference_tables.h"
#include "engine/setup/setup_data.h"
#include "gui/modules/module_catalog.h"
#include "gui/rigging/rigging_window_test_support.h"
#include "gui/shell/form_main.h"
#include "gui/shell/module_registry.h"
#include "gui/support/program_folder.h"
#include "gui/support/scripted_dialogs.h"
#include "gui/support/whole_text_check.h"
#include "gui/widgets/table_grid.h"

using namespace quillux;
using namespace quillux::testing;
using engine::MessageAnswer;
using gui::ModuleId;
using gui::TFormMain;
using gui::TFormManufacturerDatabase;

namespace {

// Stands in for the desktop's mail and web programs.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    // URLs arrive in the order the labels are clicked, and linksOpenMailAndWeb checks them by
    // position.
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this slot by the name "Open" with the URL, so renaming it breaks the
    // routing set up in linksOpenMailAndWeb.
    void Open(const QUrl& url) { opened << url; }
};

// Runs before the main form is built, so the form loads this file at start. Delta Beams and its
// five contact values are what the merged table, the link labels and the reports are later
// expected to show. dataFolder is joined directly to the file name, so it must end with a
// separator.
void WriteUserManufacturers(const QString& dataFolder) {
    auto makers = engine::MakeTable(engine::TableKind::Manufacturer, "TableManufacturerUser");
    makers->Append();
    makers->SetValue("Manufacturer", std::string("Delta Beams"));
    makers->SetValue("Website", std::string("www.deltabeams.example"));
    makers->SetValue("EmailInfo", std::string("info@deltabeams.example"));
    makers->SetValue("EmailSupport", std::string("help@deltabeams.example"));
    makers->SetValue("Phone", std::string("+1 555 0100"));
    makers->SetValue("PhoneHotLine", std::string("+1 555 0199"));
    makers->Post();
    engine::SaveTableToFile(*makers, (dataFolder + "DataManufacturerUser.dbu").toStdString(),
                            engine::TableFileFormat::Table);
}

// Reads column 0 of every record in table order, so comparing against a list also checks the sort
// order. For example, the merged table yields {"Acme", "Bolt", "Delta Beams"}.
QStringList NamesOf(const engine::Table& table) {
    QStringList names;
    for (int row = 0; row < table.RecordCount(); ++row)
        names << QString::fromStdString(engine::ValueToText(table.RecordAt(row)[0]));
    return names;
}

}  // namespace

class FormManufacturerDatabaseTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensOnTheCombinedDatabaseReadOnly();
    // Each _data slot adds rows, and Qt Test runs the matching test once per row.
    void keyGuard_data();
    void keyGuard();
    void manufacturerAddedOnTheUserTabIsListedEverywhereAtOnce();
    void dataSourceBindingOutlivesTheWindow();
    void columnWidths_data();
    void columnWidths();
    void linksOpenMailAndWeb();
    void recordClipboard();
    void reportOfEachTable_data();
    void reportOfEachTable();
    void exportOfEachTable_data();
    void exportOfEachTable();
    void everyFigureShownWhole();
    void gridMenuFollowsTheTab_data();
    void gridMenuFollowsTheTab();
    void menuEntriesAndShortcuts_data();
    void menuEntriesAndShortcuts();

private:
    // Returns null when the registry opens nothing of this type or the window never becomes
    // active, so tests wrap it in QVERIFY.
    TFormManufacturerDatabase* Open();
    template <typename T>
    T* Find(const char* name) {
        // The search is recursive by objectName and gives null when nothing matches; callers
        // dereference the result unchecked.
        return window_->findChild<T*>(QString::fromLatin1(name));
    }
    QTableView* Grid() { return Find<QTableView>("DataDBGridManufacturer"); }
    // Clicks the tab's centre through the real tab bar so the window's own tab handling runs. A
    // failing QCOMPARE here returns only from this helper, and the calling test carries on.
    void Tab(int tab) {
        auto* bar = Find<QTabBar>("TabControlManufacturer");
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        QCOMPARE(window_->CurrentTab(), tab);
    }
    // Triggers the named action as its menu entry would; a missing action fails the check and
    // returns from the helper only.
    void Command(const char* name) {
        auto* action = window_->findChild<QAction*>(QString::fromLatin1(name));
        QVERIFY2(action != nullptr, name);
        action->trigger();
    }
    // Replaces the box's text, and the Return key then commits it to the current record.
    void Store(const char* box, const QString& text) {
        Retype(Find<QLineEdit>(box), text);
        QTest::keyClick(Find<QLineEdit>(box), Qt::Key_Return);
    }
    engine::ReferenceTables& Tables() { return main_->Tables(); }

    // Reset in cleanup from the bottom up, so the folder outlives the main form that reads from
    // it.
    std::unique_ptr<TemporaryProgramFolder> folder_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<TFormMain> main_;
    // Not owned here; the window belongs to the module registry, and cleanup clears the pointer
    // once the window is gone.
    TFormManufacturerDatabase* window_ = nullptr;
};

// Runs before every test. Fixture and user files are written before TFormMain is constructed,
// because the form loads its tables from the data folder.
void FormManufacturerDatabaseTest::init() {
    folder_ = std::make_unique<TemporaryProgramFolder>(QStringLiteral(QUILLUX_RESOURCES));
    QVERIFY(folder_->IsValid());
    dialogs_ = std::make_unique<ScriptedDialogs>();
    WriteFixtures(folder_->DataPath(), {{"Spot 575", "Acme", 20}});
    WriteUserManufacturers(folder_->DataPath());
    main_ = std::make_unique<TFormMain>(folder_->Path(), TFormMain::Options{false});
    gui::RegisterModules(main_->Modules());
}

// Modules are closed first, and deferred deletions are flushed so closed windows are destroyed
// while the main form and its tables still exist. Only then is the now-dangling window_ cleared
// and the owners released.
void FormManufacturerDatabaseTest::cleanup() {
    if (main_) main_->Modules().CloseAll(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window_ = nullptr;
    main_.reset();
    dialogs_.reset();
    folder_.reset();
}

// The wait for activation matters because the keyboard-driven tests need the window to hold focus.
TFormManufacturerDatabase* FormManufacturerDatabaseTest::Open() {
    window_ = qobject_cast<TFormManufacturerDatabase*>(
        main_->Modules().Open(ModuleId::ManufacturerDatabase));
    if (window_ != nullptr) {
        window_->activateWindow();
        if (!QTest::qWaitForWindowActive(window_)) return nullptr;
    }
    return window_;
}

// A fresh window shows tab 2 with the data source bound to the merged table and only the short
// navigator.
void FormManufacturerDatabaseTest::opensOnTheCombinedDatabaseReadOnly() {
    QVERIFY(Open());
    QCOMPARE(window_->windowTitle(), QStringLiteral("QLX Manufacturer Database"));
    QCOMPARE(window_->CurrentTab(), 2);
    QCOMPARE(&Tables().DataSourceManufacturer(), &Tables().TableManufacturerMerge());
    QVERIFY(Find<QWidget>("DBNavigatorShort")->isVisible());
    QVERIFY(!Find<QWidget>("DBNavigatorFull")->isVisible());
    QCOMPARE(NamesOf(Tables().TableManufacturerMerge()),
             (QStringList{"Acme", "Bolt", "Delta Beams"}));
    const QStringList titles = {"Manufacturer",  "Website",    "Phone",
                                "Phone HotLine", "Email Info", "Email Support"};
    const int widths[] = {144, 120, 108, 82, 105, 106};
    // For example, if TitleWidth(3) were 90, the "Phone HotLine" column would be 90 wide rather
    // than its designed 82.
    for (int column = 0; column < 6; ++column) {
        QCOMPARE(Grid()->model()->headerData(column, Qt::Horizontal).toString(), titles[column]);
        // The designed width, or what the title needs beside its sort mark.
        QCOMPARE(
            Grid()->columnWidth(column),
            std::max(widths[column], qobject_cast<gui::TableGrid*>(Grid())->TitleWidth(column)));
    }
    // The combined view allows neither cell edits nor Add Record.
    QVERIFY(!(Grid()->model()->flags(Grid()->model()->index(0, 0)) & Qt::ItemIsEditable));
    QVERIFY(!window_->findChild<QAction*>("AddRecord1")->isEnabled());
    // Row 2 of the merged order is Delta Beams, so the edit box and the three link labels take its
    // values.
    ClickCell(Grid(), 2, 0);
    QCOMPARE(Find<QLineEdit>("DataManufacturerNameEdit")->text(), QStringLiteral("Delta Beams"));
    QCOMPARE(Find<QLabel>("LabelWebsiteLink")->text(), QStringLiteral("www.deltabeams.example"));
    QCOMPARE(Find<QLabel>("LabelEmailInfo")->text(), QStringLiteral("info@deltabeams.example"));
    QCOMPARE(Find<QLabel>("LabelEmailSupport")->text(), QStringLiteral("help@deltabeams.example"));
}

// The default and combined tabs are guarded: a keystroke raises the message and leaves the table
// unchanged. Only the user tab accepts edits.
void FormManufacturerDatabaseTest::keyGuard_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("guarded");
    QTest::newRow("default tab, name") << 0 << "DataManufacturerNameEdit" << true;
    QTest::newRow("combined tab, grid") << 2 << "DataDBGridManufacturer" << true;
    QTest::newRow("combined tab, phone") << 2 << "DataPhoneEdit" << true;
    QTest::newRow("user tab, name") << 1 << "DataManufacturerNameEdit" << false;
}

void FormManufacturerDatabaseTest::keyGuard() {
    QFETCH(int, tab);
    QFETCH(QString, target);
    QFETCH(bool, guarded);
    QVERIFY(Open());
    // The window already opens on tab 2, so a click is needed only for the other tabs.
    if (tab != 2) Tab(tab);
    engine::Table& table = window_->TableOfTab(tab);
    const std::string before = table.AsString("Manufacturer");
    auto* widget = window_->findChild<QWidget*>(target);
    widget->setFocus(Qt::TabFocusReason);
    // The scripted answer must be queued before the keystroke that raises the message.
    if (guarded) dialogs_->AnswerMessage(MessageAnswer::Ok);
    QTest::keyClick(widget, Qt::Key_Z);
    // Return commits a line-edit change; the grid needs no commit key.
    if (auto* box = qobject_cast<QLineEdit*>(widget)) QTest::keyClick(box, Qt::Key_Return);
    if (guarded) {
        QCOMPARE(dialogs_->MessageTexts(),
                 QStringList{"Use the USER Database to Edit or Add record"});
        QCOMPARE(table.AsString("Manufacturer"), before);
    } else {
        // A key click without Shift types a lowercase z, which lands at the end of the stored
        // name.
        QCOMPARE(table.AsString("Manufacturer"), before + "z");
    }
}

// The fixture database is opened first so that its manufacturer filter exists while the user table
// changes. The new record starts as "-" and is listed in the user table, the merged table and the
// filter without any reload.
void FormManufacturerDatabaseTest::manufacturerAddedOnTheUserTabIsListedEverywhereAtOnce() {
    auto* fixtures = main_->Modules().Open(ModuleId::FixtureDatabase);
    QVERIFY(fixtures);
    QVERIFY(Open());
    Tab(1);
    QTest::keyClick(Grid(), Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(Find<QLineEdit>("DataManufacturerNameEdit")->text(), QStringLiteral("-"));
    Store("DataManufacturerNameEdit", QStringLiteral("Cobalt Lights"));
    // The user table keeps name order, so "Cobalt Lights" comes before "Delta Beams".
    QCOMPARE(NamesOf(Tables().TableManufacturerUser()),
             (QStringList{"Cobalt Lights", "Delta Beams"}));
    QVERIFY(NamesOf(Tables().TableManufacturerMerge()).contains(QStringLiteral("Cobalt Lights")));
    auto* filter = fixtures->findChild<QComboBox*>(QStringLiteral("ComboBoxManufacturerFilter"));
    filter->showPopup();
    QVERIFY(filter->findText(QStringLiteral("Cobalt Lights")) >= 0);
    filter->hidePopup();
    // Deleting it (after a No, then a Yes) takes it out of the merged table too.
    dialogs_->AnswerMessage(MessageAnswer::No);
    QTest::keyClick(Grid(), Qt::Key_Delete, Qt::ControlModifier);
    QVERIFY(NamesOf(Tables().TableManufacturerMerge()).contains(QStringLiteral("Cobalt Lights")));
    dialogs_->AnswerMessage(MessageAnswer::Yes);
    QTest::keyClick(Grid(), Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(dialogs_->MessageTexts(), (QStringList{"Delete record?", "Delete record?"}));
    QVERIFY(!NamesOf(Tables().TableManufacturerMerge()).contains(QStringLiteral("Cobalt Lights")));
}

// The binding set by a tab survives closing the window. A reopened window starts on tab 2 again,
// and a later WindowActivate makes it follow the binding instead.
void FormManufacturerDatabaseTest::dataSourceBindingOutlivesTheWindow() {
    QVERIFY(Open());
    Tab(1);
    QCOMPARE(&Tables().DataSourceManufacturer(), &Tables().TableManufacturerUser());
    QVERIFY(main_->Modules().Close(ModuleId::ManufacturerDatabase));
    QCOMPARE(&Tables().DataSourceManufacturer(), &Tables().TableManufacturerUser());
    // Reopened: the combined table again; rebound meanwhile: the tab follows.
    QVERIFY(Open());
    QCOMPARE(window_->CurrentTab(), 2);
    Tables().BindDataSourceManufacturer(Tables().TableManufacturer());
    // The event is sent directly because the window is already active, so it would not be
    // activated again.
    QEvent activation(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window_, &activation);
    // Binding the default table selects tab 0 in both the window's state and the visible tab bar.
    QCOMPARE(window_->CurrentTab(), 0);
    QCOMPARE(Find<QTabBar>("TabControlManufacturer")->currentIndex(), 0);
}

// Setup index 12 holds the width of column 1 (Website). A stored 0 or 1 leaves the designed width
// of 120, while larger values are used as given.
void FormManufacturerDatabaseTest::columnWidths_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    QTest::newRow("0 keeps the default") << 0 << 120;
    QTest::newRow("1 keeps the default") << 1 << 120;
    QTest::newRow("30 is used") << 30 << 30;
    QTest::newRow("233 is used") << 233 << 233;
}

void FormManufacturerDatabaseTest::columnWidths() {
    QFETCH(int, stored);
    QFETCH(int, shown);
    main_->SetupData().DatabaseManufacturerI[12] = stored;
    QVERIFY(Open());
    // A remembered width too narrow for the title and its sort mark gives way to them.
    QCOMPARE(Grid()->columnWidth(1),
             std::max(shown, qobject_cast<gui::TableGrid*>(Grid())->TitleWidth(1)));
    // Setup index 13 holds column 2's width; closing the window writes it back, and reopening
    // restores it.
    Grid()->setColumnWidth(2, 190);
    QVERIFY(main_->Modules().Close(ModuleId::ManufacturerDatabase));
    QCOMPARE(main_->SetupData().DatabaseManufacturerI[13], 190);
    QVERIFY(Open());
    QCOMPARE(Grid()->columnWidth(2), 190);
}

void FormManufacturerDatabaseTest::linksOpenMailAndWeb() {
    LinkCatcher catcher;
    // These handlers keep the clicks away from the real mail and web programs.
    for (const char* scheme : {"mailto", "http", "https"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "Open");
    QVERIFY(Open());
    ClickCell(Grid(), 2, 0);
    auto* web = Find<QLabel>("LabelWebsiteLink");
    // The colour is captured before hovering: entering turns the link red (255, 0, 0), and leaving
    // restores this value.
    const QColor blue = web->palette().color(QPalette::WindowText);
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), web->mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(web, &enter);
    QCOMPARE(web->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(web, &leave);
    QCOMPARE(web->palette().color(QPalette::WindowText), blue);
    QTest::mouseClick(web, Qt::LeftButton);
    QTest::mouseClick(Find<QLabel>("LabelEmailInfo"), Qt::LeftButton);
    QTest::mouseClick(Find<QLabel>("LabelEmailSupport"), Qt::LeftButton);
    // Handlers are removed before the checks, because a failing QCOMPARE would return early and
    // leave them installed for later tests.
    for (const char* scheme : {"mailto", "http", "https"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    QCOMPARE(catcher.opened.size(), 3);
    QCOMPARE(catcher.opened[0].toString(), QStringLiteral("http://www.deltabeams.example"));
    QCOMPARE(catcher.opened[1].toString(), QStringLiteral("mailto:info@deltabeams.example"));
    QCOMPARE(catcher.opened[2].toString(), QStringLiteral("mailto:help@deltabeams.example"));
}

void FormManufacturerDatabaseTest::recordClipboard() {
    QVERIFY(Open());
    // Nothing is copied from the combined table.
    QTest::keyClick(Grid(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(Tables().CopyData().IsEmpty());
    Tab(0);
    // Row 1 of the default table is Bolt, since that table lists Acme and then Bolt.
    ClickCell(Grid(), 1, 0);
    QTest::keyClick(Grid(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    Tab(1);
    QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(NamesOf(Tables().TableManufacturerUser()), (QStringList{"Bolt", "Delta Beams"}));
    // The merged table keeps both the default and the user Bolt rather than folding them into one.
    QCOMPARE(NamesOf(Tables().TableManufacturerMerge()).count(QStringLiteral("Bolt")), 2);
    // Ctrl+D duplicates the current user record, which is the pasted Bolt.
    QTest::keyClick(Grid(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(NamesOf(Tables().TableManufacturerUser()),
             (QStringList{"Bolt", "Bolt", "Delta Beams"}));
}

// Each print command must produce the report labels and the database's name, with one "Website
// Address:" line per record.
void FormManufacturerDatabaseTest::reportOfEachTable_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("default") << "PrintDefaultDatabase1"
                             << "Default Database" << QStringList{"Acme", "Bolt"};
    QTest::newRow("user") << "PrintUserDatabase1"
                          << "User Database" << QStringList{"Delta Beams"};
    QTest::newRow("combined") << "PrintMergedDatabase1"
                              << "Merge Database" << QStringList{"Acme", "Bolt", "Delta Beams"};
}

void FormManufacturerDatabaseTest::reportOfEachTable() {
    QFETCH(QString, command);
    QFETCH(QString, database);
    QFETCH(QStringList, names);
    QVERIFY(Open());
    // PrintedText runs the command while printing to the given PDF and returns its text; an empty
    // result means no preview appeared.
    const QString text = PrintedText(window_, folder_->File(QStringLiteral("makers.pdf")),
                                     [&] { Command(command.toLatin1().constData()); });
    QVERIFY2(!text.isEmpty(), "no preview opened");
    for (const char* label : {"Manufacturer Database", "No.", "Manufacturer:", "Website Address:",
                              "Email Address for Info:", "Email Address for Support:",
                              "Main Phone Number:", "Support Phone Number:"})
        QVERIFY2(text.contains(QString::fromLatin1(label)), label);
    QVERIFY(text.contains(database));
    // One block per record, so the combined report must contain 3 "Website Address:" labels.
    QCOMPARE(text.count(QStringLiteral("Website Address:")), names.size());
    for (const QString& name : names) QVERIFY2(text.contains(name), qPrintable(name));
    // Only Delta Beams has known contact values, the ones written by WriteUserManufacturers.
    if (names.contains(QStringLiteral("Delta Beams"))) {
        for (const char* value : {"www.deltabeams.example", "info@deltabeams.example",
                                  "help@deltabeams.example", "+1 555 0100", "+1 555 0199"})
            QVERIFY2(text.contains(QString::fromLatin1(value)), value);
    }
}

// Each expected count is the header line plus one line per record, each ending in CRLF: default
// 2+1=3, user 1+1=2, combined 3+1=4.
void FormManufacturerDatabaseTest::exportOfEachTable_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("lines");
    QTest::newRow("default") << "DefaultDatabase1" << 3;
    QTest::newRow("user") << "UserDatabase1" << 2;
    QTest::newRow("combined") << "CombinedDatabase1" << 4;
}

void FormManufacturerDatabaseTest::exportOfEachTable() {
    QFETCH(QString, command);
    QFETCH(int, lines);
    QVERIFY(Open());
    const QString path = folder_->File(QStringLiteral("makers.csv"));
    // A null answer stands for a cancelled file dialog, after which no file may be written; the
    // second run answers with the path.
    dialogs_->AnswerFile(std::nullopt);
    Command(command.toLatin1().constData());
    QVERIFY(!QFile::exists(path));
    dialogs_->AnswerFile(path);
    Command(command.toLatin1().constData());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Each field name is quoted, and a trailing comma comes before the CRLF.
    QVERIFY(
        text.startsWith(QStringLiteral("\"Manufacturer\",\"Website\",\"Phone\",\"PhoneHotLine\","
                                       "\"EmailInfo\",\"EmailSupport\",\r\n")));
    QCOMPARE(text.count(QStringLiteral("\r\n")), lines);
}

// Fills every field of the user record with wide text, then checks that no box cuts its content
// off.
void FormManufacturerDatabaseTest::everyFigureShownWhole() {
    QVERIFY(Open());
    Tab(1);
    Store("DataManufacturerNameEdit", QString(50, QChar(u'W')));
    Store("DataWebsiteEdit", QString(70, QChar(u'W')));
    for (const char* box :
         {"DataEmailInfoEdit", "DataEmailSupportEdit", "DataPhoneEdit", "DataPhoneHotLineEdit"})
        Store(box, QString(50, QChar(u'W')));
    Grid()->setFocus(Qt::TabFocusReason);
    // The website link label shows the full 70-character value once focus has left the edit boxes.
    QCOMPARE(Find<QLabel>("LabelWebsiteLink")->text(), QString(70, QChar(u'W')));
    // The window widens to show the whole address.
    QCoreApplication::processEvents();
    SaveScreenshot(QStringLiteral("manufacturer_database"));
    const QStringList cut =
        CutTexts(*window_, {"DataManufacturerNameEdit", "DataWebsiteEdit", "DataEmailInfoEdit",
                            "DataEmailSupportEdit", "DataPhoneEdit", "DataPhoneHotLineEdit"});
    // CutTexts names each listed box whose text does not fit; the message lists them when the
    // check fails.
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
}

// The expected texts include the & mnemonic marks; an empty QKeySequence means the action has no
// shortcut. The entries ending in 2 carry the same texts that gridMenuFollowsTheTab expects in the
// grid menu.
void FormManufacturerDatabaseTest::menuEntriesAndShortcuts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::newRow("Save1") << "Save1" << QStringLiteral("&Save")
                           << QKeySequence(Qt::CTRL | Qt::Key_S);
    QTest::newRow("PrintDefaultDatabase1")
        << "PrintDefaultDatabase1" << QStringLiteral("Print &Default Database") << QKeySequence();
    QTest::newRow("PrintUserDatabase1")
        << "PrintUserDatabase1" << QStringLiteral("Print &User Database") << QKeySequence();
    QTest::newRow("PrintMergedDatabase1")
        << "PrintMergedDatabase1" << QStringLiteral("Print &Combined Database") << QKeySequence();
    QTest::newRow("DefaultDatabase1")
        << "DefaultDatabase1" << QStringLiteral("&Default Database") << QKeySequence();
    QTest::newRow("UserDatabase1")
        << "UserDatabase1" << QStringLiteral("&User Database") << QKeySequence();
    QTest::newRow("CombinedDatabase1")
        << "CombinedDatabase1" << QStringLiteral("&Combined Database") << QKeySequence();
    QTest::newRow("Exit1") << "Exit1" << QStringLiteral("&Exit")
                           << QKeySequence(Qt::CTRL | Qt::Key_F12);
    QTest::newRow("AddRecord1") << "AddRecord1" << QStringLiteral("Add Record")
                                << QKeySequence(Qt::CTRL | Qt::Key_Insert);
    QTest::newRow("DeleteRecord1") << "DeleteRecord1" << QStringLiteral("Delete Record")
                                   << QKeySequence(Qt::CTRL | Qt::Key_Delete);
    QTest::newRow("DuplicateCurrentRecord1")
        << "DuplicateCurrentRecord1" << QStringLiteral("Duplicate Current &Record")
        << QKeySequence(Qt::CTRL | Qt::Key_D);
    QTest::newRow("CopyRecord1") << "CopyRecord1" << QStringLiteral("Copy Record")
                                 << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C);
    QTest::newRow("PasteRecord1") << "PasteRecord1" << QStringLiteral("Paste Record")
                                  << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V);
    QTest::newRow("CopyRecord2") << "CopyRecord2" << QStringLiteral("&Copy Record")
                                 << QKeySequence();
    QTest::newRow("PasteRecord2") << "PasteRecord2" << QStringLiteral("&Paste Record")
                                  << QKeySequence();
    QTest::newRow("DeleteRecord2")
        << "DeleteRecord2" << QStringLiteral("&Delete Record") << QKeySequence();
}

void FormManufacturerDatabaseTest::menuEntriesAndShortcuts() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QKeySequence, shortcut);
    QVERIFY(Open());
    auto* action = window_->findChild<QAction*>(name);
    QVERIFY2(action != nullptr, qPrintable(name));
    QCOMPARE(action->text(), text);
    QCOMPARE(action->shortcut(), shortcut);
}

// The grid menu is empty on the default tab unless Save Default Data is checked, always full on
// the user tab and empty on the combined tab even when the option is checked.
void FormManufacturerDatabaseTest::gridMenuFollowsTheTab_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("saveDefaultData");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("default, read-only") << 0 << false << QStringList{};
    QTest::newRow("default, Save Default Data")
        << 0 << true << QStringList{"&Copy Record", "&Paste Record", "&Delete Record"};
    QTest::newRow("user") << 1 << false
                          << QStringList{"&Copy Record", "&Paste Record", "&Delete Record"};
    QTest::newRow("combined") << 2 << true << QStringList{};
}

void FormManufacturerDatabaseTest::gridMenuFollowsTheTab() {
    QFETCH(int, tab);
    QFETCH(bool, saveDefaultData);
    QFETCH(QStringList, entries);
    // The main form's Save Default Data action is set before the window is opened.
    main_->findChild<QAction*>(QStringLiteral("SaveDefaultData1"))->setChecked(saveDefaultData);
    QVERIFY(Open());
    if (tab != 2) Tab(tab);
    QStringList shown;
    // Texts are collected in menu order, so both the order and the set of entries are compared.
    for (const QAction* action : window_->GridMenuActions()) shown << action->text();
    QCOMPARE(shown, entries);
}

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT classes are declared in this .cpp file.
QTEST_MAIN(FormManufacturerDatabaseTest)
#include "form_manufacturer_database_test.moc"
