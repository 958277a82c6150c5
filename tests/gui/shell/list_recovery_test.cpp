/*
 * Checks, inside one process, how list windows keep recovery copies of unsaved lists. init builds
 * a temporary program folder with reference tables, scripted dialogs that answer messages and file
 * choices in turn, and a main window with every module registered. cleanup closes each module
 * without questions, destroys the closed windows and resets the global ending flag before tearing
 * down. The ListModules table drives the data-driven tests over five list modules. The tests show
 * that a copy follows a change after a pause, or at once on a close without questions, and goes on
 * save, clear or No. OfferRecoveredLists reopens copies at the next start, and they are kept when
 * the program is ending.
 */
#include "gui/shell/list_recovery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

#include "engine/electrical/load_list.h"
#include "engine/table/list_kinds.h"
#include "engine/table/table_file.h"
#include "gui/dmx/form_dmx_address2.h"
#include "gui/electrical/form_electrical_load_list.h"
#include "gui/modules/module_catalog.h"
#include "gui/rigging/form_rigging.h"
#include "gui/rigging/form_truck_load_volume.h"
#include "gui/rigging/form_weight_load_list.h"
#include "gui/shell/form_main.h"
#include "gui/shell/module_registry.h"
#include "gui/support/program_folder.h"
#include "gui/support/scripted_dialogs.h"
#include "gui/widgets/table_grid.h"
#include "shell_test_support.h"

using namespace quillux;
using namespace quillux::testing;
using engine::MessageAnswer;
using gui::ListRecovery;
using gui::ModuleId;
using gui::ModuleWindow;
using gui::TFormMain;

namespace {

// Long enough for the copy that follows a change in a slow sanitizer build.
constexpr int kCopyTimeoutMs = 20000;

// File names are appended straight to dataFolder, so the path passed in must already end with a
// separator. The fixture table gets two rows, the manufacturer file is created empty and the
// roadcase table gets one row.
void WriteReferenceFiles(const QString& dataFolder) {
    auto fixtures = engine::MakeTable(engine::TableKind::Fixture, "TableFixture");
    const struct {
        const char* name;
        double watts;
        double weight;
    } rows[] = {{"Par 64", 1000, 2.5}, {"Profile 750", 750, 9}};
    for (const auto& row : rows) {
        fixtures->Append();
        fixtures->SetValue("FixtureName", std::string(row.name));
        fixtures->SetValue("Manufacturer", std::string("Acme"));
        fixtures->SetValue("Watts", row.watts);
        fixtures->SetValue("Weight", row.weight);
        fixtures->Post();
    }
    engine::SaveTableToFile(*fixtures, (dataFolder + "DataFixture.dbd").toStdString(),
                            engine::TableFileFormat::Table);
    QFile makers(dataFolder + "DataManufacturer.dbd");
    // A failed QVERIFY here returns from this helper only: the caller carries on, although the
    // test is already marked failed.
    QVERIFY(makers.open(QIODevice::WriteOnly));
    auto cases = engine::MakeTable(engine::TableKind::RoadCase, "TableRoadCase");
    cases->Append();
    cases->SetValue("No", std::string("1"));
    cases->SetValue("Name", std::string("Dimmer rack"));
    cases->SetValue("Length", 120.0);
    cases->SetValue("Width", 60.0);
    cases->SetValue("Height", 80.0);
    cases->SetValue("Weight", 140.0);
    cases->Post();
    engine::SaveTableToFile(*cases, (dataFolder + "DataRoadCase.dbu").toStdString(),
                            engine::TableFileFormat::Table);
}

// One list module: how a user adds a row, the list's text as its "Save" writes it, the file
// name of its recovery copy and the box of the list's report name.
struct ListModule {
    // Used as the data row's name in the data-driven tests.
    const char* name;
    ModuleId id;
    // Adds one row the way a user does, by clicking the module's add button.
    std::function<void(ModuleWindow*)> addRow;
    // The list as its Save writes it; tests compare recovery copy bytes against this text.
    std::function<std::string(ModuleWindow*)> text;
    // File name of the copy inside ListRecovery::Folder; its suffix also names the saved files.
    const char* copyName;
    // Object name of the QLineEdit holding the list's report name or description.
    const char* reportBox;
};

// Built once as a function-local static and shared by every test. The order matters: front() is
// the load list, [1] the weight list and [2] the truck list, and the data rows use these indices.
const std::vector<ListModule>& ListModules() {
    static const std::vector<ListModule> modules{
        {"load list", ModuleId::ElectricalLoadList,
         [](ModuleWindow* window) {
             QTest::mouseClick(window->findChild<QToolButton*>("ElecL_Add"), Qt::LeftButton);
         },
         [](ModuleWindow* window) {
             // The static_cast relies on the window opened for this module id being this form
             // class.
             return static_cast<gui::TFormElectricalLoadList*>(window)->List().ListFileText();
         },
         "TFormElectricalLoadList.EL3", "EditReportDescription"},
        {"weight list", ModuleId::WeightLoadList,
         [](ModuleWindow* window) {
             QTest::mouseClick(window->findChild<QToolButton*>("WeightL_Add"), Qt::LeftButton);
         },
         [](ModuleWindow* window) {
             return static_cast<gui::TFormWeightLoadList*>(window)->List().ListFileText();
         },
         "TFormWeightLoadList.QXW", "EditReportName"},
        {"truck list", ModuleId::TruckLoadVolume,
         [](ModuleWindow* window) {
             QTest::mouseClick(window->findChild<QToolButton*>("RC_Add"), Qt::LeftButton);
         },
         [](ModuleWindow* window) {
             return static_cast<gui::TFormTruckLoadVolume*>(window)->List().ListFileText();
         },
         "TFormTruckLoadVolume.TLL", "EditReportName"},
        {"rigging point list", ModuleId::Rigging,
         [](ModuleWindow* window) {
             QTest::mouseClick(window->findChild<QToolButton*>("Rig_Add"), Qt::LeftButton);
         },
         [](ModuleWindow* window) {
             return static_cast<gui::TFormRigging*>(window)->List().ListFileText();
         },
         "TFormRigging.Rig", "EditReportName"},
        {"DMX list", ModuleId::DMXAddress,
         [](ModuleWindow* window) {
             QTest::mouseClick(window->findChild<QToolButton*>("SpeedButtonAdd"), Qt::LeftButton);
         },
         [](ModuleWindow* window) {
             return static_cast<gui::TFormDMXAddress2*>(window)->List().ListFileText();
         },
         "TFormDMXAddress2.QXX", "EditReportName"},
    };
    return modules;
}

}  // namespace

