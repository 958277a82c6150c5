/*
 * Drives the truck load and volume window through the main window's module registry. Each test
 * gets a fresh temporary program folder holding three roadcases, then opens the window. It picks
 * cases from the source grid into the list, types quantities and truck sizes, and reads back
 * cells, total boxes, the fill gauge, saved files, dialog requests and printed text. Message and
 * file prompts are answered from a script, so each answer has to be queued before the action that
 * raises the prompt. Setting DatabaseRoadCaseI[1] to 1 makes the window show inches, feet and
 * pounds once it is activated.
 */
#include "gui/rigging/form_truck_load_volume.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <memory>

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
using gui::TFormTruckLoadVolume;

// QTest runs each private slot as one test, with init before it and cleanup after it. The helpers
// below look widgets up by object name inside window_, so they need Open to have succeeded first.
class FormTruckLoadVolumeTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void imperialCaseInATwentyFootTruck();
    void metricCaseVolume();
    void gaugeColoursPastEightyNinetyAndAHundred_data();
    void gaugeColoursPastEightyNinetyAndAHundred();
    void noTruckKeepsTheGauge();
    void unitSwitchAppliedAtTheNextActivation();
    void listFileRoundTripAndCloseQuestion();
    void roadcaseLinkOpensTheRoadcaseDatabase();
    void reportPrintsRowsUnitsAndTotals();
    void everyFigureShownWhole_data();
    void everyFigureShownWhole();

private:
    TFormTruckLoadVolume* Open();
    template <typename T>
    T* Find(const char* name) {
        // Searches every descendant of window_ for the object name and returns nullptr when none
        // matches.
        return window_->findChild<T*>(QString::fromLatin1(name));
    }
    // The list grid of chosen roadcases. As the checks below read it, column 0 is the quantity, 1
    // the code, 2 the name, 8 the total volume and 9 the total weight.
    QTableView* List() { return Find<QTableView>("RC_Grid_List"); }
    QString Cell(int row, int column) {
        // Returns the display text of the model cell, the same text the grid shows.
        return List()->model()->index(row, column).data().toString();
    }
    QString Text(const char* box) { return Find<QLineEdit>(box)->text(); }
    void Click(const char* button) {
        auto* found = Find<QToolButton>(button);
        // A failed QVERIFY2 records the failure and returns from Click only, so the calling test
        // carries on.
        QVERIFY2(found, button);
        QTest::mouseClick(found, Qt::LeftButton);
    }
    // Types length, width and height in that order, and the volume box fills from the three. For
    // example, 20 x 8 x 8 feet shows as 1280.0.
    void Truck(const QString& length, const QString& width, const QString& height) {
        Retype(Find<QLineEdit>("TruckLengthEdit"), length);
        Retype(Find<QLineEdit>("TruckWidthEdit"), width);
        Retype(Find<QLineEdit>("TruckHeightEdit"), height);
    }
    QProgressBar* Gauge() { return Find<QProgressBar>("TruckGauge"); }

    // Holds the data files the window reads; cleanup resets main_ before this folder.
    std::unique_ptr<TemporaryProgramFolder> folder_;
    // Queued answers for message boxes and file dialogs; an answer is used by the next dialog
    // raised after it is queued.
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<TFormMain> main_;
    // Non-owning. It is cleared in cleanup and after a successful close, because a closed window
    // is deleted later.
    TFormTruckLoadVolume* window_ = nullptr;
};

void FormTruckLoadVolumeTest::init() {
    folder_ = std::make_unique<TemporaryProgramFolder>(QStringLiteral(QUILLUX_RESOURCES));
    QVERIFY(folder_->IsValid());
    dialogs_ = std::make_unique<ScriptedDialogs>();
    WriteFixtures(folder_->DataPath(), {});
    // Each roadcase is given as code, name, three sizes and weight in the database unit. The
    // report row for RC-01 shows them as 48, 24, 30 and 150.
    WriteRoadCases(folder_->DataPath(), {{"RC-01", "Moving head case", 48, 24, 30, 150},
                                         {"RC-02", "Dimmer rack", 120, 60, 80, 95.5},
                                         {"RC-03", "Cable trunk", 100, 100, 10, 40}});
    main_ = std::make_unique<TFormMain>(folder_->Path(), TFormMain::Options{false});
    // The module catalogue has to be registered before Open asks the registry for this window.
    gui::RegisterModules(main_->Modules());
}

