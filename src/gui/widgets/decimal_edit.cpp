/*
 * A line edit for decimal numbers in three kinds. A validator keeps pasted text to the accepted
 * shape, keyPressEvent handles signs and separators itself, and losing the focus rounds the text
 * to the decimal places. The exact unrounded value is kept beside the text, so value() can return
 * it while the text still shows its rounded form. A change of the regional separator rewrites both
 * the text and the validator.
 */
#include "gui/widgets/decimal_edit.h"

#include <QAction>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStyle>
#include <QValidator>

#include "engine/number/format_float_value.h"
#include "engine/number/number_text.h"
#include "gui/widgets/decimal_separator.h"
#include "gui/widgets/pocket_calculator_popup.h"

namespace quillux::gui {
namespace {

constexpr int kCalculatorMaxLength = 20;
// Significant digits of the rounded text: what a double carries.
constexpr int kDisplayPrecision = 15;
// Zero padding only makes sense for the short boxes that set a maximum length.
constexpr int kLongestPaddedBox = 64;
const QColor kResultColour(255, 255, 225);

// QChar::isDigit would also accept digits of other scripts, which the validator's [0-9] rejects.
bool IsAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace

// Lets through what the box can hold, so a paste cannot bring letters in: an optional "-"
// (signed kinds), digits, one separator, and an exponent for the program's own large values.
class DecimalValidator : public QValidator {
public:
    DecimalValidator(bool allowSign, QObject* parent) : QValidator(parent), allowSign_(allowSign) {}

    void setSeparator(const QString& separator) {
        // With "," as the separator and a sign allowed, the pattern is
        // ^-?[0-9]*(?:,[0-9]*)?(?:[eE][-+]?[0-9]*)?$; every part is optional, so an empty text and
        // a lone "-" both match.
        pattern_.setPattern(QStringLiteral("^%1[0-9]*(?:%2[0-9]*)?(?:[eE][-+]?[0-9]*)?$")
                                .arg(allowSign_ ? QStringLiteral("-?") : QString(),
                                     QRegularExpression::escape(separator)));
    }

    State validate(QString& input, int&) const override {
        // Matching text is Acceptable and anything else Invalid; there is no Intermediate state,
        // so a partly typed exponent such as "1e" passes.
        return pattern_.match(input).hasMatch() ? Acceptable : Invalid;
    }

private:
    bool allowSign_;
    QRegularExpression pattern_;
};

DecimalEdit::DecimalEdit(QWidget* parent) : DecimalEdit(Kind::NonNegative, parent) {}

DecimalEdit::DecimalEdit(Kind kind, QWidget* parent) : QLineEdit(parent), kind_(kind) {
    separator_ = DecimalSeparator::Current();
    applyKind();
    connect(&DecimalSeparator::Instance(), &DecimalSeparator::changed, this,
            &DecimalEdit::separatorChanged);
    // An edit by the user replaces the exact value, even when it ends on the same text.
    connect(this, &QLineEdit::textEdited, this, [this] {
        // The calculator's result is announced through textEdited, and this flag keeps that
        // announcement from dropping the exact value just set.
        if (!announcingResult_) exact_.reset();
    });
    connect(this, &QLineEdit::textChanged, this, [this] { emit valueChanged(value()); });
}

void DecimalEdit::applyKind() {
    validator_ = new DecimalValidator(kind_ != Kind::NonNegative, this);
    validator_->setSeparator(separator_);
    setValidator(validator_);
    if (kind_ == Kind::Calculator) {
        setMaxLength(kCalculatorMaxLength);
        fullAccuracy_ = true;
        QAction* button =
            addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
        button->setObjectName(QStringLiteral("CalculatorButton"));
        button->setToolTip(tr("Calculator"));
        connect(button, &QAction::triggered, this, [this] { showCalculator(); });
    }
}

void DecimalEdit::setDecimalPlaces(int places) {
    decimalPlaces_ = std::max(0, places);
}

void DecimalEdit::setTrimTrailingZeros(bool trim) {
    trimTrailingZeros_ = trim;
}

void DecimalEdit::setFullAccuracy(bool keep) {
    fullAccuracy_ = keep;
}

void DecimalEdit::setZeroPadding(bool pad) {
    zeroPadding_ = pad;
}

QString DecimalEdit::textFor(double value) const {
    QString text = QString::fromStdString(engine::FormatFloatValue(
        value, engine::FloatFormat::Fixed, kDisplayPrecision, decimalPlaces_,
        separator_.toStdString()));
    const bool plain = !text.contains(u'E') && !text.contains(u'N');  // not 1E20, INF, NAN
    // Trimming applies only when there is a separator: "12.50" becomes "12.5" and "3.00" becomes
    // "3", while "100" keeps its zeros.
    if (trimTrailingZeros_ && plain && text.contains(separator_)) {
        while (text.endsWith(u'0')) text.chop(1);
        if (text.endsWith(separator_)) text.chop(separator_.size());
    }
    // A QLineEdit's maximum length defaults to 32767, so a box with no maximum set is never
    // padded.
    if (zeroPadding_ && plain && maxLength() <= kLongestPaddedBox) {
        // Zeros go after a leading minus: with a maximum length of 6, "-4.5" becomes "-04.5" and
        // then "-004.5".
        const int at = text.startsWith(u'-') ? 1 : 0;
        while (text.size() < maxLength()) text.insert(at, u'0');
    }
    return text;
}

double DecimalEdit::value() const {
    const QString current = text();
    if (current.isEmpty()) return 0;
    // The exact value wins only while the text is exactly what textFor makes of it; for example,
    // 3.14159 shown as "3.14" reads as 3.14159 until the text changes.
    if (fullAccuracy_ && exact_ && current == textFor(*exact_)) return *exact_;
    return engine::ParseFloatText(current.toStdString(), separator_.toStdString());
}

void DecimalEdit::setValue(double value) {
    // exact_ is set before setText, so the valueChanged that textChanged emits already reads the
    // new exact value.
    exact_ = value;
    setText(textFor(value));
}

void DecimalEdit::clearValue() {
    exact_.reset();
    clear();
}

void DecimalEdit::keyPressEvent(QKeyEvent* event) {
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const bool keypad = event->modifiers().testFlag(Qt::KeypadModifier);
    if (keypad && (event->key() == Qt::Key_Period || event->key() == Qt::Key_Comma)) {
        insertSeparator();
        event->accept();
        return;
    }
    const QString typed = event->text();
    const bool command = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier |
                                                Qt::MetaModifier)) != Qt::NoModifier;
    if (typed.size() != 1 || !typed.at(0).isPrint() || command) {
        QLineEdit::keyPressEvent(event);  // editing, navigation, shortcuts
        return;
    }
    const QChar c = typed.at(0);
    const bool isSigned = kind_ != Kind::NonNegative;
    if (IsAsciiDigit(c)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (typed == separator_) {
        insertSeparator();
    } else if ((c == u'-' || c == u'+') && isSigned) {
        // Typed over a selection, the sign replaces it as any other key would: Ctrl+A then
        // "-40" gives -40, not the old value made negative with 40 added to it.
        if (hasSelectedText()) del();
        setNegative(c == u'-');
    }
    // Anything else, "+" in a non-negative box included, is dropped without a sound.
    event->accept();
}

void DecimalEdit::insertSeparator() {
    QString rest = text();
    // The separator is checked against the text with the selection removed: in "1.5" with ".5"
    // selected, typing "." gives "1.".
    if (hasSelectedText()) rest.remove(selectionStart(), selectedText().size());
    if (rest.contains(separator_)) return;
    insert(separator_);
}

void DecimalEdit::setNegative(bool negative) {
    const bool isNegative = text().startsWith(u'-');
    if (negative == isNegative) return;
    // The sign is inserted or deleted at position 0, and the cursor moves by one so it stays
    // beside the same digit: cursor 2 in "12" becomes cursor 3 in "-12".
    const int cursor = cursorPosition();
    deselect();
    setCursorPosition(0);
    if (negative) {
        insert(QStringLiteral("-"));
        setCursorPosition(cursor + 1);
    } else {
        del();
        setCursorPosition(std::max(0, cursor - 1));
    }
}

void DecimalEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A context menu or the calculator taking the focus is no end of typing.
    if (event->reason() != Qt::PopupFocusReason) roundDisplayedText();
}

