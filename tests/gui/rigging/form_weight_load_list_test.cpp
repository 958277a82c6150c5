/*
 * Checks the weight load list window, opened through the main window's module registry, against a
 * fresh temporary folder holding three fixtures from two manufacturers. Tests add fixtures from
 * the source grid to the list, edit quantities, and read back row weights and the three footer
 * labels. The footer is refreshed a short delay after each change, which is why most footer checks
 * use QTRY. Other tests cover the splitter, the manufacturer filter kept in setup slots, saving,
 * opening and exporting, the close question, the printed report and whether every figure fits its
 * widget. Dialogs are answered from a script queued before the action.
 */
#include "gui/rigging/form_weight_load_list.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "engine/refdata/reference_tables.h"
#include "engine/setup/setup_data.h"
#include "gui/modules/module_catalog.h"
#include "gui/shell/form_main.h"
#include "gui/shell/module_registry.h"
#include "gui/support/program_folder.h"
#include "gui/support/scripted_dialogs.h"
#include "gui/support/whole_text_check.h"
#include "rigging_window_test_support.h"

using namespace quillux;
using namespace quillux::testing;
using engine::MessageAnswer;
using gui::ModuleId;
using gui::TFormMain;
using gui::TFormWeightLoadList;

// QTest runs each slot as one test, with init and cleanup around it. The helpers find widgets by
// object name inside window_ and assume Open succeeded.
class FormWeightLoadListTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void zeroFooterWhenOpened();
    void twoAddsGiveTwoRowsOfOne();
    void quantityTimesWeightInRowAndFooter();
    void deletingTheLastRowShowsTheZeroFooterAndClearListEmptiesIt();
    void typingInTheFixtureGridIsRefused();
    void clickInTheEmptyListStartsARow();
    void splitterStopsAt57();
    void columnsTooWideScrollSidewaysWithTheirTotals();
    void listFileRoundTrip();
    void cancelledDialogsChangeNothing();
    void filterSlotsAppliedAtActivation();
    void reportPrintsEveryRowAndTheFooter();
    void everyFigureShownWhole_data();
    void everyFigureShownWhole();

private:
    TFormWeightLoadList* Open();
    template <typename T>
    T* Find(const char* name) {
        return window_->findChild<T*>(QString::fromLatin1(name));
    }
    QTableView* Grid(const char* name) { return Find<QTableView>(name); }
    void Click(const char* button) {
        auto* found = Find<QToolButton>(button);
        // A failed QVERIFY2 records the failure and leaves only this helper; the calling test
        // continues.
        QVERIFY2(found, button);
        QTest::mouseClick(found, Qt::LeftButton);
    }
    QString Cell(const char* grid, int row, int column) {
        // Returns the model's display text for the cell in the named grid.
        return Grid(grid)->model()->index(row, column).data().toString();
    }
    // The three footer texts in one list, quantity first, then kilograms, then pounds, so a whole
    // footer can be compared in one check.
    QStringList Footers() {
        return {window_->FooterQuantityText(), window_->FooterKilogramsText(),
                window_->FooterPoundsText()};
    }

    // Holds the data files; cleanup resets main_ before this folder.
    std::unique_ptr<TemporaryProgramFolder> folder_;
    // Scripted answers: each one must be queued before the action that raises its dialog.
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<TFormMain> main_;
    // Non-owning. It is cleared in cleanup and after a successful close.
    TFormWeightLoadList* window_ = nullptr;
};

// The footer shown on opening and after the last row is deleted: a zero count, and both totals
// with an empty figure between the two spaces. Clear List leaves three empty strings instead.
const QStringList kZeroFooter = {QStringLiteral("Qty of Device(s): 0"),
                                 QStringLiteral("Total:  Kg"), QStringLiteral("Total:  Lbs")};