void FormTruckLoadVolumeTest::cleanup() {
    // Runs pending deferred deletions now, so a closed module window is already gone when main_
    // and the data it shows are torn down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window_ = nullptr;
    main_.reset();
    dialogs_.reset();
    folder_.reset();
}

TFormTruckLoadVolume* FormTruckLoadVolumeTest::Open() {
    // Returns nullptr if the registry gives no window of this type or the window never becomes
    // active. Activation matters because the unit setting takes effect when the window is
    // activated.
    window_ = qobject_cast<TFormTruckLoadVolume*>(main_->Modules().Open(ModuleId::TruckLoadVolume));
    if (window_ != nullptr) {
        window_->activateWindow();
        if (!QTest::qWaitForWindowActive(window_)) return nullptr;
    }
    return window_;
}

void FormTruckLoadVolumeTest::imperialCaseInATwentyFootTruck() {
    // Set before Open, so the first activation already shows inches and pounds.
    main_->SetupData().DatabaseRoadCaseI[1] = 1;
    QVERIFY(Open());
    QCOMPARE(window_->windowTitle(), QStringLiteral("QLX Truck Load and Volume"));
    QCOMPARE(Find<QLabel>("LabelDatabaseUnit")->text(), QStringLiteral("Inch/lbs"));
    QCOMPARE(Find<QLabel>("LabelTruckLength")->text(), QStringLiteral("Length (foot)"));
    QCOMPARE(Find<QLabel>("LabelTruckVolumeUnit")->text(), QStringLiteral("Cubic feet"));
    QCOMPARE(List()->model()->headerData(8, Qt::Horizontal).toString(),
             QStringLiteral("Total (Cubic foot)"));
    QCOMPARE(List()->model()->headerData(9, Qt::Horizontal).toString(),
             QStringLiteral("Total Weight (lbs)"));
    Truck(QStringLiteral("20"), QStringLiteral("8"), QStringLiteral("8"));
    // 20 x 8 x 8 = 1280 cubic feet, shown with one decimal.
    QCOMPARE(Text("TruckVolumeEdit"), QStringLiteral("1280.0"));
    // Letters and "-" never reach a truck box.
    QTest::keyClicks(Find<QLineEdit>("TruckHeightEdit"), QStringLiteral("x-"));
    QCOMPARE(Text("TruckHeightEdit"), QStringLiteral("8"));

    // The roadcases are listed by name: the moving head case comes last.
    ClickCell(Find<QTableView>("RC_Grid_Source"), 2, 0);
    // Row 2 of the source grid is RC-01, and Add appends it with quantity 1.
    Click("RC_Add");
    QCOMPARE(List()->model()->rowCount(), 1);
    QCOMPARE(Cell(0, 1), QStringLiteral("RC-01"));
    TypeIntoCell(List(), 0, 0, QStringLiteral("4"));
    // 48 x 24 x 30 = 34560 cubic inches, or 20 cubic feet at 1728 cubic inches each. Times 4 that
    // gives 80, and 4 x 150 lbs gives 600.
    QCOMPARE(Cell(0, 8), QStringLiteral("80"));
    QCOMPARE(Cell(0, 9), QStringLiteral("600"));
    // QTRY waits until the total boxes catch up with the cell edit. The totals use two decimals
    // where the cells use fewer.
    QTRY_COMPARE(Text("EditTotalVolume"), QStringLiteral("80.00"));
    QCOMPARE(Text("EditTotalRoadCase"), QStringLiteral("4"));
    QCOMPARE(Text("EditTotalWeight"), QStringLiteral("600.00"));
    // 80 of 1280 cubic feet is 6.25 %, shown as 6. A fill of 80 % or less keeps the bar blue.
    QCOMPARE(Gauge()->value(), 6);
    QCOMPARE(Gauge()->property("gaugeColour").value<QColor>(), QColor(0, 0, 255));
    QCOMPARE(Find<QLabel>("LabelTotalWeightUnit")->text(), QStringLiteral("Lbs"));
}