void DecimalEdit::roundDisplayedText() {
    if (isReadOnly() || text().isEmpty()) return;
    // If the text still shows the exact value's rounded form, the exact value is kept; otherwise
    // the typed text becomes the new exact value, so typing "3.14159" with 2 places shows "3.14".
    if (!(exact_ && text() == textFor(*exact_))) {
        exact_ = engine::ParseFloatText(text().toStdString(), separator_.toStdString());
    }
    const QString rounded = textFor(*exact_);
    if (rounded != text()) setText(rounded);
}

void DecimalEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::ReadOnlyChange) applyReadOnlyColour();
}

void DecimalEdit::applyReadOnlyColour() {
    QPalette colours = palette();
    colours.setColor(QPalette::Base, isReadOnly() ? kResultColour
                                                  : QPalette().color(QPalette::Base));
    setPalette(colours);
}

void DecimalEdit::separatorChanged(const QString& separator) {
    if (separator == separator_) return;
    QString current = text();
    // The text keeps its value across the change: "1,5" becomes "1.5" when the separator turns
    // from "," to ".".
    current.replace(separator_, separator);
    separator_ = separator;
    validator_->setSeparator(separator);
    if (current != text()) setText(current);
}

PocketCalculatorPopup* DecimalEdit::showCalculator() {
    if (kind_ != Kind::Calculator || isReadOnly()) return nullptr;
    // The popup is made once and reused; the QPointer turns null if the popup is destroyed, and a
    // new one is made then.
    if (calculator_.isNull()) {
        calculator_ = new PocketCalculatorPopup(this);
        connect(calculator_, &PocketCalculatorPopup::accepted, this,
                &DecimalEdit::calculatorAccepted);
    }
    calculator_->start(value());
    calculator_->move(mapToGlobal(rect().bottomLeft()));
    calculator_->show();
    return calculator_;
}

void DecimalEdit::calculatorAccepted(double result) {
    setValue(result);
    announcingResult_ = true;
    // Emitting textEdited lets the result count as a user edit for listeners such as the
    // data-bound boxes' dirty flag, while announcingResult_ keeps exact_.
    emit textEdited(text());
    announcingResult_ = false;
    // Focus returns to the box, so leaving it later ends the edit as usual.
    setFocus(Qt::OtherFocusReason);
}

}  // namespace quillux::gui
