/*
 * Tests the line, decimal, integer and check boxes bound to a field of a table's current record:
 * what they show, what they store when typed into or clicked, and that they follow moves, edits,
 * refreshes and rebinding. init builds a Fixture table with two posted records, Alpha and Beta,
 * sorted by FixtureName and on the first, plus an empty window with a vertical layout and
 * ScriptedDialogs that record and answer messages. cleanup resets the window, and the boxes it
 * holds, before the table they are bound to, then the dialogs.
 */
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "engine/refdata/fixture_fields.h"
#include "engine/table/list_kinds.h"
#include "gui/support/scripted_dialogs.h"
#include "gui/widgets/data_bound_check_box.h"
#include "gui/widgets/data_bound_decimal_edit.h"
#include "gui/widgets/data_bound_integer_edit.h"
#include "gui/widgets/data_bound_line_edit.h"

using namespace quillux;
using gui::DataBoundCheckBox;
using gui::DataBoundDecimalEdit;
using gui::DataBoundIntegerEdit;
using gui::DataBoundLineEdit;

// The boxes bound to a field of the current record of a table: what they show of the record,
// what they store, and that they follow every change of the table.
class DataBoundBoxesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void decimalBoxShowsTheRecord_data();
    void decimalBoxShowsTheRecord();
    void decimalBoxStoresWhatIsTyped_data();
    void decimalBoxStoresWhatIsTyped();
    void refusedValueKeepsTheRecord();
    void integerBoxStoresWhatIsTyped_data();
    void integerBoxStoresWhatIsTyped();
    void textBoxIsLimitedToTheFieldSize();
    void checkBoxStoresAtOnce();
    void boxesFollowMovesAndEditsElsewhere();
    void rebindingAndUnbinding();

private:
    // Puts the box in the window's layout, so the window owns it and destroys it in cleanup.
    template <typename Box>
    Box* Add(Box* box) {
        layout_->addWidget(box);
        return box;
    }
    // Ctrl+A then Backspace empties the box first, so the typed text replaces the record's value
    // rather than adding to it; the final Return is what the integer and text tests rely on to
    // store it.
    void Type(QLineEdit* box, const QString& text) {
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    // Stand in for message boxes, so refusedValueKeepsTheRecord can queue an answer and read the
    // message shown.
    std::unique_ptr<testing::ScriptedDialogs> dialogs_;
    std::unique_ptr<engine::Table> table_;
    std::unique_ptr<QWidget> window_;
    QVBoxLayout* layout_ = nullptr;
};

void DataBoundBoxesTest::init() {
    dialogs_ = std::make_unique<testing::ScriptedDialogs>();
    table_ = engine::MakeTable(engine::TableKind::Fixture, "TableFixtureUser");
    // The calculated fields give the derived mFMax that decimalBoxStoresWhatIsTyped checks against
    // BeamMax.
    table_->SetCalcFields(engine::MakeFixtureCalcFields(*table_));
    for (const char* name : {"Alpha", "Beta"}) {
        table_->Append();
        table_->SetValue("FixtureName", std::string(name));
        table_->SetValue("BeamMax", 12.5);
        table_->SetValue("Number  of DMX channel", std::int32_t(16));
        table_->Post();
    }
    // Sorted by name, Alpha is record 1 and Beta record 2; renaming Alpha to Zulu later moves it
    // to record 2.
    table_->SetSort("FixtureName");
    table_->First();
    window_ = std::make_unique<QWidget>();
    layout_ = new QVBoxLayout(window_.get());
}

void DataBoundBoxesTest::cleanup() {
    window_.reset();
    table_.reset();
    dialogs_.reset();
}

void DataBoundBoxesTest::decimalBoxShowsTheRecord_data() {
    QTest::addColumn<int>("places");
    QTest::addColumn<QVariant>("value");  // invalid: empty
    QTest::addColumn<QString>("shown");
    QTest::newRow("two places, zeros trimmed") << 2 << QVariant(12.5) << "12.5";
    QTest::newRow("two places, rounded") << 2 << QVariant(1.005001) << "1.01";
    QTest::newRow("whole value") << 2 << QVariant(30.0) << "30";
    // The box rounds to its places and drops trailing zeros: 6499.96 to one place is 6500.0 and
    // shows "6500", while 3200.25 shows "3200.3".
    QTest::newRow("one place") << 1 << QVariant(6499.96) << "6500";
    QTest::newRow("one place, kept") << 1 << QVariant(3200.25) << "3200.3";
    QTest::newRow("empty field") << 2 << QVariant() << "";
}