void FormWeightLoadListTest::init() {
    folder_ = std::make_unique<TemporaryProgramFolder>(QStringLiteral(QUILLUX_RESOURCES));
    QVERIFY(folder_->IsValid());
    dialogs_ = std::make_unique<ScriptedDialogs>();
    // Each fixture is given as name, manufacturer and kilograms. The source grid shows them in
    // this order, with Acme making two and Bolt one.
    WriteFixtures(
        folder_->DataPath(),
        {{"Alpha Spot", "Acme", 12.5}, {"Beta Wash", "Bolt", 20}, {"Gamma Profile", "Acme", 7.25}});
    main_ = std::make_unique<TFormMain>(folder_->Path(), TFormMain::Options{false});
    // The module catalogue must be registered before Open asks the registry for the window.
    gui::RegisterModules(main_->Modules());
}

void FormWeightLoadListTest::cleanup() {
    // A closed window goes at the next turn of the event loop, before the tables it shows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window_ = nullptr;
    main_.reset();
    dialogs_.reset();
    folder_.reset();
}

TFormWeightLoadList* FormWeightLoadListTest::Open() {
    // Returns nullptr if the registry gives no window of this type or it never becomes active. The
    // filter slots take effect when the window is activated.
    window_ = qobject_cast<TFormWeightLoadList*>(main_->Modules().Open(ModuleId::WeightLoadList));
    if (window_ != nullptr) {
        window_->activateWindow();
        if (!QTest::qWaitForWindowActive(window_)) return nullptr;
    }
    return window_;
}

void FormWeightLoadListTest::zeroFooterWhenOpened() {
    QVERIFY(Open());
    QCOMPARE(window_->windowTitle(), QStringLiteral("QLX Weight Load List"));
    // QTRY is needed because the footer fills after a delay rather than as the window opens.
    QTRY_COMPARE(Footers(), kZeroFooter);
    QTableView* source = Grid("WeightL_Grid_Source");
    QCOMPARE(source->model()->headerData(3, Qt::Horizontal).toString(),
             QStringLiteral("Weight (Kg)"));
    QCOMPARE(source->model()->headerData(4, Qt::Horizontal).toString(),
             QStringLiteral("Weight (Lbs)"));
    // 12.5 kg shows as 27.56 lbs in the source grid: 12.5 x 2.20462 = 27.558.
    QCOMPARE(Cell("WeightL_Grid_Source", 0, 4), QStringLiteral("27.56 lbs"));
    QTableView* list = Grid("WeightL_Grid_List");
    const QStringList titles = {"Qty",         "Fixture Name",      "Manufacturer",
                                "Weight (Kg)", "Total Weight (Kg)", "Total Weight (Lbs)"};
    for (int column = 0; column < titles.size(); ++column)
        QCOMPARE(list->model()->headerData(column, Qt::Horizontal).toString(), titles[column]);
    // Every button has its picture and its hint.
    for (const char* button :
         {"WeightL_Save", "WeightL_Open", "WeightL_Print", "WeightL_PrintPreview",
          "WeightL_ClearLine", "WeightL_ClearList", "WeightL_Add"}) {
        QVERIFY2(!Find<QToolButton>(button)->icon().isNull(), button);
        QVERIFY2(!Find<QToolButton>(button)->toolTip().isEmpty(), button);
    }
}

void FormWeightLoadListTest::twoAddsGiveTwoRowsOfOne() {
    QVERIFY(Open());
    // With no source row clicked, both Adds take Alpha Spot, the first row. Each Add appends a new
    // row of quantity 1 instead of raising an existing one.
    Click("WeightL_Add");
    Click("WeightL_Add");
    QTableView* list = Grid("WeightL_Grid_List");
    QCOMPARE(list->model()->rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        QCOMPARE(Cell("WeightL_Grid_List", row, 0), QStringLiteral("1"));
        QCOMPARE(Cell("WeightL_Grid_List", row, 1), QStringLiteral("Alpha Spot"));
        QCOMPARE(Cell("WeightL_Grid_List", row, 2), QStringLiteral("Acme"));
    }
    QTRY_COMPARE(window_->FooterQuantityText(), QStringLiteral("Qty of Device(s): 2"));
    // A double click in the fixture grid adds the fixture clicked.
    QTableView* source = Grid("WeightL_Grid_Source");
    const QRect beta = source->visualRect(source->model()->index(1, 0));
    // The single click selects Beta Wash first, and the double click at the same point adds it as
    // a third row.
    QTest::mouseClick(source->viewport(), Qt::LeftButton, {}, beta.center());
    QTest::mouseDClick(source->viewport(), Qt::LeftButton, {}, beta.center());
    QCOMPARE(list->model()->rowCount(), 3);
    QCOMPARE(Cell("WeightL_Grid_List", 2, 1), QStringLiteral("Beta Wash"));
    QTRY_COMPARE(window_->FooterQuantityText(), QStringLiteral("Qty of Device(s): 3"));
}