// The recovery copies of unsaved lists as the windows keep them: when a copy is written, when
// it goes, and what the next start offers.
class ListRecoveryTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void copyFollowsTheLastChangeAndGoesWhenSavedClearedOrDeclined();
    void closedWithoutQuestionsComesBackIntact_data();
    void closedWithoutQuestionsComesBackIntact();
    void noToTheOfferDiscardsForGood();
    void refusedOpenKeepsTheCopyAndAnAppendRefreshesIt_data();
    void refusedOpenKeepsTheCopyAndAnAppendRefreshesIt();
    void descriptionLeavesTheCurrentRow_data();
    void descriptionLeavesTheCurrentRow();
    void dismissedQuestionsKeepTheListWhileEnding();
    void sessionSaveWritesEverythingAndKeepsRunning();

private:
    // Returns null when the module does not open or its window never becomes active, so callers
    // can QVERIFY the result.
    ModuleWindow* Open(ModuleId id);
    // Folder's result is joined to the name with no separator added, so it ends with one.
    QString CopyPath(const char* name) const {
        return ListRecovery::Folder(main_->State()) + QString::fromLatin1(name);
    }
    QStringList Copies() const {
        // QDir::Files lists plain files only, so subfolders never count as copies.
        return QDir(ListRecovery::Folder(main_->State())).entryList(QDir::Files);
    }

    std::unique_ptr<TemporaryProgramFolder> folder_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<TFormMain> main_;
};