void DataBoundBoxesTest::decimalBoxShowsTheRecord() {
    QFETCH(int, places);
    QFETCH(QVariant, value);
    QFETCH(QString, shown);
    // An invalid QVariant becomes an empty engine::Value, so the box must show an empty text.
    table_->SetValue("BeamMax",
                     value.isValid() ? engine::Value(value.toDouble()) : engine::Value{});
    table_->Post();
    auto* box = Add(new DataBoundDecimalEdit);
    box->setDecimalPlaces(places);
    box->Bind(table_.get(), "BeamMax");
    QCOMPARE(box->text(), shown);
}

void DataBoundBoxesTest::decimalBoxStoresWhatIsTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");  // invalid: empty
    QTest::addColumn<QString>("shown");
    QTest::newRow("a decimal") << "30.25" << QVariant(30.25) << "30.25";
    // The box rounds to its two places before storing, so 7.456 is stored as 7.46, not only shown
    // so.
    QTest::newRow("more places than the box") << "7.456" << QVariant(7.46) << "7.46";
    QTest::newRow("emptied") << "" << QVariant() << "";
    // The box refuses the x key, so only "40" reaches it and 40 is stored.
    QTest::newRow("letters never reach it") << "4x0" << QVariant(40.0) << "40";
}

void DataBoundBoxesTest::decimalBoxStoresWhatIsTyped() {
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);
    auto* box = Add(new DataBoundDecimalEdit);
    box->Bind(table_.get(), "BeamMax");
    auto* other = Add(new QLineEdit);
    window_->show();
    Type(box, typed);
    // Moving focus away ends the edit; the table must then be back in Browse with the value
    // posted.
    other->setFocus(Qt::TabFocusReason);
    QCOMPARE(table_->State(), engine::EditState::Browse);
    if (stored.isValid())
        QCOMPARE(table_->AsFloat("BeamMax"), stored.toDouble());
    else
        QVERIFY(table_->IsNullField("BeamMax"));
    QCOMPARE(box->text(), shown);
    // The derived field follows the stored value.
    QCOMPARE(table_->AsFloat("mFMax") > 0, stored.isValid() && stored.toDouble() > 0);
}

void DataBoundBoxesTest::refusedValueKeepsTheRecord() {
    auto* box = Add(new DataBoundDecimalEdit);
    box->Bind(table_.get(), "Power Factor");
    window_->show();
    // 0.8 is accepted first, so the record holds a value the refused input must not replace.
    Type(box, QStringLiteral("0.8"));
    // Queued before typing, this Ok answers the range message the out-of-range 2 raises.
    dialogs_->AnswerMessage(engine::MessageAnswer::Ok);
    Type(box, QStringLiteral("2"));
    QCOMPARE(dialogs_->MessageTexts(),
             QStringList{
                 "2 is not a valid value for field 'Power Factor'. The allowed range is 0 to 1"});
    QCOMPARE(table_->AsFloat("Power Factor"), 0.8);
    QCOMPARE(table_->State(), engine::EditState::Browse);
    // After the refusal the box shows the stored 0.8 again, not the refused 2.
    QCOMPARE(box->text(), QStringLiteral("0.8"));
}

void DataBoundBoxesTest::integerBoxStoresWhatIsTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");  // -1: empty
    QTest::newRow("a channel count") << "24" << 24;
    QTest::newRow("the longest") << "512" << 512;
    // With at most three characters the fourth key is dropped, so "5129" stores 512.
    QTest::newRow("cut to three characters") << "5129" << 512;
    QTest::newRow("emptied") << "" << -1;
}

void DataBoundBoxesTest::integerBoxStoresWhatIsTyped() {
    QFETCH(QString, typed);
    QFETCH(int, stored);
    auto* box = Add(new DataBoundIntegerEdit);
    box->setMaxLength(3);
    box->Bind(table_.get(), "Number  of DMX channel");
    // 16 is the channel count init posts for each record.
    QCOMPARE(box->text(), QStringLiteral("16"));
    window_->show();
    Type(box, typed);
    if (stored < 0)
        QVERIFY(table_->IsNullField("Number  of DMX channel"));
    else
        QCOMPARE(table_->AsInteger("Number  of DMX channel"), stored);
}

