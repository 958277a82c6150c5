/*
 * Drives the voltage-drop window through its three panels (voltage drop from a chosen gauge, wire
 * size from an allowed drop, and distance from a gauge and a drop) by clicking radio buttons,
 * choosing list positions and typing into boxes, then reading the result boxes. Each test gets a
 * fresh main form, built in init over a TemporaryProgramFolder. Open fetches the window through
 * the module registry, and cleanup tears everything down in reverse order. To test restoring, the
 * setup record's ElectricalDropI and ElectricalDropF slots are written before opening; to test
 * saving, they are read after closing. Printing is checked through the text that PrintedText
 * returns after Ctrl+P.
 */
#include "gui/electrical/form_electrical_voltage_drop.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <memory>

#include "electrical_window_test_support.h"
#include "engine/setup/setup_data.h"
#include "gui/modules/module_catalog.h"
#include "gui/shell/form_main.h"
#include "gui/shell/module_registry.h"
#include "gui/shell/shell_test_support.h"
#include "gui/support/program_folder.h"
#include "gui/support/scripted_dialogs.h"
#include "gui/support/whole_text_check.h"
#include "gui/widgets/decimal_edit.h"

using namespace quillux;
using namespace quillux::testing;
using gui::ModuleId;
using gui::TFormElectricalVoltageDrop;
using gui::TFormMain;

namespace {

// Gauge list positions.
constexpr int k8Awg = 11;
constexpr int k12Awg = 15;

}  // namespace

// Each private slot is a Qt Test case. A slot ending in _data fills the rows that its partner of
// the same name then runs once per row.
class FormElectricalVoltageDropTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before and cleanup after every test function, and again for every data
    // row, so no window or setup state carries from one case to the next.
    void init();
    void cleanup();

    void voltageDropBand_data();
    void voltageDropBand();
    void wireSizeBand_data();
    void wireSizeBand();
    void distanceBand_data();
    void distanceBand();
    void typedDropDrivesItsPartner();
    void gaugeListsAreChosenNotTyped();
    void inputsSurviveCloseAndReopen();
    void zeroRecordRestoresMetresAndPhases();
    void damagedSlotStopsTheRestore();
    void clearAllFieldsEmptiesTheTwelveBoxes();
    void reportPrintsTheThreeBoxesAndTheTables();
    void windowAsDesigned();
    void everyFigureShowsWholeOnScreenAndInTheReport_data();
    void everyFigureShowsWholeOnScreenAndInTheReport();

private:
    TFormElectricalVoltageDrop* Open();
    template <typename T = QLineEdit>
    T* Find(const QString& name) {
        // Yields nullptr when no child has that object name. Text, Type and Choose use the result
        // unchecked, so the named child must exist; Click checks it with QVERIFY2.
        return window_->findChild<T*>(name);
    }
    QString Text(const char* name) { return Find(QString::fromLatin1(name))->text(); }
    void Type(const char* name, const QString& text) {
        Retype(Find(QString::fromLatin1(name)), text);
    }
    void Click(const QString& radio) {
        auto* button = Find<QRadioButton>(radio);
        QVERIFY2(button, qPrintable(radio));
        // Presses six pixels in from the left edge, at mid-height. A failing QVERIFY here returns
        // only from this helper, so the calling test goes on after the failure is recorded.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        QVERIFY(button->isChecked());
    }
    // A choice made in the drop-down list.
    void Choose(const char* list, int position) {
        // Sets the index directly, without key or mouse events. Position -1 leaves the list with
        // no current item, which the save test relies on.
        Find<QComboBox>(QString::fromLatin1(list))->setCurrentIndex(position);
    }

    // Each of these is created in init and reset in cleanup, so every test row starts from a new
    // folder and a new main form.
    std::unique_ptr<TemporaryProgramFolder> folder_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<TFormMain> main_;
    // Borrowed from the module registry through Open, not owned, so cleanup only clears it.
    TFormElectricalVoltageDrop* window_ = nullptr;
};

void FormElectricalVoltageDropTest::init() {
    // The folder is seeded from the resource path given at build time, and IsValid must hold
    // before anything is written into it.
    folder_ = std::make_unique<TemporaryProgramFolder>(QStringLiteral(QUILLUX_RESOURCES));
    QVERIFY(folder_->IsValid());
    dialogs_ = std::make_unique<ScriptedDialogs>();
    // The shipped data files must exist in the data path before TFormMain is constructed over that
    // folder.
    CreateShippedFiles(folder_->DataPath());
    main_ = std::make_unique<TFormMain>(folder_->Path(), TFormMain::Options{false});
    // Open asks the registry for ModuleId::ElectricalVoltageDrop, so the modules must be
    // registered before any test opens the window.
    gui::RegisterModules(main_->Modules());
    // Feet and copper, as a technician who used the window before left it.
    main_->SetupData().ElectricalDropI[6] = 1;
}