void ListRecoveryTest::init() {
    folder_ = std::make_unique<TemporaryProgramFolder>(QStringLiteral(QUILLUX_RESOURCES));
    QVERIFY(folder_->IsValid());
    dialogs_ = std::make_unique<ScriptedDialogs>();
    WriteReferenceFiles(folder_->DataPath());
    main_ = std::make_unique<TFormMain>(folder_->Path(), TFormMain::Options{false});
    gui::RegisterModules(main_->Modules());
    main_->SetupData().SetupI[9] = 1;
}

void ListRecoveryTest::cleanup() {
    // Close with false ends each module without questions, as a termination would, so unsaved
    // lists leave their copies in the temporary folder that is removed below.
    for (const gui::ModuleInfo& row : gui::ModuleTable()) main_->Modules().Close(row.id, false);
    // Closed windows are deleted later; flushing DeferredDelete destroys them while main_ still
    // exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The ending flag is global and outlives a test; dismissedQuestionsKeepTheListWhileEnding sets
    // it, so it is cleared for the next test.
    ListRecovery::SetProgramEnding(false);
    // The main window goes first, before the dialogs and the folder it was built on.
    main_.reset();
    dialogs_.reset();
    folder_.reset();
}

ModuleWindow* ListRecoveryTest::Open(ModuleId id) {
    ModuleWindow* window = main_->Modules().Open(id);
    if (window == nullptr) return nullptr;
    window->activateWindow();
    return QTest::qWaitForWindowActive(window) ? window : nullptr;
}

void ListRecoveryTest::copyFollowsTheLastChangeAndGoesWhenSavedClearedOrDeclined() {
    ModuleWindow* window = Open(ModuleId::ElectricalLoadList);
    QVERIFY(window);
    const QString copy = CopyPath("TFormElectricalLoadList.EL3");
    const auto& module = ListModules().front();

    // A change is copied only after a pause, as it stands then.
    module.addRow(window);
    // Right after the change the list is modified and a copy is pending, but nothing is written
    // until the pause has passed.
    QVERIFY(window->IsListModified());
    QVERIFY(window->RecoveryPending());
    QVERIFY(!QFile::exists(copy));
    // Polls for up to kCopyTimeoutMs; once the copy exists the pending mark is gone and the file
    // holds exactly the list's save text.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(copy), kCopyTimeoutMs);
    QVERIFY(!window->RecoveryPending());
    QCOMPARE(FileBytes(copy).toStdString(), module.text(window));

    // Saved: the copy goes at once.
    const QString saved = folder_->File(QStringLiteral("Stage left.EL3"));
    // The next file dialog returns this path, so Save writes there without a user.
    dialogs_->AnswerFile(saved);
    QTest::mouseClick(window->findChild<QToolButton*>("ElecL_Save"), Qt::LeftButton);
    QVERIFY(QFile::exists(saved));
    QVERIFY(!QFile::exists(copy));

    // Cleared: the same.
    module.addRow(window);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(copy), kCopyTimeoutMs);
    // Confirms the clear question that the ClearList button asks.
    dialogs_->AnswerMessage(MessageAnswer::Ok);
    QTest::mouseClick(window->findChild<QToolButton*>("ElecL_ClearList"), Qt::LeftButton);
    QVERIFY(!QFile::exists(copy));
    // After a clear, a copy may be pending only if the list no longer counts as modified.
    QVERIFY(!window->RecoveryPending() || !window->IsListModified());

    // "No" to the save question: the list is not wanted, before or after its copy was made.
    for (const bool copied : {true, false}) {
        // The previous Close destroyed the window, so each pass opens a fresh one.
        window = Open(ModuleId::ElectricalLoadList);
        QVERIFY(window);
        module.addRow(window);
        if (copied) QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(copy), kCopyTimeoutMs);
        dialogs_->AnswerMessage(MessageAnswer::No);
        // A Close with questions asks the save question, answered No above; the last message text
        // proves which question it was.
        QVERIFY(main_->Modules().Close(ModuleId::ElectricalLoadList));
        QCOMPARE(dialogs_->MessageTexts().last(),
                 QStringLiteral("Do you want to save the Electrical Load list?"));
        QVERIFY(Copies().isEmpty());
        // Nothing is offered at the next start, and nothing asked.
        const int asked = dialogs_->Messages().size();
        // Returns the number of lists reopened: 0 here, and the unchanged message count shows no
        // question was asked.
        QCOMPARE(ListRecovery::OfferRecoveredLists(main_->State(), main_->Modules()), 0);
        QCOMPARE(dialogs_->Messages().size(), asked);
    }
}