void DataBoundBoxesTest::textBoxIsLimitedToTheFieldSize() {
    auto* box = Add(new DataBoundLineEdit);
    box->Bind(table_.get(), "DMXMode");
    // The length limit comes from the field's size of 20, so 25 typed characters are cut to 20
    // before storing.
    QCOMPARE(box->maxLength(), 20);
    window_->show();
    Type(box, QString(25, u'M'));
    QCOMPARE(table_->AsString("DMXMode"), std::string(20, 'M'));
    // Renamed, the record moves to its sorted place and stays current.
    auto* name = Add(new DataBoundLineEdit);
    name->Bind(table_.get(), "FixtureName");
    Type(name, QStringLiteral("Zulu"));
    QCOMPARE(table_->RecNo(), 2);
    QCOMPARE(name->text(), QStringLiteral("Zulu"));
}

void DataBoundBoxesTest::checkBoxStoresAtOnce() {
    auto* box = Add(new DataBoundCheckBox(QStringLiteral("Use Dip Swtich")));
    box->Bind(table_.get(), "UseDipSwitch");
    window_->show();
    QVERIFY(!box->isChecked());
    // A click stores at once, with no Return or focus change; Next then shows Beta unchecked and
    // Prior shows Alpha checked again, so the value belongs to the record.
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(table_->AsBoolean("UseDipSwitch"));
    table_->Next();
    QVERIFY(!box->isChecked());
    table_->Prior();
    QVERIFY(box->isChecked());
}

void DataBoundBoxesTest::boxesFollowMovesAndEditsElsewhere() {
    auto* beam = Add(new DataBoundDecimalEdit);
    beam->Bind(table_.get(), "BeamMax");
    auto* name = Add(new DataBoundLineEdit);
    name->Bind(table_.get(), "FixtureName");
    QCOMPARE(name->text(), QStringLiteral("Alpha"));
    table_->Next();
    QCOMPARE(name->text(), QStringLiteral("Beta"));
    table_->SetValue("BeamMax", 45.0);
    table_->Post();
    // An edit made through the table, once posted, reaches the bound box; 45.0 shows as "45".
    QCOMPARE(beam->text(), QStringLiteral("45"));
    // A box being typed into keeps the user's text.
    window_->show();
    window_->activateWindow();
    // The window must be active for the focus, and so the keys, to reach the box.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    beam->setFocus(Qt::TabFocusReason);
    QTest::keyClick(beam, Qt::Key_End);
    QTest::keyClicks(beam, QStringLiteral("6"));
    table_->Refresh();
    // During the refresh the box keeps the user's "456" (45 with 6 typed at its end) instead of
    // the stored 45.
    QCOMPARE(beam->text(), QStringLiteral("456"));
    table_->Clear();
    table_->Refresh();
    name->setFocus(Qt::TabFocusReason);
    // With every record cleared, the name box shows an empty text.
    QCOMPARE(name->text(), QString());
}

void DataBoundBoxesTest::rebindingAndUnbinding() {
    auto other = engine::MakeTable(engine::TableKind::Fixture, "TableFixture");
    other->Append();
    other->SetValue("FixtureName", std::string("Other"));
    other->Post();
    auto* name = Add(new DataBoundLineEdit);
    name->Bind(table_.get(), "FixtureName");
    // A second Bind replaces the first, so moving the first table no longer changes the box.
    name->Bind(other.get(), "FixtureName");
    QCOMPARE(name->text(), QStringLiteral("Other"));
    table_->Next();
    QCOMPARE(name->text(), QStringLiteral("Other"));
    // Binding to nullptr unbinds the box and empties its text.
    name->Bind(nullptr, "FixtureName");
    QCOMPARE(name->text(), QString());
    other.reset();  // an unbound box outlives the table
    QCOMPARE(name->text(), QString());
}

QTEST_MAIN(DataBoundBoxesTest)
#include "data_bound_boxes_test.moc"
