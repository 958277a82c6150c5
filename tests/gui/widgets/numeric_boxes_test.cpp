/*
 * Drives the numeric entry widgets with real key and input-method events in a shown, active
 * window, then checks their text and what they read. Each slot builds its widget through showBox,
 * which parents it into a per-test window beside a plain line edit. That lets leaveBox move the
 * focus away and trigger the box's focus-out handling. init resets the default locale to US
 * English before every slot, because one slot switches to German and the widgets follow locale
 * changes. Data-driven slots carry filter kinds and key lists in QFETCH rows, so both types are
 * registered as metatypes.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "gui/widgets/decimal_edit.h"
#include "gui/widgets/decimal_separator.h"
#include "gui/widgets/integer_edit.h"
#include "gui/widgets/integer_spin_box.h"
#include "gui/widgets/key_filter.h"
#include "gui/widgets/pocket_calculator_popup.h"
#include "gui/support/scripted_dialogs.h"

using quillux::gui::DecimalEdit;
using quillux::gui::DecimalSeparator;
using quillux::gui::IntegerEdit;
using quillux::gui::IntegerSpinBox;
using quillux::gui::KeyFilter;
using quillux::gui::KeyFilterKind;

// Registers the filter kind with the meta-type system so QTest::addColumn and QFETCH can carry it
// in data rows.
Q_DECLARE_METATYPE(KeyFilterKind)

namespace {

// One key of a typed sequence: the key and its modifiers. Printable characters come from
// QTest::keyClicks; these are for the keys that need a key code.
struct Key {
    Qt::Key key;
    // Defaults to no modifier, so a row can write {Qt::Key_Backspace} with the key alone.
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// Sets the process default locale, then sends a LocaleChange event to the application object by
// hand so that anything listening for it re-reads the separator and reformats.
void SetRegionalSettings(QLocale::Language language, QLocale::Territory territory) {
    QLocale::setDefault(QLocale(language, territory));
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
}

}  // namespace

// Registers the key list for data rows as well; it comes after the anonymous namespace that
// declares Key.
Q_DECLARE_METATYPE(QList<Key>)

class NumericBoxesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keyFilterLetsThroughItsSetOnly_data();
    void keyFilterLetsThroughItsSetOnly();
    void blockingFilterLeavesAListToItsDropDown();
    void filterAlsoSeesComposedText();

    void decimalTypingRules_data();
    void decimalTypingRules();
    void signTypedOverASelectionReplacesIt_data();
    void signTypedOverASelectionReplacesIt();
    void emptyBoxReadsZeroAndShowsItsEmptyText();
    void focusOutRoundsToTheDecimalPlaces_data();
    void focusOutRoundsToTheDecimalPlaces();
    void fullAccuracyKeepsTheExactValueWhileTheTextIsItsRoundedForm();
    void fullAccuracyForgetsTheExactValueOnceTheUserEdits();
    void commaRegionKeypadTypesCommaAndBoxesFollowTheChange();
    void resultBoxHasItsOwnColour();
    void zeroPaddingFillsTheMaximumLength();
    void calculatorWritesItsResultIntoTheBox();

    void positiveIntegerBoxKeepsAValueOutsideItsBounds();
    void spinBoxBringsATypedValueToTheNearerBound_data();
    void spinBoxBringsATypedValueToTheNearerBound();
    void spinBoxReadsTheNearerBoundWhileTheTypedTextStays_data();
    void spinBoxReadsTheNearerBoundWhileTheTypedTextStays();
    void spinBoxArrowsStopAtTheBounds();
    void spinBoxZeroPadding();

private:
    // A shown, active window with the box under test and a second box to move the focus to.
    template <typename Box>
    Box* showBox(Box* box);
    // Presses Tab on whichever widget has the focus, so the box under test loses it and runs its
    // focus-out handling.
    void leaveBox();

    // Owns every widget of a test through Qt parenting; resetting it deletes the box and other_
    // together.
    std::unique_ptr<QWidget> window_;
    // Non-owning pointer to the second line edit, which gives the window another focusable widget
    // when a box is left.
    QLineEdit* other_ = nullptr;
    // Scripted dialogs made fresh for each test and dropped after the window.
    std::unique_ptr<quillux::testing::ScriptedDialogs> dialogs_;
};

// Runs before each slot: new scripted dialogs, US English settings so the period is the separator
// the rows expect, and an empty window whose vertical layout holds only other_.
void NumericBoxesTest::init() {
    dialogs_ = std::make_unique<quillux::testing::ScriptedDialogs>();
    SetRegionalSettings(QLocale::English, QLocale::UnitedStates);
    window_ = std::make_unique<QWidget>();
    new QVBoxLayout(window_.get());
    other_ = new QLineEdit(window_.get());
    other_->setObjectName(QStringLiteral("Other"));
    window_->layout()->addWidget(other_);
}

// Deletes the window first, which takes the boxes with it, then the dialogs, the reverse of the
// order init made them in.
void NumericBoxesTest::cleanup() {
    window_.reset();
    dialogs_.reset();
}

template <typename Box>
Box* NumericBoxesTest::showBox(Box* box) {
    // Reparenting hands ownership to the window, so cleanup frees the box and callers never delete
    // it.
    box->setParent(window_.get());
    // The cast holds because init gave the window a QVBoxLayout; index 0 puts the box above
    // other_.
    static_cast<QVBoxLayout*>(window_->layout())->insertWidget(0, box);
    window_->show();
    // Activates the window and waits for it before setting the focus; a timeout only logs a
    // warning and the slot goes on.
    QApplication::setActiveWindow(window_.get());
    if (!QTest::qWaitForWindowActive(window_.get())) qWarning("window not active");
    box->setFocus(Qt::OtherFocusReason);
    return box;
}

void NumericBoxesTest::leaveBox() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

// Each row starts from a text, types the printable characters with keyClicks, then the listed key
// codes, and gives the text that must remain. StandardNumeric is expected to pass digits, both
// separators and editing keys; ControlOnly passes editing keys but no characters; Blocking drops
// even Backspace.
void NumericBoxesTest::keyFilterLetsThroughItsSetOnly_data() {
    QTest::addColumn<KeyFilterKind>("kind");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<Key>>("keys");
    QTest::addColumn<QString>("expected");

    const auto standard = KeyFilterKind::StandardNumeric;
    const auto controlOnly = KeyFilterKind::ControlOnly;
    QTest::newRow("standard: digits and both separators") << standard << "" << "1.5,0" << QList<Key>{} << "1.5,0";
    QTest::newRow("standard: a letter changes nothing") << standard << "12" << "a" << QList<Key>{} << "12";
    QTest::newRow("standard: a minus changes nothing") << standard << "12" << "-" << QList<Key>{} << "12";
    QTest::newRow("standard: space, plus, star dropped") << standard << "" << " +*7" << QList<Key>{} << "7";
    QTest::newRow("standard: backspace") << standard << "12" << "" << QList<Key>{{Qt::Key_Backspace}} << "1";
    QTest::newRow("standard: ctrl+a selects all") << standard << "12" << "" << QList<Key>{{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_9}} << "9";
    // Trace: Ctrl+A selects 12, Ctrl+X cuts it and leaves the box empty, and the two Ctrl+V
    // presses give 1212.
    QTest::newRow("standard: ctrl+x then ctrl+v") << standard << "12" << "" << QList<Key>{{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_X, Qt::ControlModifier}, {Qt::Key_V, Qt::ControlModifier}, {Qt::Key_V, Qt::ControlModifier}} << "1212";
    // The typed 3 is accepted, giving 123, and Ctrl+Z takes it back to 12.
    QTest::newRow("standard: ctrl+z undoes") << standard << "12" << "3" << QList<Key>{{Qt::Key_Z, Qt::ControlModifier}} << "12";
    // Ctrl+K is not among the control keys this filter lets through, so with all selected the text
    // still reads 12.
    QTest::newRow("standard: other control keys dropped") << standard << "12" << "" << QList<Key>{{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_K, Qt::ControlModifier}} << "12";
    // Trace: in 123, Left puts the cursor before 3, Backspace removes 2 to give 13, then Home and
    // Delete remove 1, leaving 3.
    QTest::newRow("standard: arrows, home and delete work") << standard << "123" << "" << QList<Key>{{Qt::Key_Left}, {Qt::Key_Backspace}, {Qt::Key_Home}, {Qt::Key_Delete}} << "3";
    QTest::newRow("control only: digits dropped") << controlOnly << "12" << "5.," << QList<Key>{} << "12";
    QTest::newRow("control only: backspace") << controlOnly << "12" << "" << QList<Key>{{Qt::Key_Backspace}} << "1";
    QTest::newRow("control only: cut") << controlOnly << "12" << "" << QList<Key>{{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_X, Qt::ControlModifier}} << "";
    QTest::newRow("control only: delete works") << controlOnly << "12" << "" << QList<Key>{{Qt::Key_Home}, {Qt::Key_Delete}} << "2";
    // Both the typed 3 and Backspace must be dropped for the text to stay 12.
    QTest::newRow("blocking: backspace dropped") << KeyFilterKind::Blocking << "12" << "3" << QList<Key>{{Qt::Key_Backspace}} << "12";
}

void NumericBoxesTest::keyFilterLetsThroughItsSetOnly() {
    QFETCH(KeyFilterKind, kind);
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QList<Key>, keys);
    QFETCH(QString, expected);

    // A plain QLineEdit, so the result shows only what the filter lets through.
    auto* edit = showBox(new QLineEdit);
    edit->setText(start);
    // The filter goes on after setText, so the start text is not subject to it.
    KeyFilter::Install(edit, kind);
    QTest::keyClicks(edit, typed);
    for (const Key& key : keys) QTest::keyClick(edit, key.key, key.modifiers);
    QCOMPARE(edit->text(), expected);
}

void NumericBoxesTest::blockingFilterLeavesAListToItsDropDown() {
    auto* combo = showBox(new QComboBox);
    combo->addItems({QStringLiteral("120"), QStringLiteral("208"), QStringLiteral("230")});
    KeyFilter::Install(combo, KeyFilterKind::Blocking);
    QTest::keyClicks(combo, QStringLiteral("2"));  // a search by typing would pick "208"
    // Index 0 still current shows the typed 2 never reached the combo, while Down below must still
    // move to 208.
    QCOMPARE(combo->currentIndex(), 0);
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentIndex(), 1);
}

// Input methods deliver text as a commit string, not as key presses. The filter must therefore
// drop é from such an event as well, while the 5 gets through.
void NumericBoxesTest::filterAlsoSeesComposedText() {
    auto* edit = showBox(new QLineEdit);
    KeyFilter::Install(edit, KeyFilterKind::StandardNumeric);
    QInputMethodEvent letter(QString(), {});
    letter.setCommitString(QStringLiteral("\u00E9"));
    QCoreApplication::sendEvent(edit, &letter);
    QInputMethodEvent digit(QString(), {});
    digit.setCommitString(QStringLiteral("5"));
    QCoreApplication::sendEvent(edit, &digit);
    QCOMPARE(edit->text(), QStringLiteral("5"));
}

// Rows type into a DecimalEdit under US settings, where the period is the separator; value is what
// value() must return for the final text.
void NumericBoxesTest::decimalTypingRules_data() {
    QTest::addColumn<DecimalEdit::Kind>("kind");
    QTest::addColumn<bool>("standardFilter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<double>("value");

    using Kind = DecimalEdit::Kind;
    QTest::newRow("letters and minus into a filtered box") << Kind::NonNegative << true << "1a-2" << "12" << 12.0;
    // Only the first separator counts: 1.2.3 keeps 1.2 plus the later 3, giving 1.23.
    QTest::newRow("second separator dropped") << Kind::NonNegative << false << "1.2.3" << "1.23" << 1.23;
    // With the period as separator a comma is dropped, so 1,5 becomes 15.
    QTest::newRow("comma is not the separator here") << Kind::NonNegative << false << "1,5" << "15" << 15.0;
    QTest::newRow("plus dropped in non-negative box") << Kind::NonNegative << false << "+5+" << "5" << 5.0;
    QTest::newRow("minus dropped in non-negative box") << Kind::NonNegative << false << "-5" << "5" << 5.0;
    // A minus typed at any position makes the number negative: 12 becomes -12, and the 3 typed
    // after it is appended, giving -123.
    QTest::newRow("signed: minus makes negative") << Kind::Signed << false << "12-3" << "-123" << -123.0;
    // A second minus on a number that is already negative does not flip it back.
    QTest::newRow("signed: second minus keeps negative") << Kind::Signed << false << "5--" << "-5" << -5.0;
    QTest::newRow("signed: plus makes positive") << Kind::Signed << false << "-5+" << "5" << 5.0;
    // A lone minus stays in the text, and value() reads it as 0.
    QTest::newRow("signed: minus into an empty box") << Kind::Signed << false << "-" << "-" << 0.0;
    // More digits than the default places are accepted while typing; rounding waits for focus-out.
    QTest::newRow("typing is not limited to the places") << Kind::Signed << false << "0.123456" << "0.123456" << 0.123456;
    QTest::newRow("calculator box takes a sign") << Kind::Calculator << false << "7-" << "-7" << -7.0;
}

void NumericBoxesTest::decimalTypingRules() {
    QFETCH(DecimalEdit::Kind, kind);
    QFETCH(bool, standardFilter);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(double, value);

    auto* box = showBox(new DecimalEdit(kind));
    // Rows with standardFilter add the key filter on top of the box's own typing rules, so the
    // drops of both apply.
    if (standardFilter) KeyFilter::Install(box, KeyFilterKind::StandardNumeric);
    QTest::keyClicks(box, typed);
    QCOMPARE(box->text(), expected);
    QCOMPARE(box->value(), value);
}

// A sign typed over a selection acts like other text typed over it: the selected part is removed
// first. A selectionLength of -1 selects all with Ctrl+A instead of setSelection.
void NumericBoxesTest::signTypedOverASelectionReplacesIt_data() {
    QTest::addColumn<DecimalEdit::Kind>("kind");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");  // -1: Ctrl+A
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    using Kind = DecimalEdit::Kind;
    QTest::newRow("signed: all selected, minus starts a new number")
        << Kind::Signed << "100" << 0 << -1 << "-40"
        << "-40";
    QTest::newRow("calculator: all selected, minus starts a new number")
        << Kind::Calculator << "100" << 0 << -1 << "-40"
        << "-40";
    QTest::newRow("signed: negative all selected, plus starts a new number")
        << Kind::Signed << "-100" << 0 << -1 << "+40"
        << "40";
    // Trace: selecting 23 in 1234 removes it, leaving 14, and the minus then makes -14.
    QTest::newRow("signed: part selected is removed, the rest made negative")
        << Kind::Signed << "1234" << 1 << 2 << "-"
        << "-14";
    // With the cursor at the end and nothing selected, the digits stay and only the sign changes.
    QTest::newRow("signed: no selection still only sets the sign")
        << Kind::Signed << "100" << 3 << 0 << "-"
        << "-100";
}

void NumericBoxesTest::signTypedOverASelectionReplacesIt() {
    QFETCH(DecimalEdit::Kind, kind);
    QFETCH(QString, before);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    auto* box = showBox(new DecimalEdit(kind));
    // The start text is typed, not set, so it goes through the same typing rules as a user's
    // input.
    QTest::keyClicks(box, before);
    if (selectionLength < 0) {
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    } else {
        box->setSelection(selectionStart, selectionLength);
    }
    QTest::keyClicks(box, typed);
    QCOMPARE(box->text(), expected);
}

// After setValue(5), Ctrl+A and Backspace clear the box, and then the focus leaves it. The text
// must stay empty rather than turn into 0, and value() must read 0. The text given to setEmptyText
// must show as the placeholder.
void NumericBoxesTest::emptyBoxReadsZeroAndShowsItsEmptyText() {
    auto* box = showBox(new DecimalEdit);
    box->setEmptyText(QStringLiteral("N/A"));
    box->setValue(5);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    leaveBox();
    QCOMPARE(box->text(), QString());
    QCOMPARE(box->value(), 0.0);
    QCOMPARE(box->placeholderText(), QStringLiteral("N/A"));
}

// Each row types a text, leaves the box and checks the shown text and value after rounding to
// places, with trailing zeros trimmed when trim is set.
void NumericBoxesTest::focusOutRoundsToTheDecimalPlaces_data() {
    QTest::addColumn<int>("places");
    QTest::addColumn<bool>("trim");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("value");

    QTest::newRow("two places") << 2 << false << "1.23456" << "1.23" << 1.23;
    QTest::newRow("pads to the places") << 2 << false << "4" << "4.00" << 4.0;
    // 0.25 with one place rounds up to 0.3, and the expected value is the rounded 0.3, not 0.25.
    QTest::newRow("rounds half up") << 1 << false << "0.25" << "0.3" << 0.3;
    QTest::newRow("trimmed") << 2 << true << "1.50" << "1.5" << 1.5;
    // 2.001 to two places is 2.00; trimming drops both zeros and the separator, leaving 2.
    QTest::newRow("trimmed to a whole number") << 2 << true << "2.001" << "2" << 2.0;
    // With no places, 2.5 rounds to 3 and no separator is shown.
    QTest::newRow("no places") << 0 << false << "2.5" << "3" << 3.0;
    // A lone separator reads as zero and is padded to the places like any value, giving 0.00.
    QTest::newRow("lone separator reads zero") << 2 << false << "." << "0.00" << 0.0;
}

void NumericBoxesTest::focusOutRoundsToTheDecimalPlaces() {
    QFETCH(int, places);
    QFETCH(bool, trim);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(double, value);

    auto* box = showBox(new DecimalEdit);
    box->setDecimalPlaces(places);
    box->setTrimTrailingZeros(trim);
    QTest::keyClicks(box, typed);
    leaveBox();
    // Confirms the Tab really took the focus away; otherwise the focus-out rounding would not have
    // run.
    QVERIFY(!box->hasFocus());
    QCOMPARE(box->text(), shown);
    QCOMPARE(box->value(), value);  // no full accuracy: the value as displayed
}

// With full accuracy on, the box shows the value rounded to its default two places, while value()
// returns the number it was given.
void NumericBoxesTest::fullAccuracyKeepsTheExactValueWhileTheTextIsItsRoundedForm() {
    auto* box = showBox(new DecimalEdit(DecimalEdit::Kind::Signed));
    box->setFullAccuracy(true);
    box->setValue(1.0 / 3.0);
    QCOMPARE(box->text(), QStringLiteral("0.33"));
    QCOMPARE(box->value(), 1.0 / 3.0);

    // Typed digits are kept exactly too: 2.71828 shows as 2.72 after focus-out yet reads back
    // unrounded.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("2.71828"));
    leaveBox();
    QCOMPARE(box->text(), QStringLiteral("2.72"));
    QCOMPARE(box->value(), 2.71828);

    // Trace: back in the box, End and Backspace turn 2.72 into 2.7, and typing 1 gives 2.71. Since
    // the user edited the text, 2.71 is now the value.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QStringLiteral("1"));
    QCOMPARE(box->text(), QStringLiteral("2.71"));
    QCOMPARE(box->value(), 2.71);
}

void NumericBoxesTest::fullAccuracyForgetsTheExactValueOnceTheUserEdits() {
    auto* box = showBox(new DecimalEdit(DecimalEdit::Kind::Signed));
    box->setFullAccuracy(true);
    box->setValue(1.0 / 3.0);
    // The user takes the last digit away and types it again: the text is the same, but the
    // value is now what was typed.
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QStringLiteral("3"));
    QCOMPARE(box->text(), QStringLiteral("0.33"));
    QCOMPARE(box->value(), 0.33);
    // Leaving the box keeps the typed 0.33; the exact third does not come back.
    leaveBox();
    QCOMPARE(box->value(), 0.33);

    // A key the box drops is no edit: a value set by the program stays exact.
    box->setValue(2.0 / 3.0);
    box->setFocus();
    // The box drops x, so no edit happens and the program's 2/3 survives behind the shown 0.67.
    QTest::keyClicks(box, QStringLiteral("x"));
    QCOMPARE(box->text(), QStringLiteral("0.67"));
    QCOMPARE(box->value(), 2.0 / 3.0);
}

// Switching the settings to German must emit DecimalSeparator::changed exactly once and make an
// existing box redraw its text with a comma while its value stays.
void NumericBoxesTest::commaRegionKeypadTypesCommaAndBoxesFollowTheChange() {
    auto* box = showBox(new DecimalEdit(DecimalEdit::Kind::Signed));
    box->setDecimalPlaces(2);
    box->setValue(1.5);
    QSignalSpy separatorChanges(&DecimalSeparator::Instance(), &DecimalSeparator::changed);

    SetRegionalSettings(QLocale::German, QLocale::Germany);
    QCOMPARE(separatorChanges.count(), 1);
    QCOMPARE(DecimalSeparator::Current(), QStringLiteral(","));
    QCOMPARE(box->text(), QStringLiteral("1,50"));
    QCOMPARE(box->value(), 1.5);

    KeyFilter::Install(box, KeyFilterKind::StandardNumeric);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("2"));
    // A keypad period is expected to type the region's separator, here a comma.
    QTest::keyClick(box, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClicks(box, QStringLiteral("5.,7"));  // main-keyboard "." is not this region's
    // Trace: 2, the keypad comma, 5, the main-keyboard period dropped, the comma dropped as a
    // second separator, then 7. This last keypad comma is a second separator too and is dropped,
    // leaving 2,57.
    QTest::keyClick(box, Qt::Key_Period, Qt::KeypadModifier);
    QCOMPARE(box->text(), QStringLiteral("2,57"));
    QCOMPARE(box->value(), 2.57);
    // Focus-out keeps the comma and the two places already present.
    leaveBox();
    QCOMPARE(box->text(), QStringLiteral("2,57"));
}

// Setting read-only must move the Base colour away from an editable box's, and clearing it must
// bring back the same colour.
void NumericBoxesTest::resultBoxHasItsOwnColour() {
    auto* input = showBox(new DecimalEdit);
    auto* result = showBox(new DecimalEdit);
    result->setReadOnly(true);
    QVERIFY(result->palette().color(QPalette::Base) != input->palette().color(QPalette::Base));
    result->setReadOnly(false);
    QCOMPARE(result->palette().color(QPalette::Base), input->palette().color(QPalette::Base));
}

// Trace: -4.25 with one place rounds to -4.3, and zero padding fills up to the maximum length of 6
// after the sign, giving -004.3. Because full accuracy is off, value() reads the rounded -4.3.
void NumericBoxesTest::zeroPaddingFillsTheMaximumLength() {
    auto* box = showBox(new DecimalEdit(DecimalEdit::Kind::Signed));
    box->setDecimalPlaces(1);
    box->setMaxLength(6);
    box->setZeroPadding(true);
    box->setValue(-4.25);
    QCOMPARE(box->text(), QStringLiteral("-004.3"));
    QCOMPARE(box->value(), -4.3);
    // Typing is cut at the maximum length, so 12345678 keeps 123456, and no padding is added while
    // typing.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("12345678"));
    QCOMPARE(box->text(), QStringLiteral("123456"));
}

// A calculator box is expected to have a maximum length of 20 and an action named
// CalculatorButton. Triggering it opens a PocketCalculatorPopup child loaded with the box's value.
void NumericBoxesTest::calculatorWritesItsResultIntoTheBox() {
    auto* box = showBox(new DecimalEdit(DecimalEdit::Kind::Calculator));
    QCOMPARE(box->maxLength(), 20);
    box->setValue(12.5);
    QSignalSpy edits(box, &QLineEdit::textEdited);

    auto* button = box->findChild<QAction*>(QStringLiteral("CalculatorButton"));
    QVERIFY(button != nullptr);
    button->trigger();
    auto* calculator = box->findChild<quillux::gui::PocketCalculatorPopup*>();
    QVERIFY(calculator != nullptr && calculator->isVisible());
    QCOMPARE(calculator->displayText(), QStringLiteral("12.5"));

    // Trace: 12.5 divided by 3 is 4.1666…, shown at two places as 4.17. Return closes the popup,
    // writes the result as a single user edit (one textEdited signal) and keeps the exact
    // quotient.
    QTest::keyClicks(calculator, QStringLiteral("/3"));
    QTest::keyClick(calculator, Qt::Key_Return);
    QVERIFY(!calculator->isVisible());
    QCOMPARE(box->text(), QStringLiteral("4.17"));
    QCOMPARE(box->value(), 12.5 / 3);  // calculator boxes keep full accuracy
    QCOMPARE(edits.count(), 1);

    // Escape closes without touching the box.
    button->trigger();
    // The 99 typed into the reopened calculator is thrown away by Escape, so the value stays
    // 12.5/3.
    QTest::keyClicks(calculator, QStringLiteral("99"));
    QTest::keyClick(calculator, Qt::Key_Escape);
    QCOMPARE(box->value(), 12.5 / 3);
}

// Trace: in 9a9.-9 the letter, the separator and the minus are dropped, leaving 999, which fits
// the maximum length of 3. The box keeps 999 after focus-out even though it is above the range
// maximum of 512, and that maximum stays unchanged.
void NumericBoxesTest::positiveIntegerBoxKeepsAValueOutsideItsBounds() {
    auto* box = showBox(new IntegerEdit);
    box->setRange(1, 512);
    box->setMaxLength(3);
    QTest::keyClicks(box, QStringLiteral("9a9.-9"));
    leaveBox();
    QCOMPARE(box->text(), QStringLiteral("999"));
    QCOMPARE(box->value(), 999);
    QCOMPARE(box->maximum(), 512);
}

// Texts typed into a spin box with range 1 to 512, and the value expected after focus-out: above
// the range gives 512, below or empty gives 1, and letters are dropped, so 4x2 reads 42.
void NumericBoxesTest::spinBoxBringsATypedValueToTheNearerBound_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");

    QTest::newRow("above the maximum") << "999" << 512;
    QTest::newRow("below the minimum") << "0" << 1;
    QTest::newRow("empty") << "" << 1;
    QTest::newRow("inside") << "300" << 300;
    QTest::newRow("letters dropped") << "4x2" << 42;
}

void NumericBoxesTest::spinBoxBringsATypedValueToTheNearerBound() {
    QFETCH(QString, typed);
    QFETCH(int, value);

    auto* box = showBox(new IntegerSpinBox);
    box->setRange(1, 512);
    box->setValue(100);
    // Ctrl+A and Backspace empty the box, so the typed text is the whole entry.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, typed);
    leaveBox();
    QCOMPARE(box->text(), QString::number(value));
    QCOMPARE(box->value(), value);

    // Read while still typing: the nearer bound, shown at once.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, typed);
    QCOMPARE(box->readValue(), value);
    QCOMPARE(box->text(), QString::number(value));
}

// Same clamped values, but shown is the text that must stay on screen while the user is still
// typing.
void NumericBoxesTest::spinBoxReadsTheNearerBoundWhileTheTypedTextStays_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("value");
    QTest::newRow("above the maximum") << "999"
                                       << "999" << 512;
    QTest::newRow("below the minimum") << "0"
                                       << "0" << 1;
    QTest::newRow("empty") << ""
                           << "" << 1;
    QTest::newRow("inside") << "300"
                            << "300" << 300;
}

void NumericBoxesTest::spinBoxReadsTheNearerBoundWhileTheTypedTextStays() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, value);
    auto* box = showBox(new IntegerSpinBox);
    box->setRange(1, 512);
    box->setValue(100);
    // Spies on valueChanged to check that the clamped value is announced during typing, not only
    // at focus-out.
    QSignalSpy changes(box, &QSpinBox::valueChanged);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, typed);
    QCOMPARE(box->text(), shown);  // still typing: the text is the user's
    QCOMPARE(box->value(), value);
    QVERIFY(!changes.isEmpty());
    // The last value emitted is the clamped one, for example 512 after 999 was typed.
    QCOMPARE(changes.last().first().toInt(), value);
    // Leaving the box replaces the typed text with the digits of the clamped value.
    leaveBox();
    QCOMPARE(box->text(), QString::number(value));
    QCOMPARE(box->value(), value);
}

// Up from 511 reaches 512, and a second Up stays there; Down from 2 likewise stops at the minimum
// of 1. The box's style must also report 150 as the click auto-repeat rate.
void NumericBoxesTest::spinBoxArrowsStopAtTheBounds() {
    auto* box = showBox(new IntegerSpinBox);
    box->setRange(1, 512);
    box->setValue(511);
    QTest::keyClick(box, Qt::Key_Up);
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(box->value(), 512);
    box->setValue(2);
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->value(), 1);
    QCOMPARE(box->style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, nullptr, box), 150);
}

// With maximum length 3 and zero padding, 7 shows as 007; a step with Up keeps the padding, giving
// 008 with value 8.
void NumericBoxesTest::spinBoxZeroPadding() {
    auto* box = showBox(new IntegerSpinBox);
    box->setRange(1, 512);
    box->setMaxLength(3);
    box->setZeroPadding(true);
    box->setValue(7);
    QCOMPARE(box->text(), QStringLiteral("007"));
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(box->text(), QStringLiteral("008"));
    QCOMPARE(box->value(), 8);
}

// Generates main, which creates the application object and runs the private slots.
QTEST_MAIN(NumericBoxesTest)
#include "numeric_boxes_test.moc"