void FormWeightLoadListTest::quantityTimesWeightInRowAndFooter() {
    QVERIFY(Open());
    Click("WeightL_Add");
    TypeIntoCell(Grid("WeightL_Grid_List"), 0, 0, QStringLiteral("4"));
    QCOMPARE(Cell("WeightL_Grid_List", 0, 0), QStringLiteral("4"));
    // The unit weight stays 12.5 Kg, and 4 x 12.5 = 50 Kg. 50 x 2.20462 = 110.23 Lbs with two
    // decimals in the row, but the footer shows 110.2 with one.
    QCOMPARE(Cell("WeightL_Grid_List", 0, 3), QStringLiteral("12.5 Kg"));
    QCOMPARE(Cell("WeightL_Grid_List", 0, 4), QStringLiteral("50 Kg"));
    QCOMPARE(Cell("WeightL_Grid_List", 0, 5), QStringLiteral("110.23 Lbs"));
    QTRY_COMPARE(Footers(),
                 QStringList({"Qty of Device(s): 4", "Total: 50 Kg", "Total: 110.2 Lbs"}));
    // The footer labels show their whole texts.
    for (QLabel* label : {Find<QLabel>("FooterQuantity"), Find<QLabel>("FooterKilograms"),
                          Find<QLabel>("FooterPounds")}) {
        QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()),
                 qPrintable(label->text()));
    }
    // The footer strip is painted in a fixed light blue.
    QCOMPARE(Find<QWidget>("WeightL_Footer")->palette().color(QPalette::Window),
             QColor(166, 202, 240));
    // Duplicating the row through its pop-up command doubles the totals.
    window_->findChild<QAction*>(QStringLiteral("CopyRecord1"))->trigger();
    // The copy repeats row 0 with its quantity 4, giving 8 devices and 100 Kg. 100 x 2.20462 =
    // 220.46, shown as 220.5 Lbs.
    QTRY_COMPARE(Footers(),
                 QStringList({"Qty of Device(s): 8", "Total: 100 Kg", "Total: 220.5 Lbs"}));
}

void FormWeightLoadListTest::deletingTheLastRowShowsTheZeroFooterAndClearListEmptiesIt() {
    QVERIFY(Open());
    Click("WeightL_Add");
    QTRY_COMPARE(window_->FooterQuantityText(), QStringLiteral("Qty of Device(s): 1"));
    // Deleting the only row brings back the zero footer at once, checked without QTRY. A second
    // delete on the empty list only shows a message, answered Ok beforehand.
    Click("WeightL_ClearLine");
    QCOMPARE(Grid("WeightL_Grid_List")->model()->rowCount(), 0);
    QCOMPARE(Footers(), kZeroFooter);
    dialogs_->AnswerMessage(MessageAnswer::Ok);
    Click("WeightL_ClearLine");
    QCOMPARE(dialogs_->MessageTexts(), QStringList{QStringLiteral("List already empty")});

    Click("WeightL_Add");
    Retype(Find<QLineEdit>("EditReportName"), QStringLiteral("Truss A"));
    QTRY_COMPARE(window_->FooterQuantityText(), QStringLiteral("Qty of Device(s): 1"));
    // Cancel on the clear question keeps the row. The Ok that follows clears the rows, the report
    // name and all three footers.
    dialogs_->AnswerMessage(MessageAnswer::Cancel);
    Click("WeightL_ClearList");
    QCOMPARE(Grid("WeightL_Grid_List")->model()->rowCount(), 1);
    dialogs_->AnswerMessage(MessageAnswer::Ok);
    Click("WeightL_ClearList");
    QCOMPARE(dialogs_->MessageTexts().last(),
             QStringLiteral("Are you sure you want to clear the list?"));
    QCOMPARE(Grid("WeightL_Grid_List")->model()->rowCount(), 0);
    QCOMPARE(Footers(), QStringList({"", "", ""}));
    QCOMPARE(Find<QLineEdit>("EditReportName")->text(), QString());
    // Waiting three times the footer delay shows that no pending refresh puts the zero footer back
    // after Clear List.
    QTest::qWait(3 * TFormWeightLoadList::kFooterDelayMilliseconds);
    QCOMPARE(Footers(), QStringList({"", "", ""}));  // empty until the next change
}