void FormTruckLoadVolumeTest::metricCaseVolume() {
    // With the unit slot left unchanged, the window shows centimetres and kilograms.
    QVERIFY(Open());
    QCOMPARE(Find<QLabel>("LabelDatabaseUnit")->text(), QStringLiteral("Cm/Kg"));
    QCOMPARE(Find<QLabel>("LabelTruckLength")->text(), QStringLiteral("Length (meter)"));
    QTableView* source = Find<QTableView>("RC_Grid_Source");
    ClickCell(source, 1, 0);
    // The click selects the dimmer rack at row 1, and the double click on the same cell adds it to
    // the list without using RC_Add.
    QTest::mouseDClick(source->viewport(), Qt::LeftButton, {},
                       source->visualRect(source->model()->index(1, 0)).center());
    QCOMPARE(Cell(0, 2), QStringLiteral("Dimmer rack"));
    TypeIntoCell(List(), 0, 0, QStringLiteral("2"));
    // 120 x 60 x 80 cm = 576000 cm³ = 0.576 m³, and times 2 that is 1.152. The model keeps 1.152
    // while the cell rounds it to 1.15. The weight is 2 x 95.5 kg = 191.
    QCOMPARE(window_->List().List().AsFloat("TotalVolume"), 1.152);
    QCOMPARE(Cell(0, 8), QStringLiteral("1.15"));
    QCOMPARE(Cell(0, 9), QStringLiteral("191"));
    QTRY_COMPARE(Text("EditTotalVolume"), QStringLiteral("1.15"));
    QCOMPARE(Text("EditTotalWeight"), QStringLiteral("191.00"));
    QCOMPARE(List()->model()->headerData(8, Qt::Horizontal).toString(),
             QStringLiteral("Total(Cubic meter)"));
    // Typing into the roadcase grid is refused.
    dialogs_->AnswerMessage(MessageAnswer::Ok);
    source->setFocus();
    QTest::keyClicks(source, QStringLiteral("a"));
    QCOMPARE(dialogs_->MessageTexts().last(),
             QStringLiteral("Use the RoadCase Database to edit this record"));
}

// Each row gives the truck height, the expected gauge percent and the bar colour. 0.9 m³ in 1.1 m³
// is 81.8 %, rounded to 82 and yellow. In 1.125 m³ it is exactly 80 and still blue, so yellow
// starts above 80. A 1 m³ truck gives 90 and orange, 0.9 m³ gives 100 and red, and 0.5 m³ (180 %)
// is capped at 100.
void FormTruckLoadVolumeTest::gaugeColoursPastEightyNinetyAndAHundred_data() {
    QTest::addColumn<QString>("height");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QColor>("colour");
    // Nine cable trunks of 0.1 cubic metre in a truck of 1 x 1 x height metres.
    QTest::newRow("82 % yellow") << "1.1" << 82 << QColor(255, 255, 0);
    QTest::newRow("90 % orange") << "1" << 90 << QColor(255, 128, 0);
    QTest::newRow("100 % red") << "0.9" << 100 << QColor(255, 0, 0);
    QTest::newRow("fuller than the truck") << "0.5" << 100 << QColor(255, 0, 0);
    QTest::newRow("60 % blue") << "1.5" << 60 << QColor(0, 0, 255);
    QTest::newRow("80 % blue") << "1.125" << 80 << QColor(0, 0, 255);
}