void FormElectricalVoltageDropTest::cleanup() {
    // The borrowed pointer is cleared first. The main form then goes while the dialogs and folder
    // it was created with still exist.
    window_ = nullptr;
    main_.reset();
    dialogs_.reset();
    folder_.reset();
}

TFormElectricalVoltageDrop* FormElectricalVoltageDropTest::Open() {
    // qobject_cast yields nullptr if the registry returns nothing or a widget of another type, and
    // the caller's QVERIFY(Open()) then fails.
    window_ = qobject_cast<TFormElectricalVoltageDrop*>(
        main_->Modules().Open(ModuleId::ElectricalVoltageDrop));
    if (window_ != nullptr) {
        window_->activateWindow();
        // Waiting for activation makes key clicks such as Ctrl+P, and the focus check, reach this
        // window. A timeout also returns nullptr.
        if (!QTest::qWaitForWindowActive(window_)) return nullptr;
    }
    return window_;
}

void FormElectricalVoltageDropTest::voltageDropBand_data() {
    QTest::addColumn<QString>("phase");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("volts");
    QTest::addColumn<QString>("amps");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<int>("gauge");
    QTest::addColumn<QString>("drop");
    QTest::addColumn<QString>("percent");
    // Traced by the formula the report prints for these inputs: (1.732 × 12.9 × 150 × 24.2) /
    // 16500 = 4.92 V, and 4.92 / 208 = 2.36 %.
    QTest::newRow("worked example, three-phase 8 AWG") << "RadioButton3phase3wire"
                                                       << "RadioButtonFeet"
                                                       << "208"
                                                       << "24.2"
                                                       << "150" << k8Awg << "4.92 volt"
                                                       << "2.36 %";
    // Single phase puts 2 where three phase has 1.732. The drop is 7.90 V, and 7.90 / 120 = 6.58
    // %.
    QTest::newRow("single-phase 12 AWG") << "RadioButtonsinglephase2_3wire"
                                         << "RadioButtonFeet"
                                         << "120"
                                         << "20"
                                         << "100" << k12Awg << "7.90 volt"
                                         << "6.58 %";
    // The same inputs as the row above, but 100 m is taken as about 328.08 ft: 7.90 × 3.2808 ≈
    // 25.93 V, which is 21.60 % of 120 V.
    QTest::newRow("metres are converted to feet") << "RadioButtonsinglephase2_3wire"
                                                  << "RadioButtonMeter"
                                                  << "120"
                                                  << "20"
                                                  << "100" << k12Awg << "25.93 volt"
                                                  << "21.60 %";
    // A 7.90 V drop would exceed the 5 V supply, so both results read Out of Range instead of a
    // figure.
    QTest::newRow("drop above the supply") << "RadioButtonsinglephase2_3wire"
                                           << "RadioButtonFeet"
                                           << "5"
                                           << "20"
                                           << "100" << k12Awg << "Out of Range"
                                           << "Out of Range";
    // With no current there is no drop, and the percentage shows 0 % even though the supply is
    // zero.
    QTest::newRow("no supply voltage and no drop") << "RadioButtonsinglephase2_3wire"
                                                   << "RadioButtonFeet"
                                                   << "0"
                                                   << "0"
                                                   << "100" << k12Awg << "0.00 volt"
                                                   << "0 %";
}

void FormElectricalVoltageDropTest::voltageDropBand() {
    QFETCH(QString, phase);
    QFETCH(QString, unit);
    QFETCH(QString, volts);
    QFETCH(QString, amps);
    QFETCH(QString, distance);
    QFETCH(int, gauge);
    QFETCH(QString, drop);
    QFETCH(QString, percent);
    QVERIFY(Open());
    Click(phase);
    Click(unit);
    Choose("ComboBoxVoltageDropAWG", gauge);
    // Typing comes after the clicks and the gauge choice, so the last recomputation sees the
    // phase, unit and gauge of the row.
    Type("EditVoltageDropInputVoltage", volts);
    Type("EditVoltageDropAmps", amps);
    Type("EditVoltageDropDistance", distance);
    QCOMPARE(Text("VoltageDropResult"), drop);
    QCOMPARE(Text("VoltageDropPercentResult"), percent);
}

