/*
 * Clamps typed digits instead of rejecting them. validate accepts any digit string, valueFromText
 * and fixup run it through clamped, and textFromValue adds zero padding. So value() follows the
 * nearer bound while the typed text stays until fixup or readValue rewrites it.
 */
#include "gui/widgets/integer_spin_box.h"

#include <QLineEdit>
#include <QProxyStyle>
#include <algorithm>

#include "engine/number/number_text.h"

namespace quillux::gui {
namespace {

// Without this cap, padding to QLineEdit's default maximum length of 32767 would fill the box with
// zeros.
constexpr int kLongestPaddedBox = 64;

// Fixes the repeat rate of the arrows whatever the desktop style says.
class RepeatRateStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_SpinBox_ClickAutoRepeatRate || hint == SH_SpinBox_KeyPressAutoRepeatRate) {
            return IntegerSpinBox::kRepeatIntervalMs;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

bool AllDigits(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

IntegerSpinBox::IntegerSpinBox(QWidget* parent) : QSpinBox(parent) {
    auto* repeatStyle = new RepeatRateStyle;
    // setStyle does not take ownership of the style, so parenting it to the box frees it with the
    // box.
    repeatStyle->setParent(this);
    setStyle(repeatStyle);
    setRange(1, 65536);
    setWrapping(false);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

int IntegerSpinBox::maxLength() const {
    return lineEdit()->maxLength();
}

void IntegerSpinBox::setMaxLength(int length) {
    lineEdit()->setMaxLength(length);
    // Shows the value again so the padding follows the new length.
    lineEdit()->setText(textFromValue(value()));
}

void IntegerSpinBox::setZeroPadding(bool pad) {
    zeroPadding_ = pad;
    lineEdit()->setText(textFromValue(value()));
}

int IntegerSpinBox::readValue() {
    const int result = clamped(text());
    if (result != value()) {
        setValue(result);
    } else if (text() != textFromValue(result)) {
        lineEdit()->setText(textFromValue(result));
    }
    return result;
}

int IntegerSpinBox::clamped(const QString& text) const {
    if (text.isEmpty()) return minimum();
    return std::clamp(engine::ParseIntegerText(text.toStdString()), minimum(), maximum());
}

// Every text of digits is acceptable: its value is the nearer bound when it lies outside,
// so value() and valueChanged give the clamped value while the typed text is still shown.
QValidator::State IntegerSpinBox::validate(QString& input, int&) const {
    // The empty string counts as all digits, so an empty box is Acceptable and reads as the
    // minimum; a minus sign is Invalid.
    return AllDigits(input) ? QValidator::Acceptable : QValidator::Invalid;
}

void IntegerSpinBox::fixup(QString& input) const {
    input = textFromValue(clamped(input));
}

int IntegerSpinBox::valueFromText(const QString& text) const {
    return clamped(text);
}

QString IntegerSpinBox::textFromValue(int value) const {
    QString text = QString::number(value);
    const int length = lineEdit()->maxLength();
    if (zeroPadding_ && length <= kLongestPaddedBox) {
        while (text.size() < length) text.insert(0, u'0');
    }
    return text;
}

}  // namespace quillux::gui
