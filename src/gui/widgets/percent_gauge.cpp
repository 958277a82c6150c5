/*
 * Draws the style's progress bar without its figure, then draws the figure twice. The first pass
 * is clipped to the filled part and uses ReadableOn's colour; the second covers the rest in the
 * window text colour. With the text hidden, or without a valid bar colour from SetBarColour, the
 * stock painting is used.
 */
#include "gui/widgets/percent_gauge.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionProgressBar>
#include <cmath>

namespace quillux::gui {

namespace {

// Relative luminance of a colour (WCAG 2), 0 for black to 1 for white.
double Luminance(const QColor& colour) {
    auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

}  // namespace

PercentGauge::PercentGauge(QWidget* parent) : QProgressBar(parent) {}

void PercentGauge::SetBarColour(const QColor& colour) {
    barColour_ = colour;
    setStyleSheet(QStringLiteral("QProgressBar { text-align: center; } "
                                 "QProgressBar::chunk { background-color: %1; }")
                      .arg(colour.name()));
    update();
}

QColor PercentGauge::ReadableOn(const QColor& background) {
    // Contrast ratio (L1 + 0.05) / (L2 + 0.05) against black and against white.
    const double light = Luminance(background) + 0.05;
    // Compares the contrast with black, light/0.05, against the contrast with white, 1.05/light.
    // White (L=1) gives 21 ≥ 1, so black; black (L=0) gives 1 < 21, so white.
    return light / 0.05 >= 1.05 / light ? QColor(Qt::black) : QColor(Qt::white);
}

void PercentGauge::paintEvent(QPaintEvent* event) {
    if (!isTextVisible() || !barColour_.isValid()) {
        QProgressBar::paintEvent(event);
        return;
    }
    // The bar and its track as the style draws them, without the figure; then the figure in
    // two colours.
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    QPainter painter(this);
    QStyleOptionProgressBar bare = option;
    bare.textVisible = false;
    style()->drawControl(QStyle::CE_ProgressBar, &bare, &painter, this);

    const QRect track = style()->subElementRect(QStyle::SE_ProgressBarContents, &option, this);
    const int span = maximum() - minimum();
    // An empty range gives 0, avoiding a division by zero. A range of 0..200 at 50 gives 0.25, so
    // a 200-pixel track fills 50 pixels.
    const double filled = span > 0 ? double(value() - minimum()) / span : 0.0;
    QRect bar = track;
    bar.setWidth(int(std::lround(track.width() * filled)));

    painter.setFont(font());
    const QString figure = text();
    painter.save();
    painter.setClipRect(bar);
    painter.setPen(ReadableOn(barColour_));
    painter.drawText(track, Qt::AlignCenter, figure);
    painter.restore();
    // The second pass covers the track minus the filled part, so the two halves never overdraw
    // each other.
    painter.setClipRegion(QRegion(track).subtracted(QRegion(bar)));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(track, Qt::AlignCenter, figure);
}

}  // namespace quillux::gui