void FormElectricalVoltageDropTest::wireSizeBand_data() {
    QTest::addColumn<QString>("phase");
    QTest::addColumn<QString>("material");
    QTest::addColumn<QString>("amps");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("drop");
    QTest::addColumn<QString>("cmils");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("percent");
    // 2 × 12.9 × 20 × 100 / 3.6 = 14333.33 circular mils, and 3.6 V of the 120 V supply is the 3 %
    // shown.
    QTest::newRow("single-phase copper, 3 %") << "RadioButtonWireSize1Phase"
                                              << "RadioButtonCopper"
                                              << "20"
                                              << "100"
                                              << "3.6"
                                              << "14333.33 Cmils"
                                              << "8 AWG - 10mm"
                                              << "3";
    // 1.732 × 12.9 × 20 × 100 / 3.6 = 12412.67, which is 14333.33 × 0.866, and the size named
    // becomes 9 AWG.
    QTest::newRow("three-phase needs 0.866 of it") << "RadioButtonWireSize3Phase"
                                                   << "RadioButtonCopper"
                                                   << "20"
                                                   << "100"
                                                   << "3.6"
                                                   << "12412.67 Cmils"
                                                   << "9 AWG"
                                                   << "3";
    // The figure matches 21.2 in place of copper's 12.9: 2 × 21.2 × 2000 / 3.6 = 23555.56.
    QTest::newRow("aluminium") << "RadioButtonWireSize1Phase"
                               << "RadioButtonAluminium"
                               << "20"
                               << "100"
                               << "3.6"
                               << "23555.56 Cmils"
                               << "6 AWG - 16mm"
                               << "3";
    // 2 × 12.9 × 200 × 1000 / 1 = 5160000, far past 212000, the 0000 line of the printed gauge
    // table, so no size is named. 1 / 120 gives 0.83 %.
    QTest::newRow("thicker than 0000") << "RadioButtonWireSize1Phase"
                                       << "RadioButtonCopper"
                                       << "200"
                                       << "1000"
                                       << "1"
                                       << "5160000.00 Cmils"
                                       << "Out of Range"
                                       << "0.83";
}

void FormElectricalVoltageDropTest::wireSizeBand() {
    QFETCH(QString, phase);
    QFETCH(QString, material);
    QFETCH(QString, amps);
    QFETCH(QString, distance);
    QFETCH(QString, drop);
    QFETCH(QString, cmils);
    QFETCH(QString, size);
    QFETCH(QString, percent);
    QVERIFY(Open());
    Click(phase);
    Click(material);
    // The supply is fixed at 120 V in every row. Only the percentage depends on it.
    Type("EditWireSizeInputVoltage", QStringLiteral("120"));
    Type("EditWireSizeAmps", amps);
    Type("EditWireSizeDistance", distance);
    Type("EditWireSizeVoltageDrop", drop);
    QCOMPARE(Find<QLabel>(QStringLiteral("LabelWireSizeCmil"))->text(), cmils);
    QCOMPARE(Text("WireSizeResult"), size);
    QCOMPARE(Text("EditWireSizeVoltageDropPercent"), percent);
}

void FormElectricalVoltageDropTest::distanceBand_data() {
    QTest::addColumn<QString>("phase");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("amps");
    QTest::addColumn<QString>("result");
    // Every row uses 12 AWG and a 3.6 V drop on 120 V, which is 3 %; the rows differ only in
    // phase, unit and current.
    QTest::newRow("single-phase in feet") << "RadioButtonDistance1Phase"
                                          << "RadioButtonFeet"
                                          << "20"
                                          << "45.56 feet";
    // The same run in metres: 45.56 ft ÷ 3.2808 ≈ 13.89 m.
    QTest::newRow("single-phase in metres") << "RadioButtonDistance1Phase"
                                            << "RadioButtonMeter"
                                            << "20"
                                            << "13.89 Meter";
    // Three phase divides by 1.732 instead of 2, so 45.56 × 2 / 1.732 ≈ 52.61 ft.
    QTest::newRow("three-phase") << "RadioButtonDistance3Phase"
                                 << "RadioButtonFeet"
                                 << "20"
                                 << "52.61 feet";
    // The current is a divisor of the distance, so zero amps gives Out of Range rather than a
    // figure.
    QTest::newRow("no current") << "RadioButtonDistance1Phase"
                                << "RadioButtonFeet"
                                << "0"
                                << "Out of Range";
}

void FormElectricalVoltageDropTest::distanceBand() {
    QFETCH(QString, phase);
    QFETCH(QString, unit);
    QFETCH(QString, amps);
    QFETCH(QString, result);
    QVERIFY(Open());
    Click(phase);
    Click(unit);
    Choose("ComboBoxDistanceAWG", k12Awg);
    Type("EditDistanceInputVoltage", QStringLiteral("120"));
    Type("EditDistanceAmps", amps);
    Type("EditDistanceVoltageDrop", QStringLiteral("3.6"));
    QCOMPARE(Text("DistanceResult"), result);
    QCOMPARE(Text("EditDistanceVoltageDropPercent"), QStringLiteral("3"));
}