void FormWeightLoadListTest::typingInTheFixtureGridIsRefused() {
    QVERIFY(Open());
    QTableView* source = Grid("WeightL_Grid_Source");
    // The grid needs focus to receive the keystroke. The refusal message is answered Ok in
    // advance, and the fixture name stays unchanged.
    source->setFocus();
    dialogs_->AnswerMessage(MessageAnswer::Ok);
    QTest::keyClicks(source, QStringLiteral("x"));
    QCOMPARE(dialogs_->MessageTexts(), QStringList{"Use the Fixture Database to edit this record"});
    QCOMPARE(Cell("WeightL_Grid_Source", 0, 0), QStringLiteral("Alpha Spot"));
}

void FormWeightLoadListTest::clickInTheEmptyListStartsARow() {
    QVERIFY(Open());
    QTableView* list = Grid("WeightL_Grid_List");
    // A click 20 by 10 pixels into the empty list viewport starts a blank row that can be filled
    // by hand.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    QCOMPARE(list->model()->rowCount(), 1);
    TypeIntoCell(list, 0, 1, QStringLiteral("Hand typed"));
    TypeIntoCell(list, 0, 3, QStringLiteral("3"));
    TypeIntoCell(list, 0, 0, QStringLiteral("2"));
    // A hand-typed weight of 3 kg times quantity 2 gives 6 Kg in the row total.
    QCOMPARE(Cell("WeightL_Grid_List", 0, 4), QStringLiteral("6 Kg"));
    QTRY_COMPARE(window_->FooterKilogramsText(), QStringLiteral("Total: 6 Kg"));
}

void FormWeightLoadListTest::splitterStopsAt57() {
    QVERIFY(Open());
    auto* splitter = Find<QSplitter>("Splitter1");
    // The first pane starts at 76 pixels. Dragging the handle 36 up would leave 40, but it stops
    // at 57, and that size is saved in WeightLoadListI[1].
    QCOMPARE(splitter->sizes().front(), 76);
    QSplitterHandle* handle = splitter->handle(1);
    const QPoint start = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    QTest::mouseMove(handle, start - QPoint(0, 36));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, start - QPoint(0, 36));
    QCOMPARE(splitter->sizes().front(), 57);
    QCOMPARE(main_->SetupData().WeightLoadListI[1], 57);
}

// Larger fonts or a narrower window: the list scrolls sideways instead of cutting off its last
// columns, and each total stays under its column.
void FormWeightLoadListTest::columnsTooWideScrollSidewaysWithTheirTotals() {
    QVERIFY(Open());
    Click("WeightL_Add");
    TypeIntoCell(Grid("WeightL_Grid_List"), 0, 0, QStringLiteral("4"));
    QTableView* grid = Grid("WeightL_Grid_List");
    grid->setColumnWidth(1, grid->viewport()->width());  // the name column alone fills the list
    QScrollBar* sideways = grid->horizontalScrollBar();
    // QTRY waits for the layout to show the horizontal scroll bar.
    QTRY_VERIFY(sideways->isVisible());
    sideways->setValue(sideways->maximum());
    QHeaderView* header = grid->horizontalHeader();
    // Scrolled to the far right, the last column, 5, must lie wholly inside the viewport.
    QTRY_VERIFY(header->sectionViewportPosition(5) + header->sectionSize(5) <=
                grid->viewport()->width());
    auto* pounds = Find<QLabel>("FooterPounds");
    // The pounds label must sit under column 5 at its scrolled position, offset by the grid's
    // frame width.
    QTRY_COMPARE(pounds->x(), grid->frameWidth() + header->sectionViewportPosition(5));
    QTRY_COMPARE(pounds->text(), QStringLiteral("Total: 110.2 Lbs"));  // the footer follows 100 ms later
    QVERIFY(pounds->isVisible());
}