void FormTruckLoadVolumeTest::gaugeColoursPastEightyNinetyAndAHundred() {
    QFETCH(QString, height);
    QFETCH(int, percent);
    QFETCH(QColor, colour);
    QVERIFY(Open());
    // Row 0 of the source grid is the cable trunk, 100 x 100 x 10 cm = 0.1 m³.
    ClickCell(Find<QTableView>("RC_Grid_Source"), 0, 0);
    Click("RC_Add");
    TypeIntoCell(List(), 0, 0, QStringLiteral("9"));
    // The truck size is set after the quantity, so the gauge has to follow truck edits as well as
    // list edits.
    Truck(QStringLiteral("1"), QStringLiteral("1"), height);
    QTRY_COMPARE(Gauge()->value(), percent);
    QCOMPARE(Gauge()->property("gaugeColour").value<QColor>(), colour);

    // The figure reads on the bar: some of its pixels there stand out from the bar's colour
    // by a contrast ratio of at least 4.5 (WCAG AA).
    auto luminance = [](const QColor& c) {
        // Relative luminance: each sRGB channel is linearised, then weighted 0.2126, 0.7152 and
        // 0.0722. A pure red bar gives 0.2126, so white pixels on it reach (1 + 0.05) / (0.2126 +
        // 0.05) ≈ 4.0, while black pixels reach 0.2626 / 0.05 ≈ 5.25.
        auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    // Grabbing the widget renders it as the style draws it, so the pixels include the painted
    // figure.
    const QImage picture = Gauge()->grab().toImage();
    const QString figure = Gauge()->text();
    // The figure is searched for in a box of its font-metric size, centred in the bar.
    const QRect text = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                           Gauge()->fontMetrics().size(0, figure), Gauge()->rect());
    // Only columns over the filled part of the bar count, less a 3-pixel margin, using integer
    // maths. For example, a 200-pixel bar at 82 % stops at 164 - 3 = 161. Overfull rows are capped
    // at 100 %.
    const int barRight = Gauge()->width() * std::min(percent, 100) / 100 - 3;
    // A ratio of 1.0 means no contrast. The loop keeps the highest ratio of any pixel against the
    // bar colour, so one text pixel with enough contrast passes the check.
    double best = 1.0;
    for (int y = text.top(); y <= text.bottom(); ++y) {
        for (int x = text.left(); x <= std::min(text.right(), barRight); ++x) {
            const double a = luminance(picture.pixelColor(x, y)) + 0.05;
            const double b = luminance(colour) + 0.05;
            best = std::max(best, std::max(a, b) / std::min(a, b));
        }
    }
    QVERIFY2(
        best >= 4.5,
        qPrintable(QStringLiteral("%1 on %2: contrast %3").arg(figure, colour.name()).arg(best)));
}

void FormTruckLoadVolumeTest::noTruckKeepsTheGauge() {
    QVERIFY(Open());
    ClickCell(Find<QTableView>("RC_Grid_Source"), 0, 0);
    // The truck of 1 m³ is set before the Add, so one cable trunk of 0.1 m³ fills it to 10 %.
    Truck(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"));
    Click("RC_Add");
    QTRY_COMPARE(Gauge()->value(), 10);
    // With the height cleared there is no truck volume. Three trunks then total 0.30 m³, but the
    // gauge keeps its last value of 10.
    Retype(Find<QLineEdit>("TruckHeightEdit"), QString());
    TypeIntoCell(List(), 0, 0, QStringLiteral("3"));
    QTRY_COMPARE(Text("EditTotalRoadCase"), QStringLiteral("3"));
    QCOMPARE(Text("EditTotalVolume"), QStringLiteral("0.30"));
    QCOMPARE(Gauge()->value(), 10);
    // Deleting the last row empties the totals and the gauge.
    Click("RC_ClearLine");
    QCOMPARE(Text("EditTotalRoadCase"), QString());
    QCOMPARE(Gauge()->value(), 0);
}

void FormTruckLoadVolumeTest::unitSwitchAppliedAtTheNextActivation() {
    QVERIFY(Open());
    // The case is added while the window still uses centimetres.
    ClickCell(Find<QTableView>("RC_Grid_Source"), 2, 0);
    Click("RC_Add");
    QCOMPARE(window_->List().List().AsFloat("TotalVolume"), 0.035);  // 48 x 24 x 30 read as cm
    // Changing the slot alone changes nothing on screen; the labels keep Cm/Kg. So another widget
    // is activated, and then the window takes activation back.
    main_->SetupData().DatabaseRoadCaseI[1] = 1;
    QCOMPARE(Find<QLabel>("LabelDatabaseUnit")->text(), QStringLiteral("Cm/Kg"));
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_));
    // After reactivation, the stored 48 x 24 x 30 = 34560 is read as cubic inches: 34560 / 1728 =
    // 20 cubic feet.
    QCOMPARE(Find<QLabel>("LabelDatabaseUnit")->text(), QStringLiteral("Inch/lbs"));
    QCOMPARE(Find<QLabel>("LabelTruckHeight")->text(), QStringLiteral("Height (foot)"));
    QCOMPARE(Find<QLabel>("LabelTotalVolumeUnit")->text(), QStringLiteral("Cubic feet"));
    QCOMPARE(Cell(0, 8), QStringLiteral("20"));  // the same numbers, now in inches
    QTRY_COMPARE(Text("EditTotalVolume"), QStringLiteral("20.00"));
}