// Each panel holds the drop twice, in volts and as a percentage of the supply, and typing either
// one fills the other from the supply voltage.
void FormElectricalVoltageDropTest::typedDropDrivesItsPartner() {
    QVERIFY(Open());
    Click(QStringLiteral("RadioButtonWireSize1Phase"));
    Click(QStringLiteral("RadioButtonCopper"));
    Type("EditWireSizeInputVoltage", QStringLiteral("120"));
    Type("EditWireSizeAmps", QStringLiteral("20"));
    Type("EditWireSizeDistance", QStringLiteral("100"));
    Type("EditWireSizeVoltageDropPercent", QStringLiteral("3"));
    // 3 % of 120 V is 3.6 V, which then sizes the wire exactly as in the first wire-size row.
    QCOMPARE(Text("EditWireSizeVoltageDrop"), QStringLiteral("3.6"));
    QCOMPARE(Text("WireSizeResult"), QStringLiteral("8 AWG - 10mm"));
    // A new supply voltage keeps the drop in volts and follows with the percentage.
    Type("EditWireSizeInputVoltage", QStringLiteral("240"));
    // The volts box was the last one set, so a new supply keeps 3.6 V and recomputes the
    // percentage: 3.6 / 240 = 1.5 %.
    QCOMPARE(Text("EditWireSizeVoltageDrop"), QStringLiteral("3.6"));
    QCOMPARE(Text("EditWireSizeVoltageDropPercent"), QStringLiteral("1.5"));

    // A drop typed beyond two decimals is shown rounded but computed as typed, also after the
    // percentage has been derived from it and the focus has moved on.
    Type("EditWireSizeInputVoltage", QStringLiteral("120"));
    // Typing into the amps box afterwards moves the focus off the drop box, which is when the
    // shown rounding could otherwise replace the typed value.
    Type("EditWireSizeVoltageDrop", QStringLiteral("3.333"));
    Type("EditWireSizeAmps", QStringLiteral("20"));
    QCOMPARE(Text("EditWireSizeVoltageDrop"), QStringLiteral("3.33"));
    // Both figures come from 3.333, not 3.33: 3.333 / 120 = 2.7775, shown as 2.78, and 51600 /
    // 3.333 = 15481.55 circular mils, where 3.33 would give 15495.50.
    QCOMPARE(Text("EditWireSizeVoltageDropPercent"), QStringLiteral("2.78"));
    QCOMPARE(Find<QLabel>(QStringLiteral("LabelWireSizeCmil"))->text(),
             QStringLiteral("15481.55 Cmils"));

    // The distance panel pairs its boxes the same way: 4 % of 230 V is 9.2 V, and 11.5 V of 230 V
    // goes back to 5 %.
    Type("EditDistanceInputVoltage", QStringLiteral("230"));
    Type("EditDistanceVoltageDropPercent", QStringLiteral("4"));
    QCOMPARE(Text("EditDistanceVoltageDrop"), QStringLiteral("9.2"));
    Type("EditDistanceVoltageDrop", QStringLiteral("11.5"));
    QCOMPARE(Text("EditDistanceVoltageDropPercent"), QStringLiteral("5"));
}

void FormElectricalVoltageDropTest::gaugeListsAreChosenNotTyped() {
    QVERIFY(Open());
    auto* list = Find<QComboBox>(QStringLiteral("ComboBoxDistanceAWG"));
    // The count and the two end entries confirm the position scheme used by k8Awg and k12Awg.
    QCOMPARE(list->count(), 44);
    QCOMPARE(list->itemText(0), QStringLiteral("0000awg - 120mm"));
    QCOMPARE(list->itemText(43), QStringLiteral("40awg"));
    list->setFocus();
    const int before = list->currentIndex();
    // Letters and digits typed into the focused list leave the choice where it was.
    QTest::keyClicks(list, QStringLiteral("1234a"));
    QCOMPARE(list->currentIndex(), before);
    QTest::keyClick(list, Qt::Key_Down);  // arrows still choose
    QCOMPARE(list->currentIndex(), before + 1);
}