void FormWeightLoadListTest::listFileRoundTrip() {
    QVERIFY(Open());
    Click("WeightL_Add");
    TypeIntoCell(Grid("WeightL_Grid_List"), 0, 0, QStringLiteral("4"));
    // This makes two Alpha Spot rows with quantities 4 and 1: 5 devices and 62.5 Kg. 62.5 x
    // 2.20462 = 137.79, shown as 137.8 Lbs.
    Click("WeightL_Add");
    Retype(Find<QLineEdit>("EditReportName"), QStringLiteral("Front truss"));
    const QString path = folder_->File(QStringLiteral("Front truss.QXW"));
    // The path is queued before Save, so one dialog request is made. The successful save clears
    // the modified mark.
    dialogs_->AnswerFile(path);
    Click("WeightL_Save");
    QCOMPARE(dialogs_->FileRequests().size(), 1);
    const gui::FileDialogRequest saved = dialogs_->FileRequests()[0].request;
    QCOMPARE(saved.title, QStringLiteral("Save Weight Load List"));
    QCOMPARE(saved.filter, QStringLiteral("Weight Load  Calculator File (*.QXW);;All (*.*)"));
    QCOMPARE(saved.defaultExtension, QStringLiteral("QXW"));
    // The suggested file name is the report name plus the QXW extension.
    QCOMPARE(saved.initialFileName, QStringLiteral("Front truss.QXW"));
    QVERIFY(saved.overwritePrompt);
    QVERIFY(QFile::exists(path));
    QVERIFY(!window_->List().Modified());

    // Ok answers the clear question. The open then reads the file back with its quantities, row
    // totals and report name.
    dialogs_->AnswerMessage(MessageAnswer::Ok);
    Click("WeightL_ClearList");
    dialogs_->AnswerFile(path);
    Click("WeightL_Open");
    QCOMPARE(dialogs_->FileRequests().last().request.title,
             QStringLiteral("Open Weight Load List"));
    QCOMPARE(dialogs_->FileRequests().last().request.filter,
             QStringLiteral("Weight Load List (*.QXW);;All (*.*)"));
    QCOMPARE(Grid("WeightL_Grid_List")->model()->rowCount(), 2);
    QCOMPARE(Cell("WeightL_Grid_List", 0, 0), QStringLiteral("4"));
    QCOMPARE(Cell("WeightL_Grid_List", 0, 4), QStringLiteral("50 Kg"));
    QCOMPARE(Find<QLineEdit>("EditReportName")->text(), QStringLiteral("Front truss"));
    QTRY_COMPARE(Footers(),
                 QStringList({"Qty of Device(s): 5", "Total: 62.5 Kg", "Total: 137.8 Lbs"}));

    // Opening again over a full list keeps its rows when the user answers No.
    dialogs_->AnswerFile(path);
    dialogs_->AnswerMessage(MessageAnswer::No);
    Click("WeightL_Open");
    QCOMPARE(dialogs_->MessageTexts().last(),
             QStringLiteral("Do you want to clear the current list?"));
    // No keeps the two rows already shown, and the file's two rows are appended, giving 4.
    QCOMPARE(Grid("WeightL_Grid_List")->model()->rowCount(), 4);

    // The export writes the same columns in the export format.
    const QString csv = folder_->File(QStringLiteral("truss.csv"));
    dialogs_->AnswerFile(csv);
    // Export1 takes its file name from the queued answer and writes CSV: a header line plus one
    // line per row, each ending in CR LF, so 1 + 4 = 5.
    window_->findChild<QAction*>(QStringLiteral("Export1"))->trigger();
    QFile exported(csv);
    QVERIFY(exported.open(QIODevice::ReadOnly));
    const QByteArray text = exported.readAll();
    QVERIFY2(text.startsWith("\"Number of Fixture\",\"FixtureName\",\"Manufacturer\",\"Weight\""),
             text.constData());
    QCOMPARE(text.count("\r\n"), 5);
}