void FormTruckLoadVolumeTest::listFileRoundTripAndCloseQuestion() {
    main_->SetupData().SetupI[9] = 1;
    QVERIFY(Open());
    // Add before any source click still appends a row. With the dimmer rack later set to 2, the
    // list holds three cases in two rows.
    Click("RC_Add");
    ClickCell(Find<QTableView>("RC_Grid_Source"), 1, 0);
    Click("RC_Add");
    TypeIntoCell(List(), 1, 0, QStringLiteral("2"));
    Retype(Find<QLineEdit>("EditReportName"), QStringLiteral("Spring tour"));
    const QString path = folder_->File(QStringLiteral("Spring tour.TLL"));
    // A cancelled save dialog writes nothing and leaves the list marked modified. The second save
    // writes the file and clears that mark.
    dialogs_->AnswerFile(std::nullopt);
    Click("RC_Save");
    QVERIFY(window_->List().TableModified());
    dialogs_->AnswerFile(path);
    Click("RC_Save");
    // The suggested file name is the report name plus the TLL extension.
    const gui::FileDialogRequest saved = dialogs_->FileRequests().last().request;
    QCOMPARE(saved.filter, QStringLiteral("Truack Load List (*.TLL);;All (*.*)"));
    QCOMPARE(saved.defaultExtension, QStringLiteral("TLL"));
    QCOMPARE(saved.initialFileName, QStringLiteral("Spring tour.TLL"));
    QVERIFY(QFile::exists(path));
    QVERIFY(!window_->List().TableModified());

    // Clearing asks first, and Ok empties the rows and the totals. The cancelled open that follows
    // leaves the list empty.
    dialogs_->AnswerMessage(MessageAnswer::Ok);
    Click("RC_ClearList");
    QCOMPARE(List()->model()->rowCount(), 0);
    QCOMPARE(Text("EditTotalRoadCase"), QString());
    dialogs_->AnswerFile(std::nullopt);
    Click("RC_Open");
    QCOMPARE(List()->model()->rowCount(), 0);
    dialogs_->AnswerFile(path);
    // Opening restores the rows, the quantities and the report name, and the totals are
    // recomputed: 1 + 2 = 3 cases.
    Click("RC_Open");
    QCOMPARE(dialogs_->FileRequests().last().request.filter,
             QStringLiteral("Truack Load List (*.TLL);;All (*.*)"));
    QCOMPARE(List()->model()->rowCount(), 2);
    QCOMPARE(Cell(1, 0), QStringLiteral("2"));
    QCOMPARE(Text("EditReportName"), QStringLiteral("Spring tour"));
    QTRY_COMPARE(Text("EditTotalRoadCase"), QStringLiteral("3"));

    // Editing after the load marks the list changed again, so closing asks to save. Cancel makes
    // CloseModule return false and keeps the window.
    TypeIntoCell(List(), 0, 0, QStringLiteral("5"));
    dialogs_->AnswerMessage(MessageAnswer::Cancel);
    QVERIFY(!window_->CloseModule());
    QCOMPARE(dialogs_->MessageTexts().last(),
             QStringLiteral("Do you want to save the Truck Load && Volume list?"));
    Retype(Find<QLineEdit>("TruckLengthEdit"), QStringLiteral("12.5"));
    // No closes without saving the list, but the truck length typed just before is still written
    // to TruckVolumeListF[1].
    dialogs_->AnswerMessage(MessageAnswer::No);
    QVERIFY(window_->CloseModule());
    window_ = nullptr;
    QCOMPARE(main_->SetupData().TruckVolumeListF[1], 12.5);
}

void FormTruckLoadVolumeTest::roadcaseLinkOpensTheRoadcaseDatabase() {
    QVERIFY(Open());
    auto* link = Find<QLabel>("LabelRoadcaseDatabase");
    QVERIFY(link->text().contains(
        QStringLiteral("To add roadcase to the list or change the mesurement system, click here")));
    // Emitting linkActivated with "roadcase" as the link opens the roadcase database module
    // through the registry.
    emit link->linkActivated(QStringLiteral("roadcase"));
    QVERIFY(main_->Modules().IsOpen(ModuleId::RoadCaseDatabase));
    QCOMPARE(main_->Modules().Window(ModuleId::RoadCaseDatabase)->windowTitle(),
             QStringLiteral("QLX Roadcase Database"));
    // A second click brings the open window forward instead of closing it.
    emit link->linkActivated(QStringLiteral("roadcase"));
    QVERIFY(main_->Modules().IsOpen(ModuleId::RoadCaseDatabase));
    QVERIFY(dialogs_->MessageTexts().isEmpty());
}