void FormElectricalVoltageDropTest::inputsSurviveCloseAndReopen() {
    // The slots are grouped by panel. Voltage drop uses F[8], F[1], F[2], I[1] and I[3]; wire size
    // uses F[9], F[3], F[4], F[5] and I[4]; distance uses F[10], F[6], F[7], I[2] and I[5].
    engine::TQxSetupData& setup = main_->SetupData();
    setup.ElectricalDropF[1] = 24.2;
    setup.ElectricalDropF[2] = 150;
    setup.ElectricalDropF[8] = 208;
    setup.ElectricalDropI[1] = k8Awg;
    setup.ElectricalDropI[3] = 1;  // three-phase
    setup.ElectricalDropF[3] = 20;
    setup.ElectricalDropF[4] = 100;
    setup.ElectricalDropF[5] = 3.6;
    setup.ElectricalDropF[9] = 120;
    setup.ElectricalDropI[4] = 1;  // single-phase
    setup.ElectricalDropF[6] = 20;
    setup.ElectricalDropF[7] = 3.6;
    setup.ElectricalDropF[10] = 120;
    setup.ElectricalDropI[2] = k12Awg;
    setup.ElectricalDropI[5] = 1;  // single-phase
    QVERIFY(Open());
    // On opening, the results are recomputed from the restored slots, giving the same figures as
    // the worked rows above.
    QCOMPARE(Text("VoltageDropResult"), QStringLiteral("4.92 volt"));
    QVERIFY(Find<QRadioButton>(QStringLiteral("RadioButton3phase3wire"))->isChecked());
    QCOMPARE(Text("EditWireSizeVoltageDropPercent"), QStringLiteral("3"));
    QCOMPARE(Find<QLabel>(QStringLiteral("LabelWireSizeCmil"))->text(),
             QStringLiteral("14333.33 Cmils"));
    QCOMPARE(Text("DistanceResult"), QStringLiteral("45.56 feet"));

    Click(QStringLiteral("RadioButtonAluminium"));
    Click(QStringLiteral("RadioButtonMeter"));
    Click(QStringLiteral("RadioButtonsinglephase2_3wire"));
    Click(QStringLiteral("RadioButtonDistance3Phase"));
    Type("EditWireSizeVoltageDropPercent", QStringLiteral("5"));
    Choose("ComboBoxVoltageDropAWG", -1);
    QVERIFY(window_->close());
    // Closing writes the choices back. Aluminium sets I[7] to 1, metres sets I[6] to 0,
    // single-phase voltage drop sets I[3] to 2 where three phase had 1, three-phase distance sets
    // I[5] to 0, and the emptied gauge list saves -1.
    QCOMPARE(setup.ElectricalDropI[7], 1);
    QCOMPARE(setup.ElectricalDropI[6], 0);
    QCOMPARE(setup.ElectricalDropI[3], 2);
    QCOMPARE(setup.ElectricalDropI[5], 0);
    QCOMPARE(setup.ElectricalDropI[1], -1);
    QCOMPARE(setup.ElectricalDropF[5], 6.0);  // the volts that 5 % of 120 V make

    // Reopening reads the saved slots back, including the -1 gauge, and the volts drop stored from
    // the typed percentage reappears as 6 beside its 5 %.
    QVERIFY(Open());
    QVERIFY(Find<QRadioButton>(QStringLiteral("RadioButtonAluminium"))->isChecked());
    QVERIFY(Find<QRadioButton>(QStringLiteral("RadioButtonMeter"))->isChecked());
    QVERIFY(Find<QRadioButton>(QStringLiteral("RadioButtonsinglephase2_3wire"))->isChecked());
    QVERIFY(Find<QRadioButton>(QStringLiteral("RadioButtonDistance3Phase"))->isChecked());
    QCOMPARE(Find<QComboBox>(QStringLiteral("ComboBoxVoltageDropAWG"))->currentIndex(), -1);
    QCOMPARE(Text("EditWireSizeVoltageDrop"), QStringLiteral("6"));
    QCOMPARE(Text("EditWireSizeVoltageDropPercent"), QStringLiteral("5"));
    QCOMPARE(Text("EditVoltageDropAmps"), QStringLiteral("24.2"));
}

void FormElectricalVoltageDropTest::zeroRecordRestoresMetresAndPhases() {
    // With slot 6 back to 0, the test expects metres, copper, single-phase voltage drop,
    // three-phase wire size and distance, the first gauge position and 0 amps.
    main_->SetupData().ElectricalDropI[6] = 0;
    QVERIFY(Open());
    QVERIFY(Find<QRadioButton>(QStringLiteral("RadioButtonMeter"))->isChecked());
    QVERIFY(Find<QRadioButton>(QStringLiteral("RadioButtonCopper"))->isChecked());
    QVERIFY(Find<QRadioButton>(QStringLiteral("RadioButtonsinglephase2_3wire"))->isChecked());
    QVERIFY(Find<QRadioButton>(QStringLiteral("RadioButtonWireSize3Phase"))->isChecked());
    QVERIFY(Find<QRadioButton>(QStringLiteral("RadioButtonDistance3Phase"))->isChecked());
    QCOMPARE(Find<QComboBox>(QStringLiteral("ComboBoxVoltageDropAWG"))->currentIndex(), 0);
    QCOMPARE(Text("EditVoltageDropAmps"), QStringLiteral("0"));
}

void FormElectricalVoltageDropTest::damagedSlotStopsTheRestore() {
    // F[10] is restored and shown, but the gauge in I[2] is one past the last position, 43. The
    // test expects the restore to stop there, so no phase button is checked even though I[4] asks
    // for single phase.
    main_->SetupData().ElectricalDropF[10] = 230;
    main_->SetupData().ElectricalDropI[2] = 44;  // no such gauge
    main_->SetupData().ElectricalDropI[4] = 1;
    QVERIFY(Open());
    QCOMPARE(Text("EditDistanceInputVoltage"), QStringLiteral("230"));  // restored before
    QCOMPARE(Find<QComboBox>(QStringLiteral("ComboBoxDistanceAWG"))->currentIndex(), -1);
    for (const char* phase : {"RadioButtonsinglephase2_3wire", "RadioButton3phase3wire",
                              "RadioButtonWireSize1Phase", "RadioButtonWireSize3Phase"}) {
        QVERIFY(!Find<QRadioButton>(QString::fromLatin1(phase))->isChecked());
    }
    // The unit choice that init left in slot 6 still shows.
    QVERIFY(Find<QRadioButton>(QStringLiteral("RadioButtonFeet"))->isChecked());
}