// One row per module, named by its name and carrying its index into ListModules.
void ListRecoveryTest::closedWithoutQuestionsComesBackIntact_data() {
    QTest::addColumn<int>("module");
    for (int index = 0; index < int(ListModules().size()); ++index)
        QTest::newRow(ListModules()[std::size_t(index)].name) << index;
}

void ListRecoveryTest::closedWithoutQuestionsComesBackIntact() {
    QFETCH(int, module);
    const ListModule& list = ListModules()[std::size_t(module)];
    ModuleWindow* window = Open(list.id);
    QVERIFY(window);
    list.addRow(window);
    list.addRow(window);
    // The report name typed by the user comes back too.
    auto* reportBox = window->findChild<QLineEdit*>(QString::fromLatin1(list.reportBox));
    QVERIFY(reportBox);
    reportBox->setFocus(Qt::OtherFocusReason);
    // The quotes and comma are the characters that delimit fields in the list file text, so they
    // must survive the copy and the reopen.
    QTest::keyClicks(reportBox, QStringLiteral("Hall \"B\", stage left"));
    const std::string text = list.text(window);
    QVERIFY(text.find("stage left") != std::string::npos);

    // The program is told to terminate: the copy is written at once, not after the pause.
    QVERIFY(window->RecoveryPending());
    // The close without questions writes the copy at once instead of waiting for the pause:
    // exactly one file, holding the same text.
    QVERIFY(main_->Modules().Close(list.id, false));
    QCOMPARE(Copies(), QStringList{QString::fromLatin1(list.copyName)});
    QCOMPARE(FileBytes(CopyPath(list.copyName)).toStdString(), text);
    // Destroys the closed window so OfferRecoveredLists opens a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The next start asks once and reopens the module with the same list, still unsaved.
    dialogs_->AnswerMessage(MessageAnswer::Yes);
    // Yes reopens the module from its copy; the result 1 counts that one list.
    QCOMPARE(ListRecovery::OfferRecoveredLists(main_->State(), main_->Modules()), 1);
    QCOMPARE(dialogs_->Messages().size(), 1);
    const ScriptedDialogs::Message& question = dialogs_->Messages().front();
    QCOMPARE(question.caption, QString::fromLatin1(ListRecovery::kQuestionCaption));
    QCOMPARE(question.buttons, engine::MessageButtons::YesNo);
    QVERIFY2(question.text.contains(QString::fromLatin1(gui::Module(list.id).caption).mid(4)),
             qPrintable(question.text));
    window = main_->Modules().Window(list.id);
    QVERIFY(window);
    QCOMPARE(list.text(window), text);
    QCOMPARE(window->findChild<QLineEdit*>(QString::fromLatin1(list.reportBox))->text(),
             QStringLiteral("Hall \"B\", stage left"));
    // The reopened list is still unsaved, so it keeps its copy until it is saved or let go.
    QVERIFY(window->IsListModified());
    // The copy stays until the list is saved or let go.
    QVERIFY(QFile::exists(CopyPath(list.copyName)));
}

void ListRecoveryTest::noToTheOfferDiscardsForGood() {
    // Each module gets one unsaved row and is closed without questions, leaving one copy per
    // module.
    for (const ListModule& list : ListModules()) {
        ModuleWindow* window = Open(list.id);
        QVERIFY(window);
        list.addRow(window);
        QVERIFY(main_->Modules().Close(list.id, false));
    }
    QCOMPARE(Copies().size(), qsizetype(ListModules().size()));
    dialogs_->AnswerMessage(MessageAnswer::No);
    // A single No covers every list: nothing reopens, all five copies go and no module is open.
    QCOMPARE(ListRecovery::OfferRecoveredLists(main_->State(), main_->Modules()), 0);
    // One question for all the lists.
    QCOMPARE(dialogs_->Messages().size(), 1);
    for (const char* title : {"Electrical Load List", "Weight Load List", "Truck Load",
                              "Rigging 2 points", "DMX Address Calculator"})
        QVERIFY2(dialogs_->Messages().front().text.contains(QLatin1String(title)), title);
    QVERIFY(Copies().isEmpty());
    for (const ListModule& list : ListModules()) QVERIFY(!main_->Modules().IsOpen(list.id));
    // A second offer finds no copies and asks nothing; the message count stays at 1.
    QCOMPARE(ListRecovery::OfferRecoveredLists(main_->State(), main_->Modules()), 0);
    QCOMPARE(dialogs_->Messages().size(), 1);
}

