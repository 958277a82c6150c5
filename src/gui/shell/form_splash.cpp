/*
 * Draws a fixed-size, frameless start-up window centred on the primary screen's available area,
 * with all of its content painted in paintEvent. The paint draws a vertical colour gradient, a
 * raised title, the optional logo and three lines of text at fixed positions. The logo is loaded
 * once in the constructor and is skipped whenever loading gives a null pixmap. painted_ is set at
 * the end of each paint, so callers can tell the window has been drawn.
 */
#include "gui/shell/form_splash.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "gui/widgets/resource_file.h"

namespace quillux::gui {

namespace {

const QColor kNavy(0, 0, 128);

// Pixel size, unlike point size, does not scale with the screen's dots per inch, so the text keeps
// fitting the fixed boxes below.
QFont BoldArial(int pixelHeight) {
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(pixelHeight);
    return font;
}

}  // namespace

TFormSplash::TFormSplash(const QString& logoPath, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      logo_(QPixmap::fromImage(LoadResourcePicture(logoPath))) {
    setObjectName(QStringLiteral("FormSplash"));
    setFixedSize(kWidth, kHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The offset is (213, 193), since integer division of 387 by 2 gives 193. Without a
        // primary screen the window keeps its default position.
        move(screen->availableGeometry().center() - QPoint(kWidth / 2, kHeight / 2));
    }
}

void TFormSplash::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // 150 horizontal bands from blue at the top to grey-blue at the bottom.
    constexpr int kSteps = 150;
    const QColor from(94, 94, 255);
    const QColor to(206, 211, 227);
    for (int step = 0; step < kSteps; ++step) {
        // Integer division makes the bands differ by a pixel while still covering 0 to kHeight
        // exactly: step 0 covers rows 0 to 2, and step 149 covers rows 384 to 387.
        const int top = step * kHeight / kSteps;
        const int bottom = (step + 1) * kHeight / kSteps;
        // Multiplying before dividing keeps precision, and dividing by kSteps - 1 makes the last
        // band reach `to` exactly: red at step 149 is 94 + 112 * 149 / 149 = 206.
        const QColor band(from.red() + (to.red() - from.red()) * step / (kSteps - 1),
                          from.green() + (to.green() - from.green()) * step / (kSteps - 1),
                          from.blue() + (to.blue() - from.blue()) * step / (kSteps - 1));
        painter.fillRect(0, top, kWidth, bottom - top, band);
    }

    // Ridged title: a light edge above left, a dark edge below right, navy face.
    painter.setFont(BoldArial(49));
    const QRect titleBox(0, 0, kWidth, 56);
    painter.setPen(QColor(230, 232, 255));
    // The order matters: the offset highlight and shadow are drawn first, and the navy face covers
    // them except at its edges.
    painter.drawText(titleBox.translated(-1, -1), Qt::AlignCenter, QStringLiteral("Quillux Lite"));
    painter.setPen(QColor(20, 20, 60));
    painter.drawText(titleBox.translated(2, 2), Qt::AlignCenter, QStringLiteral("Quillux Lite"));
    painter.setPen(kNavy);
    painter.drawText(titleBox, Qt::AlignCenter, QStringLiteral("Quillux Lite"));

    if (!logo_.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The logo is scaled into this fixed rectangle whatever its own size, so smooth
        // transformation is switched on first.
        painter.drawPixmap(QRect(86, 83, 250, 208), logo_);
    }

    painter.setPen(kNavy);
    painter.setFont(BoldArial(32));
    painter.drawText(QRect(19, 295, kWidth - 19, 40), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("Version 1.03 Beta build 2"));
    painter.setFont(BoldArial(14));
    painter.drawText(QRect(83, 340, kWidth - 83, 18), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("\u00A9 The Quillux Lite developers"));
    painter.drawText(QRect(167, 362, kWidth - 167, 18), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("Loading......."));
    // This is set only after every part has been drawn.
    painted_ = true;
}

}  // namespace quillux::gui