// The boxes are filled across all three panels to show that Ctrl+Delete in one box empties every
// DecimalEdit in the window, while the distance gauge choice stays.
void FormElectricalVoltageDropTest::clearAllFieldsEmptiesTheTwelveBoxes() {
    QVERIFY(Open());
    Click(QStringLiteral("RadioButtonsinglephase2_3wire"));
    Click(QStringLiteral("RadioButtonWireSize1Phase"));
    Click(QStringLiteral("RadioButtonDistance1Phase"));
    Choose("ComboBoxVoltageDropAWG", k12Awg);
    Choose("ComboBoxDistanceAWG", k12Awg);
    Type("EditWireSizeInputVoltage", QStringLiteral("120"));
    Type("EditWireSizeVoltageDrop", QStringLiteral("3.6"));
    QLineEdit* amps = Find(QStringLiteral("EditDistanceAmps"));
    Retype(amps, QStringLiteral("16"));
    QTest::keyClick(amps, Qt::Key_Delete, Qt::ControlModifier);
    const QList<gui::DecimalEdit*> boxes = window_->findChildren<gui::DecimalEdit*>();
    for (const QLineEdit* box : boxes)
        QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
    // With the boxes empty, the voltage drop reads zero. Wire size divides by the drop and
    // distance by the current, so both show Out of Range.
    QCOMPARE(Text("VoltageDropResult"), QStringLiteral("0.00 volt"));
    QCOMPARE(Text("VoltageDropPercentResult"), QStringLiteral("0 %"));
    QCOMPARE(Text("WireSizeResult"), QStringLiteral("Out of Range"));
    QCOMPARE(Text("DistanceResult"), QStringLiteral("Out of Range"));
    QCOMPARE(Find<QComboBox>(QStringLiteral("ComboBoxDistanceAWG"))->currentIndex(), k12Awg);
}

void FormElectricalVoltageDropTest::reportPrintsTheThreeBoxesAndTheTables() {
    // The name stored in SetupS[2] is expected in the report's closing line.
    main_->SetupData().SetupS[2].Set("Rigging Dept");
    QVERIFY(Open());
    Click(QStringLiteral("RadioButton3phase3wire"));
    Click(QStringLiteral("RadioButtonWireSize1Phase"));
    Click(QStringLiteral("RadioButtonDistance1Phase"));
    Choose("ComboBoxVoltageDropAWG", k8Awg);
    Choose("ComboBoxDistanceAWG", k12Awg);
    Type("EditVoltageDropInputVoltage", QStringLiteral("208"));
    Type("EditVoltageDropAmps", QStringLiteral("24.2"));
    Type("EditVoltageDropDistance", QStringLiteral("150"));
    Type("EditWireSizeInputVoltage", QStringLiteral("120"));
    Type("EditWireSizeAmps", QStringLiteral("20"));
    Type("EditWireSizeDistance", QStringLiteral("100"));
    Type("EditWireSizeVoltageDrop", QStringLiteral("3.6"));
    Type("EditDistanceInputVoltage", QStringLiteral("120"));
    Type("EditDistanceAmps", QStringLiteral("20"));
    Type("EditDistanceVoltageDrop", QStringLiteral("3.6"));
    // The lambda sends Ctrl+P to the window, and PrintedText gives back the report's text written
    // to drop.pdf. Empty text fails the test.
    const QString text = PrintedText(window_, folder_->File(QStringLiteral("drop.pdf")), [&] {
        QTest::keyClick(window_, Qt::Key_P, Qt::ControlModifier);
    });
    QVERIFY2(!text.isEmpty(), "no preview or no PDF");
    const auto has = [&](const QString& pattern) {
        return QRegularExpression(pattern).match(text).hasMatch();
    };
    // The three boxes side by side: each printed line crosses all three.
    QVERIFY(has(QStringLiteral("Voltage Drop\\s+Wire Size\\s+Distance")));
    QVERIFY(has(QStringLiteral("Wire type: Copper\\s+Wire type: Copper\\s+Wire type: Copper")));
    QVERIFY(
        has(QStringLiteral("Number of Phase:\\s+Three-Phases\\s+Number of Phase:\\s+Single "
                           "Phase\\s+Number of Phase:\\s+Single Phase")));
    QVERIFY(has(
        QStringLiteral("Input voltage:\\s+208\\s+Input voltage:\\s+120\\s+Input voltage:\\s+120")));
    QVERIFY(has(QStringLiteral("Amperage:\\s+24.2\\s+Amperage:\\s+20\\s+Amperage:\\s+20")));
    // The panels print different numbers of lines, so from here on one printed line joins
    // different labels, such as the voltage-drop distance beside the distance panel's drop.
    QVERIFY(has(
        QStringLiteral("Distance:\\s+150 feet\\s+Distance:\\s+100 feet\\s+Voltage Drop:\\s+3.6")));
    QVERIFY(has(QStringLiteral(
        "Wire size:\\s+8awg - 10mm\\s+Volatge Drop:\\s+3.6\\s+Percentage Drop:\\s+3")));
    QVERIFY(has(QStringLiteral(
        "Voltage Drop:\\s+4.92 volt\\s+Percentage Drop:\\s+3\\s+Wire size:\\s+12awg - 4mm")));
    QVERIFY(
        has(QStringLiteral("Percentage Drop:\\s+2.36 %\\s+Wire size:\\s+8 AWG - 10mm\\s+"
                           "Distance:\\s+45.56 feet")));

    // The worked formula is printed with the voltage-drop panel's three-phase inputs and the
    // divisor for the chosen 8 AWG, and it gives the 4.92 V shown above.
    QVERIFY(text.contains(QStringLiteral("Vd = ( 1.732 * 12.9 * 150 * 24.2 ) / 16500")));
    // The gauge tables print side by side as circular mils, gauge and, where there is one, a
    // metric size.
    QVERIFY(has(QStringLiteral("212000 = 0000 = 120mm\\s+1020 = 20 = 0.50mm")));
    QVERIFY(has(QStringLiteral("2050 = 17\\s+9.9 = 40")));
    QVERIFY(text.contains(QStringLiteral("A.W.G. = American Wire Gauges")));
    QVERIFY(has(QStringLiteral(
        "These formulas apply to copper or aluminium\\s+wire at 75 degree Celcius")));
    QVERIFY(text.contains(
        QStringLiteral("This report was produce by the Quillux Lite for Rigging Dept")));
    QCOMPARE(text.count(QLatin1Char('\f')), 1);  // one page
}