void FormWeightLoadListTest::cancelledDialogsChangeNothing() {
    main_->SetupData().SetupI[9] = 1;
    QVERIFY(Open());
    Click("WeightL_Add");
    Retype(Find<QLineEdit>("EditReportName"), QStringLiteral("Keep me"));
    // A cancelled open leaves the rows and the report name as they were. The cancelled save that
    // follows leaves the list marked modified, so closing asks.
    dialogs_->AnswerFile(std::nullopt);
    Click("WeightL_Open");
    QCOMPARE(Grid("WeightL_Grid_List")->model()->rowCount(), 1);
    QCOMPARE(Find<QLineEdit>("EditReportName")->text(), QStringLiteral("Keep me"));
    dialogs_->AnswerFile(std::nullopt);
    Click("WeightL_Save");
    QVERIFY(window_->List().Modified());

    // Closing asks; Cancel keeps the window, and so does a cancelled save after Yes.
    dialogs_->AnswerMessage(MessageAnswer::Cancel);
    QVERIFY(!window_->CloseModule());
    QCOMPARE(dialogs_->MessageTexts().last(),
             QStringLiteral("Do you want to save the Weight Load list?"));
    // Yes leads to the save dialog. Cancelling that dialog stops the close, and the module stays
    // open in the registry.
    dialogs_->AnswerMessage(MessageAnswer::Yes);
    dialogs_->AnswerFile(std::nullopt);
    QVERIFY(!window_->CloseModule());
    QVERIFY(main_->Modules().IsOpen(ModuleId::WeightLoadList));
    dialogs_->AnswerMessage(MessageAnswer::No);
    // No closes without saving; window_ is cleared because the closed window is deleted
    // afterwards.
    QVERIFY(window_->CloseModule());
    window_ = nullptr;
}

void FormWeightLoadListTest::filterSlotsAppliedAtActivation() {
    // Slot 2 turns the manufacturer filter on, and string slot 1 names the maker. With both set
    // before Open, only Beta Wash is listed.
    main_->SetupData().WeightLoadListI[2] = 1;
    main_->SetupData().WeightLoadListS[1].Set("Bolt");
    QVERIFY(Open());
    QVERIFY(Find<QCheckBox>("CheckBoxManufacturerFilter")->isChecked());
    QCOMPARE(Find<QComboBox>("ComboBoxManufacturerFilter")->currentText(), QStringLiteral("Bolt"));
    QCOMPARE(Grid("WeightL_Grid_Source")->model()->rowCount(), 1);
    QCOMPARE(Cell("WeightL_Grid_Source", 0, 0), QStringLiteral("Beta Wash"));
    // Choosing another maker from the drop-down filters on it and remembers it.
    auto* filter = Find<QComboBox>("ComboBoxManufacturerFilter");
    filter->showPopup();
    // The drop-down offers the two makers, Acme and Bolt.
    QCOMPARE(filter->count(), 2);
    filter->hidePopup();
    filter->setCurrentIndex(0);
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices. So the
    // test emits it to run the window's handler, which stores Acme and shows its two fixtures.
    emit filter->activated(0);
    QCOMPARE(QString::fromStdString(main_->SetupData().WeightLoadListS[1].Get()),
             QStringLiteral("Acme"));
    QCOMPARE(Grid("WeightL_Grid_Source")->model()->rowCount(), 2);
    // Clicking the box at (6, 8) unchecks it, stores 0 in slot 2 and lists all three fixtures
    // again.
    QTest::mouseClick(Find<QCheckBox>("CheckBoxManufacturerFilter"), Qt::LeftButton, {},
                      QPoint(6, 8));
    QCOMPARE(main_->SetupData().WeightLoadListI[2], 0);
    QCOMPARE(Grid("WeightL_Grid_Source")->model()->rowCount(), 3);
}

