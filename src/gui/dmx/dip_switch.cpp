#include "gui/dmx/dip_switch.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace quillux::gui {

TDipSwitch::TDipSwitch(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Display only: no focus, and mouse presses are left unhandled (its hint still shows).
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(DefDipWidth[KindIndex(FKind)], kHeight);
    digitFont_ = font();
    ChooseFont();
}

void TDipSwitch::SetKind(TDipSwitchKind kind) {
    FKind = kind;
    setFixedSize(DefDipWidth[KindIndex(kind)], height());
    ChooseFont();
    update();
    SetValue(FValue);
}

void TDipSwitch::SetValue(int value) {
    if (loading_) {
        FValue = value;
        return;
    }
    const int clamped = std::clamp(value, 0, MaxValues[KindIndex(FKind)]);
    if (clamped != FValue) {
        // Only the levers change: they are drawn again at once, the frame and digits stay.
        ++leverRedraws_;
        leversOnly_ = true;
        FValue = clamped;
        repaint();
        leversOnly_ = false;
    }
    FValue = clamped;
    Change();
}

void TDipSwitch::SetBaseColor(const QColor& colour) {
    FBaseColor = colour;
    update();
}

void TDipSwitch::SetDipColor(const QColor& colour) {
    FDipColor = colour;
    update();
}

void TDipSwitch::SetTextColor(const QColor& colour) {
    FTextColor = colour;
    update();
}

void TDipSwitch::Change() {
    if (OnChange) OnChange(this);
}

void TDipSwitch::ChooseFont() {
    // From 10 points down, at least one step: the digits must fit the width and a third of
    // the height. Never below 6 points.
    QFont chosen = font();
    chosen.setFamily(QStringLiteral("Small Fonts"));
    int size = 10;
    const QString& digits = DipStr[KindIndex(FKind)];
    for (;;) {
        --size;
        chosen.setPointSize(size);
        const QFontMetrics metrics(chosen);
        const int tw = metrics.horizontalAdvance(digits);
        const int th = metrics.height();
        if (size < 7 || (tw < width() && th < height() / 3)) break;
    }
    digitFont_ = chosen;
}

void TDipSwitch::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    if (leversOnly_) {
        canvas.setFont(digitFont_);
        DisplayValue(canvas, FValue);
        return;
    }
    Paint(canvas);
}

void TDipSwitch::Paint(QPainter& canvas) {
    const QRect client = rect();
    canvas.fillRect(client, FBaseColor);
    canvas.setPen(Qt::black);
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(client.adjusted(0, 0, -1, -1));

    canvas.setFont(digitFont_);
    const QFontMetrics metrics(digitFont_);
    const int th = metrics.height();
    canvas.setPen(FTextColor);
    canvas.drawText(QPoint(8, height() - th + metrics.ascent()), DipStr[KindIndex(FKind)]);

    // The ON arrow points down: ON is the lower lever position.
    canvas.drawLine(4, 4, 4, height() - 6);
    canvas.drawLine(4, height() - 6, 2, height() - 8);
    canvas.drawLine(4, height() - 6, 6, height() - 8);
    DisplayValue(canvas, FValue);
}

void TDipSwitch::DisplayValue(QPainter& canvas, int value) {
    const QString& digits = DipStr[KindIndex(FKind)];
    const QFontMetrics metrics(canvas.font());
    canvas.setPen(Qt::NoPen);
    for (int i = 1; i <= Dips[KindIndex(FKind)]; ++i) {
        const int mask = 1 << (i - 1);
        // The switch stands over the right part of its digit.
        const int x = metrics.horizontalAdvance(digits.left(i)) + 8;
        canvas.fillRect(QRect(QPoint(x - 3, 4), QPoint(x, 13)), Qt::black);
        const QRect lever = (value & mask) != 0 ? QRect(QPoint(x - 3, 10), QPoint(x, 13))
                                                : QRect(QPoint(x - 3, 4), QPoint(x, 7));
        canvas.fillRect(lever, FDipColor);
    }
}

}  // namespace quillux::gui