void FormElectricalVoltageDropTest::windowAsDesigned() {
    QVERIFY(Open());
    QCOMPARE(window_->windowTitle(), QStringLiteral("QLX Electrical Voltage Drop"));
    // Equal minimum and maximum sizes fix the window, and it opens at exactly that size.
    QCOMPARE(window_->minimumSize(), window_->maximumSize());
    QCOMPARE(window_->size(), window_->minimumSize());
    // Focus starts in the first input of the voltage-drop panel.
    QCOMPARE(QApplication::focusWidget(), Find(QStringLiteral("EditVoltageDropInputVoltage")));
    QCOMPARE(Find(QStringLiteral("EditVoltageDropInputVoltage"))->toolTip(),
             QStringLiteral("Enter the  input voltage apply to the wire"));
    QCOMPARE(Find(QStringLiteral("EditWireSizeVoltageDropPercent"))->toolTip(),
             QStringLiteral("Enter the maximum voltage drop in % desired"));
    QCOMPARE(Find<QComboBox>(QStringLiteral("ComboBoxVoltageDropAWG"))->toolTip(),
             QStringLiteral("Select the gauge of the wire"));
    for (const char* name :
         {"VoltageDropResult", "VoltageDropPercentResult", "WireSizeResult", "DistanceResult"}) {
        QLineEdit* result = Find(QString::fromLatin1(name));
        QVERIFY(result->isReadOnly());
        QCOMPARE(result->focusPolicy(), Qt::ClickFocus);  // Tab passes them by
    }
}

// Each row fills the boxes with extreme figures, to check that every figure shows whole on screen
// and reappears in the report.
void FormElectricalVoltageDropTest::everyFigureShowsWholeOnScreenAndInTheReport_data() {
    QTest::addColumn<QString>("volts");
    QTest::addColumn<QString>("amps");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("drop");     // typed into both "V" boxes, or nothing
    QTest::addColumn<QString>("percent");  // typed into both "%" boxes, or nothing
    QTest::addColumn<int>("gauge");
    QTest::addColumn<bool>("metres");
    QTest::addColumn<bool>("aluminium");
    QTest::addColumn<bool>("singlePhase");
    // Ten digits with every digit different give figures of fifteen significant digits; one
    // more digit is not taken.
    const QString ten = QStringLiteral("9876543219");
    const QString eleven = QStringLiteral("98765432198");
    // Eleven digits are typed into the voltage, amps, distance and drop boxes to test the length
    // limit, with position 43 (40 AWG), metres, aluminium and single phase.
    QTest::newRow("ten digits everywhere, 40 AWG")
        << eleven << eleven << eleven << eleven << QString() << 43 << true << true << true;
    QTest::newRow("tiny supply: derived per cent of fourteen digits")
        << "0.01" << ten << ten << ten << QString() << 0 << false << false << false;
    QTest::newRow("per cent typed: derived drop and distance with exponents")
        << ten << "0.01" << ten << QString() << ten << 0 << true << false << false;
    // A 0.01 V drop divides the circular-mil product by the smallest value allowed, so the
    // wire-size panel's circular mils grow largest.
    QTest::newRow("smallest drop: largest circular mils")
        << ten << ten << ten << "0.01" << QString() << 43 << true << true << true;
}