// Same rows as closedWithoutQuestionsComesBackIntact_data: one per module.
void ListRecoveryTest::refusedOpenKeepsTheCopyAndAnAppendRefreshesIt_data() {
    QTest::addColumn<int>("module");
    for (int index = 0; index < int(ListModules().size()); ++index)
        QTest::newRow(ListModules()[std::size_t(index)].name) << index;
}

void ListRecoveryTest::refusedOpenKeepsTheCopyAndAnAppendRefreshesIt() {
    QFETCH(int, module);
    const ListModule& list = ListModules()[std::size_t(module)];
    ModuleWindow* window = Open(list.id);
    QVERIFY(window);
    const QString copy = CopyPath(list.copyName);
    const QString extension = QFileInfo(QString::fromLatin1(list.copyName)).suffix();
    // Button names are the prefix plus "Save" or "Open"; the DMX window uses the SpeedButton
    // prefix.
    const QString buttons = list.id == ModuleId::ElectricalLoadList ? QStringLiteral("ElecL_")
                            : list.id == ModuleId::WeightLoadList   ? QStringLiteral("WeightL_")
                            : list.id == ModuleId::TruckLoadVolume  ? QStringLiteral("RC_")
                            : list.id == ModuleId::Rigging          ? QStringLiteral("Rig_")
                                                                    : QStringLiteral("SpeedButton");
    // A QVERIFY inside this lambda returns from the lambda only, not from the test.
    const auto click = [&](const char* button) {
        auto* found = window->findChild<QToolButton*>(buttons + QLatin1String(button));
        QVERIFY2(found != nullptr, button);
        QTest::mouseClick(found, Qt::LeftButton);
    };

    // A saved list of one row, then an unsaved second row with its copy.
    list.addRow(window);
    const QString saved = folder_->File(QStringLiteral("saved.") + extension);
    dialogs_->AnswerFile(saved);
    click("Save");
    QVERIFY(QFile::exists(saved));
    list.addRow(window);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(copy), kCopyTimeoutMs);
    // The expected state after every refused open below: two rows, the second not in any file.
    const std::string unsaved = list.text(window);

    // Files that are not lists of this kind: random bytes, a picture, a list of another kind.
    QByteArray noise;
    // Deterministic bytes in 0..250: i = 0 gives 13, and i = 1 gives 7932 % 251 = 151.
    for (int i = 0; i < 20000; ++i) noise.append(char((i * 7919 + 13) % 251));
    const QString random = folder_->File(QStringLiteral("random.") + extension);
    QFile randomFile(random);
    QVERIFY(randomFile.open(QIODevice::WriteOnly));
    randomFile.write(noise);
    randomFile.close();
    const QString picture = folder_->File(QStringLiteral("picture.") + extension);
    // A bitmap renamed with the list's suffix, so only its contents can give it away.
    QVERIFY(QFile::copy(QStringLiteral(QUILLUX_RESOURCES) + QStringLiteral("/Save.bmp"), picture));
    // Weight for the DMX list, Dmx for the others, so the table is never the module's own kind.
    const engine::TableKind otherKind =
        list.id == ModuleId::DMXAddress ? engine::TableKind::Weight : engine::TableKind::Dmx;
    auto other = engine::MakeTable(otherKind, "Other");
    other->Append();
    other->SetValue("Manufacturer", std::string("Acme"));
    other->SetValue("ReportName", std::string("Another kind"));
    other->Post();
    const QString otherList = folder_->File(QStringLiteral("other kind.") + extension);
    engine::SaveTableToFile(*other, otherList.toStdString(), engine::TableFileFormat::Table);

    // Each refused file uses one file answer and two message answers. UnusedAnswers 0 proves both
    // the keep question and the refusal were asked.
    for (const QString& refused : {random, picture, otherList}) {
        dialogs_->AnswerFile(refused);
        dialogs_->AnswerMessage(MessageAnswer::No);  // keep the current list
        dialogs_->AnswerMessage(MessageAnswer::Ok);  // the refusal
        click("Open");
        QCOMPARE(dialogs_->UnusedAnswers(), 0);
        QVERIFY2(dialogs_->MessageTexts().last().contains(QFileInfo(refused).fileName()),
                 qPrintable(dialogs_->MessageTexts().last()));
        // A refused open leaves the list, its modified flag and the copy's bytes exactly as
        // before.
        QCOMPARE(list.text(window), unsaved);
        QVERIFY(window->IsListModified());
        QVERIFY(QFile::exists(copy));
        QCOMPARE(FileBytes(copy).toStdString(), unsaved);
    }

    // Appended to the unsaved list: still in no file, so the copy stays and follows it.
    dialogs_->AnswerFile(saved);
    // No keeps the current list, so the saved one-row file is appended rather than replacing it.
    dialogs_->AnswerMessage(MessageAnswer::No);
    click("Open");
    QVERIFY(list.text(window) != unsaved);
    QVERIFY(window->IsListModified());
    QVERIFY(QFile::exists(copy));
    // The copy already exists but still holds the old text; it catches up with the appended list
    // after the pause.
    QTRY_COMPARE_WITH_TIMEOUT(FileBytes(copy).toStdString(), list.text(window), kCopyTimeoutMs);

    // Saved, the copy goes; a list replaced by a file it came from needs none either.
    dialogs_->AnswerFile(saved);
    // Saved under the earlier name; the copy is removed at once.
    click("Save");
    QVERIFY(!QFile::exists(copy));
}