void FormWeightLoadListTest::reportPrintsEveryRowAndTheFooter() {
    // The name set in SetupS[2] is the one the report's closing line names.
    main_->SetupData().SetupS[2].Set("Sam Rigger");
    QVERIFY(Open());
    Click("WeightL_Add");
    TypeIntoCell(Grid("WeightL_Grid_List"), 0, 0, QStringLiteral("4"));
    Retype(Find<QLineEdit>("EditReportName"), QStringLiteral("Main truss"));
    QTRY_COMPARE(window_->FooterKilogramsText(), QStringLiteral("Total: 50 Kg"));
    // The print click runs inside the helper, which returns the printed text. Each heading, unit
    // and footer text must appear in it.
    const QString text = PrintedText(window_, folder_->File(QStringLiteral("weight.pdf")),
                                     [this] { Click("WeightL_Print"); });
    QVERIFY2(!text.isEmpty(), "no preview opened");
    for (const char* expected :
         {"Weight Load Report", "Main truss", "No", "Fixture Name", "Manufacturer",
          "Number Of Fixture", "Weight (Kg)", "Total Weight (Kg)", "Total Weight (Lbs)",
          "Qty of Device(s): 4", "Total: 50 Kg", "Total: 110.2 Lbs", "Page 1",
          "This report was produce by the Quillux Lite for Sam Rigger"}) {
        QVERIFY2(text.contains(QString::fromLatin1(expected)), expected);
    }
    // One row in printed column order: number 1, name, maker, quantity 4, unit weight, kilogram
    // total and pound total, with any whitespace between.
    QRegularExpression row(
        QStringLiteral("1\\s+Alpha Spot\\s+Acme\\s+4\\s+12.5 Kg\\s+50 Kg\\s+110.23 Lbs"));
    QVERIFY2(text.contains(row), qPrintable(text));
    // The footer's first line holds the three list footer texts.
    QRegularExpression footer(
        QStringLiteral("Qty of Device\\(s\\): 4\\s+Total: 50 Kg\\s+Total: 110.2 Lbs"));
    QVERIFY2(text.contains(footer), qPrintable(text));
}

void FormWeightLoadListTest::everyFigureShownWhole_data() {
    // An empty quantity keeps the list empty and checks the zero footer instead. 2147483647 is the
    // largest 32-bit int.
    QTest::addColumn<QString>("quantity");
    QTest::newRow("empty list") << QString();
    QTest::newRow("one fixture") << QStringLiteral("1");
    QTest::newRow("largest quantity") << QStringLiteral("2147483647");
}

void FormWeightLoadListTest::everyFigureShownWhole() {
    QFETCH(QString, quantity);
    main_->SetupData().WeightLoadListS[1].Set("Bolt");
    QVERIFY(Open());
    if (!quantity.isEmpty()) {
        Click("WeightL_Add");
        TypeIntoCell(Grid("WeightL_Grid_List"), 0, 0, quantity);
        // The quantity footer must repeat the typed figure exactly, even at the largest int.
        QTRY_COMPARE(window_->FooterQuantityText(),
                     QStringLiteral("Qty of Device(s): ") + quantity);
    } else {
        QTRY_COMPARE(Footers(), kZeroFooter);
    }
    // A 255-letter name in W, a wide letter, fills the report box, which is named in the call to
    // CutTexts. Any text CutTexts returns fails the row, with every such text joined into the
    // message.
    Retype(Find<QLineEdit>("EditReportName"), QString(255, QChar(u'W')));
    const QStringList cut = CutTexts(*window_, {QStringLiteral("EditReportName")});
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
}

QTEST_MAIN(FormWeightLoadListTest)
#include "form_weight_load_list_test.moc"