void FormElectricalVoltageDropTest::everyFigureShowsWholeOnScreenAndInTheReport() {
    QFETCH(QString, volts);
    QFETCH(QString, amps);
    QFETCH(QString, distance);
    QFETCH(QString, drop);
    QFETCH(QString, percent);
    QFETCH(int, gauge);
    QFETCH(bool, metres);
    QFETCH(bool, aluminium);
    QFETCH(bool, singlePhase);
    QVERIFY(Open());
    Click(metres ? QStringLiteral("RadioButtonMeter") : QStringLiteral("RadioButtonFeet"));
    Click(aluminium ? QStringLiteral("RadioButtonAluminium") : QStringLiteral("RadioButtonCopper"));
    // All three panels get the same phase, so each row drives every panel alike.
    if (singlePhase) {
        Click(QStringLiteral("RadioButtonsinglephase2_3wire"));
        Click(QStringLiteral("RadioButtonWireSize1Phase"));
        Click(QStringLiteral("RadioButtonDistance1Phase"));
    } else {
        Click(QStringLiteral("RadioButton3phase3wire"));
        Click(QStringLiteral("RadioButtonWireSize3Phase"));
        Click(QStringLiteral("RadioButtonDistance3Phase"));
    }
    Choose("ComboBoxVoltageDropAWG", gauge);
    Choose("ComboBoxDistanceAWG", gauge);
    for (const char* box :
         {"EditVoltageDropInputVoltage", "EditWireSizeInputVoltage", "EditDistanceInputVoltage"})
        Type(box, volts);
    for (const char* box : {"EditVoltageDropAmps", "EditWireSizeAmps", "EditDistanceAmps"})
        Type(box, amps);
    for (const char* box : {"EditVoltageDropDistance", "EditWireSizeDistance"}) Type(box, distance);
    // An empty drop or percent column leaves those boxes for the window to derive from their
    // partner, which yields the long derived figures.
    if (!drop.isEmpty()) {
        for (const char* box : {"EditWireSizeVoltageDrop", "EditDistanceVoltageDrop"})
            Type(box, drop);
    }
    if (!percent.isEmpty()) {
        for (const char* box : {"EditWireSizeVoltageDropPercent", "EditDistanceVoltageDropPercent"})
            Type(box, percent);
    }
    // A typed box keeps at most ten characters; a derived one shows its whole value.
    for (auto* box : window_->findChildren<gui::DecimalEdit*>()) {
        // textFor(value) is the box's own full rendering of its value, so a text longer than the
        // input limit passes only when it is exactly that rendering.
        QVERIFY2(box->text().size() <= TFormElectricalVoltageDrop::InputMaxLength() ||
                     box->text() == box->textFor(box->value()),
                 qPrintable(box->objectName() + QStringLiteral(": ") + box->text()));
    }
    // Any text that CutTexts returns fails the row, and the texts are listed in the failure
    // message.
    const QStringList cut = CutTexts(*window_);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    // The screenshot is named after the data tag, so each row leaves its own picture.
    SaveScreenshot(QStringLiteral("voltage-drop ") + QString::fromLatin1(QTest::currentDataTag()));

    // The on-screen texts are collected before printing, so the report is checked against exactly
    // what the window shows.
    QStringList printed;
    for (const char* name :
         {"EditVoltageDropInputVoltage", "EditVoltageDropAmps", "VoltageDropResult",
          "VoltageDropPercentResult", "EditWireSizeVoltageDrop", "EditWireSizeVoltageDropPercent",
          "WireSizeResult", "EditDistanceVoltageDrop", "EditDistanceVoltageDropPercent",
          "DistanceResult"}) {
        printed << Text(name);
    }
    // KeptFile names the PDF after the data tag, and the printing itself is driven the same way as
    // in the report test.
    const QString text = PrintedText(
        window_,
        KeptFile(QStringLiteral("voltage-drop ") + QString::fromLatin1(QTest::currentDataTag()) +
                     QStringLiteral(".pdf"),
                 folder_->File(QStringLiteral("largest.pdf"))),
        [&] { QTest::keyClick(window_, Qt::Key_P, Qt::ControlModifier); });
    QVERIFY2(!text.isEmpty(), "no preview or no PDF");
    // Each figure is looked for as a whole substring, so a printed value that is rounded or cut
    // fails with that value as the message.
    for (const QString& value : printed) QVERIFY2(text.contains(value), qPrintable(value));
    // Both gauge columns hold every gauge: the first ends with 19 AWG, the second with 40.
    for (const char* line : {"212000 = 0000 = 120mm", "1620 = 18 = 0.75mm", "1290 = 19",
                             "1020 = 20 = 0.50mm", "9.9 = 40"})
        QVERIFY2(text.contains(QString::fromLatin1(line)), line);
}

// QTEST_MAIN creates the application and runs every private slot, and the .moc include supplies
// the Q_OBJECT code for a class declared in this source file.
QTEST_MAIN(FormElectricalVoltageDropTest)
#include "form_electrical_voltage_drop_test.moc"