// Same rows again: one per module.
void ListRecoveryTest::descriptionLeavesTheCurrentRow_data() {
    QTest::addColumn<int>("module");
    for (int index = 0; index < int(ListModules().size()); ++index)
        QTest::newRow(ListModules()[std::size_t(index)].name) << index;
}

// The description lives in the first row, but typing it and saving the list leave the row the
// user works on current and selected.
void ListRecoveryTest::descriptionLeavesTheCurrentRow() {
    QFETCH(int, module);
    const ListModule& list = ListModules()[std::size_t(module)];
    ModuleWindow* window = Open(list.id);
    QVERIFY(window);
    const char* gridName = list.id == ModuleId::ElectricalLoadList ? "ElecL_Grid_List"
                           : list.id == ModuleId::WeightLoadList   ? "WeightL_Grid_List"
                           : list.id == ModuleId::TruckLoadVolume  ? "RC_Grid_List"
                           : list.id == ModuleId::Rigging          ? "GridRigPoint"
                                                                   : "DMXGridList";
    const QString save = list.id == ModuleId::ElectricalLoadList ? QStringLiteral("ElecL_Save")
                         : list.id == ModuleId::WeightLoadList   ? QStringLiteral("WeightL_Save")
                         : list.id == ModuleId::TruckLoadVolume  ? QStringLiteral("RC_Save")
                         : list.id == ModuleId::Rigging          ? QStringLiteral("Rig_Save")
                                                        : QStringLiteral("SpeedButtonSave");
    auto* grid = window->findChild<gui::TableGrid*>(QString::fromLatin1(gridName));
    QVERIFY(grid != nullptr);
    engine::Table& table = grid->table();
    // Six rows, so row 4, the fifth, is well away from row 0 where the description is stored.
    for (int row = 0; row < 6; ++row) list.addRow(window);
    QCOMPARE(table.RecordCount(), 6);

    // Skips hidden and zero-width columns so the click lands on a visible cell of row 4.
    int column = 0;
    while (grid->isColumnHidden(column) || grid->columnWidth(column) == 0) ++column;
    const QRect cell = grid->visualRect(grid->model()->index(4, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(table.CurrentRow(), 4);

    auto* description = window->findChild<QLineEdit*>(QString::fromLatin1(list.reportBox));
    QVERIFY(description != nullptr);
    description->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(description, QStringLiteral("Front truss"));
    // The typed description is stored in ReportName of record 0, not of the current row.
    const int reportName = table.FieldIndex("ReportName");
    QCOMPARE(engine::ValueToText(table.RecordAt(0)[std::size_t(reportName)]),
             std::string("Front truss"));
    // Table, view and selection all stay on row 4 after the typing; a single selected row rules
    // out an extra selection of row 0.
    QCOMPARE(table.CurrentRow(), 4);
    QCOMPARE(grid->currentIndex().row(), 4);
    const QModelIndexList selected = grid->selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().row(), 4);

    const QString path = folder_->File(QStringLiteral("front.") +
                                       QFileInfo(QString::fromLatin1(list.copyName)).suffix());
    dialogs_->AnswerFile(path);
    QTest::mouseClick(window->findChild<QToolButton*>(save), Qt::LeftButton);
    QVERIFY(FileBytes(path).contains("Front truss"));
    // Saving, which writes the description from row 0, leaves row 4 current as well.
    QCOMPARE(table.CurrentRow(), 4);
    QCOMPARE(grid->currentIndex().row(), 4);
}

void ListRecoveryTest::dismissedQuestionsKeepTheListWhileEnding() {
    // Index 1 is the weight list.
    const ListModule& list = ListModules()[1];
    ModuleWindow* window = Open(list.id);
    QVERIFY(window);
    list.addRow(window);
    const std::string text = list.text(window);
    // A termination request closes the open questions; whatever they answer then is not
    // the user's choice.
    ListRecovery::SetProgramEnding(true);
    dialogs_->AnswerMessage(MessageAnswer::No);
    QVERIFY(main_->Modules().Close(list.id));
    // The close leaves a copy holding the list's text exactly, although the save question was
    // answered No.
    QCOMPARE(FileBytes(CopyPath(list.copyName)).toStdString(), text);

    // The start-up question closed the same way keeps the copies too.
    dialogs_->AnswerMessage(MessageAnswer::No);
    // The offer closed with No reopens nothing, yet the copy stays for a later start.
    QCOMPARE(ListRecovery::OfferRecoveredLists(main_->State(), main_->Modules()), 0);
    QVERIFY(QFile::exists(CopyPath(list.copyName)));
}

void ListRecoveryTest::sessionSaveWritesEverythingAndKeepsRunning() {
    // Index 2 is the truck list, whose grid is RC_Grid_List.
    const ListModule& list = ListModules()[2];
    ModuleWindow* window = Open(list.id);
    QVERIFY(window);
    list.addRow(window);
    auto* grid = window->findChild<QTableView*>(QStringLiteral("RC_Grid_List"));
    QVERIFY(grid);
    // A width of 123 that the setup file should record.
    grid->setColumnWidth(0, 123);
    const QString setupFile = folder_->File(QStringLiteral("Data/QxSetup.Qlx"));
    // Removed so its presence after SaveSession proves that SaveSession wrote it.
    QFile::remove(setupFile);

    // Asks nothing, yet writes the list's copy, the setup file with the column width in
    // TruckVolumeListI[31], and the roadcase table.
    main_->SaveSession();
    QVERIFY(dialogs_->Messages().isEmpty());
    QCOMPARE(FileBytes(CopyPath(list.copyName)).toStdString(), list.text(window));
    QVERIFY(QFile::exists(setupFile));
    QCOMPARE(ReadSetup(setupFile)->TruckVolumeListI[31], 123);
    QVERIFY(QFile::exists(folder_->File(QStringLiteral("Data/DataRoadCase.dbu"))));
    // Nothing closed: the logout may still be cancelled.
    QCOMPARE(main_->Modules().Window(list.id), window);
    QVERIFY(window->IsListModified());
    QVERIFY(!main_->HasShutDown());
}

// Creates the application object the widgets need and runs every private slot, calling init and
// cleanup around each one.
QTEST_MAIN(ListRecoveryTest)
#include "list_recovery_test.moc"