void FormTruckLoadVolumeTest::reportPrintsRowsUnitsAndTotals() {
    // The user name set in SetupS[2] is the one the report's closing line names.
    main_->SetupData().DatabaseRoadCaseI[1] = 1;
    main_->SetupData().SetupS[2].Set("Sam Rigger");
    QVERIFY(Open());
    Truck(QStringLiteral("20"), QStringLiteral("8"), QStringLiteral("8"));
    ClickCell(Find<QTableView>("RC_Grid_Source"), 2, 0);
    Click("RC_Add");
    TypeIntoCell(List(), 0, 0, QStringLiteral("4"));
    Retype(Find<QLineEdit>("EditReportName"), QStringLiteral("Autumn tour"));
    QTRY_COMPARE(Text("EditTotalVolume"), QStringLiteral("80.00"));
    // The print click is passed as a callback, so the helper runs it while capturing the output.
    // The captured text is then searched for headings, units and totals.
    const QString text = PrintedText(window_, folder_->File(QStringLiteral("truck.pdf")),
                                     [this] { Click("RC_Print"); });
    QVERIFY2(!text.isEmpty(), "no preview opened");
    for (const char* expected :
         {"Truck Load and Volume Report", "Autumn tour", "Qty", "Description", "Inch", "Lbs",
          "Cubic feet", "Volume", "Total RoadCase: 4", "G-Total Volume: 80.00 Cubic feet",
          "G-Total Weight: 600.00 Lbs", "Page 1",
          "This report was produce by the Quillux Lite for Sam Rigger"}) {
        QVERIFY2(text.contains(QString::fromLatin1(expected)), expected);
    }
    // One row in column order: quantity 4, code, name, the three sizes in inches, 150 lbs each,
    // then 80 cubic feet and 600 lbs in total. Any whitespace may separate them, since layout
    // spacing varies.
    QRegularExpression row(
        QStringLiteral("4\\s+RC-01\\s+Moving head case\\s+48\\s+24\\s+30\\s+150\\s+80\\s+600"));
    QVERIFY2(text.contains(row), qPrintable(text));
}

void FormTruckLoadVolumeTest::everyFigureShownWhole_data() {
    // Unit 0 shows centimetres and kilograms, and 1 shows inches and pounds, going by the labels
    // the other tests read. 2147483647 is the largest 32-bit int. An empty quantity leaves the
    // list empty.
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("quantity");
    QTest::newRow("metric, empty list") << 0 << QString();
    QTest::newRow("metric, largest quantity") << 0 << QStringLiteral("2147483647");
    QTest::newRow("imperial, largest quantity") << 1 << QStringLiteral("2147483647");
}

void FormTruckLoadVolumeTest::everyFigureShownWhole() {
    QFETCH(int, unit);
    QFETCH(QString, quantity);
    main_->SetupData().DatabaseRoadCaseI[1] = unit;
    QVERIFY(Open());
    // 999.99 in each truck box gives the longest size figures and the largest volume to fit.
    Truck(QStringLiteral("999.99"), QStringLiteral("999.99"), QStringLiteral("999.99"));
    if (!quantity.isEmpty()) {
        ClickCell(Find<QTableView>("RC_Grid_Source"), 2, 0);
        Click("RC_Add");
        TypeIntoCell(List(), 0, 0, quantity);
        // QTRY waits until the totals box shows the typed quantity, so the fit check runs on the
        // final figures.
        QTRY_COMPARE(Text("EditTotalRoadCase"), quantity);
    }
    // A 255-letter name in W, a wide letter, fills the report box. That box is named in the call
    // to CutTexts, and any text CutTexts returns fails the row with all of them listed.
    Retype(Find<QLineEdit>("EditReportName"), QString(255, QChar(u'W')));
    const QStringList cut = CutTexts(*window_, {QStringLiteral("EditReportName")});
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
}

QTEST_MAIN(FormTruckLoadVolumeTest)
#include "form_truck_load_volume_test.moc"
