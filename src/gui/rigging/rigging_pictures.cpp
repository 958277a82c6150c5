#include "gui/rigging/rigging_pictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>
#include <cmath>

namespace quillux::gui {

namespace {

const QColor kPaper(255, 255, 255);
const QColor kInk(40, 40, 40);
const QColor kDimension(0, 70, 160);
const QColor kSteel(110, 110, 120);
const QColor kLegA(210, 170, 0);
const QColor kLegB(200, 30, 30);
const QColor kStage(150, 105, 60);
const QColor kTruss(90, 90, 90);
const QColor kForce(0, 120, 60);
const QColor kLabel(128, 0, 0);
// Button pictures: this colour is made transparent by the window.
const QColor kButtonBack(192, 192, 192);

// Main diagram geometry, in window pixels (the picture sits at 4, 6).
constexpr QPointF kOrigin(4, 6);
constexpr QPointF kBeamA(50, 96);    // hanging point under beam A
constexpr QPointF kBeamB(330, 62);   // hanging point under beam B
constexpr QPointF kPoint(185, 222);  // the bridle point (motor hook)
constexpr double kTrussTop = 296;
constexpr double kTrussBottom = 314;
constexpr double kStageTop = 405;
constexpr double kFloor = 452;

void Arrow(QPainter& p, QPointF from, QPointF to, double head = 6) {
    p.drawLine(from, to);
    const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
    const QPointF left = to - QPointF(std::cos(angle - 0.4) * head, std::sin(angle - 0.4) * head);
    const QPointF right = to - QPointF(std::cos(angle + 0.4) * head, std::sin(angle + 0.4) * head);
    p.save();
    p.setBrush(p.pen().color());
    p.drawPolygon(QPolygonF({to, left, right}));
    p.restore();
}

// A dimension line with arrows at both ends.
void Dimension(QPainter& p, QPointF from, QPointF to) {
    const QPointF middle = (from + to) / 2;
    Arrow(p, middle, from, 5);
    Arrow(p, middle, to, 5);
}

void Beam(QPainter& p, QPointF hanging) {
    // An I-beam in section with a shackle below it.
    const double x = hanging.x();
    const double bottom = hanging.y() - 6;
    p.save();
    p.setPen(QPen(kSteel.darker(140), 1));
    p.setBrush(kSteel);
    p.drawRect(QRectF(x - 14, bottom - 16, 28, 4));
    p.drawRect(QRectF(x - 2, bottom - 12, 4, 8));
    p.drawRect(QRectF(x - 14, bottom - 4, 28, 4));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, 1.5));
    p.drawEllipse(QRectF(x - 3, bottom, 6, 6));
    p.restore();
}

void Label(QPainter& p, const QRectF& box, const QString& text, int pointSize = 9) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(pointSize);
    font.setBold(true);
    p.save();
    p.setFont(font);
    // On a white ground, so that no line runs through the letters.
    const QFontMetricsF metrics(font);
    QRectF ground(0, 0, metrics.horizontalAdvance(text) + 4, metrics.height());
    ground.moveCenter(box.center());
    p.fillRect(ground, kPaper);
    p.setPen(kLabel);
    p.drawText(box, Qt::AlignCenter, text);
    p.restore();
}

// A label centred on a box of the window, in window pixels.
void LabelAt(QPainter& p, double left, double top, double width, const QString& text) {
    Label(p, QRectF(left, top, width, 20), text);
}

void AngleArc(QPainter& p, QPointF centre, double radius, double fromDegrees, double spanDegrees) {
    p.drawArc(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
              static_cast<int>(fromDegrees * 16), static_cast<int>(spanDegrees * 16));
}

// Angle of the line centre→to, in Qt's arc degrees (counter-clockwise from 3 o'clock, y up).
double ArcDegrees(QPointF centre, QPointF to) {
    return qRadiansToDegrees(std::atan2(centre.y() - to.y(), to.x() - centre.x()));
}

}  // namespace

QImage DrawRiggingDiagram(bool withLabels) {
    QImage image(kRiggingDiagramWidth, kRiggingDiagramHeight, QImage::Format_RGB888);
    image.fill(kPaper);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(-kOrigin);

    // Floor and stage.
    p.setPen(QPen(kInk, 2));
    p.drawLine(QPointF(6, kFloor), QPointF(378, kFloor));
    p.setPen(QPen(kInk, 0.8));
    for (double x = 10; x < 378; x += 10)
        p.drawLine(QPointF(x, kFloor), QPointF(x - 5, kFloor + 5));
    p.setPen(QPen(kStage.darker(130), 1));
    p.setBrush(kStage.lighter(160));
    p.drawRect(QRectF(112, kStageTop, 148, kFloor - kStageTop));
    p.setBrush(Qt::NoBrush);

    Beam(p, kBeamA);
    Beam(p, kBeamB);

    // Plumb lines (dashed) from the beams and through the point.
    p.setPen(QPen(kInk, 0.8, Qt::DashLine));
    p.drawLine(kBeamA, QPointF(kBeamA.x(), 250));
    p.drawLine(kBeamB, QPointF(kBeamB.x(), 250));
    p.drawLine(QPointF(kPoint.x(), kBeamB.y()), kPoint);
    // Level of beam B across to the point's plumb line.
    p.drawLine(QPointF(kPoint.x() - 10, kBeamB.y()), QPointF(kBeamB.x() - 16, kBeamB.y()));

    // The legs.
    p.setPen(QPen(kLegA, 3));
    p.drawLine(kBeamA, kPoint);
    p.setPen(QPen(kLegB, 3));
    p.drawLine(kBeamB, kPoint);

    // Angles: each leg from the vertical at its beam, and the total at the point.
    p.setPen(QPen(kDimension, 1));
    AngleArc(p, kBeamA, 60, -90, ArcDegrees(kBeamA, kPoint) + 90);
    AngleArc(p, kBeamB, 70, ArcDegrees(kBeamB, kPoint), -90 - ArcDegrees(kBeamB, kPoint));
    const double toA = ArcDegrees(kPoint, kBeamA);
    const double toB = ArcDegrees(kPoint, kBeamB);
    AngleArc(p, kPoint, 45, toB, toA - toB);

    // Motor hoist and chain below the point, then the truss.
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(QRectF(kPoint.x() - 8, kPoint.y() + 4, 16, 22));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, 1, Qt::DotLine));
    p.drawLine(QPointF(kPoint.x(), kPoint.y() + 26), QPointF(kPoint.x(), kTrussTop));
    p.setPen(QPen(kInk, 1.5));
    p.drawEllipse(kPoint, 3, 3);
    p.setPen(QPen(kTruss, 1.5));
    p.drawRect(QRectF(120, kTrussTop, 130, kTrussBottom - kTrussTop));
    for (double x = 120; x < 250; x += 13) {
        p.drawLine(QPointF(x, kTrussBottom), QPointF(x + 6.5, kTrussTop));
        p.drawLine(QPointF(x + 6.5, kTrussTop), QPointF(x + 13, kTrussBottom));
    }

    // Dimension lines.
    p.setPen(QPen(kDimension, 1));
    p.setBrush(Qt::NoBrush);
    // Ax, across the top between the beams.
    p.drawLine(QPointF(kBeamA.x(), 72), QPointF(kBeamA.x(), 20));
    p.drawLine(QPointF(kBeamB.x(), 38), QPointF(kBeamB.x(), 20));
    Dimension(p, QPointF(kBeamA.x(), 24), QPointF(kBeamB.x(), 24));
    // Ay and By, up from the floor.
    p.drawLine(QPointF(10, kBeamA.y()), QPointF(kBeamA.x() - 4, kBeamA.y()));
    Dimension(p, QPointF(14, kBeamA.y()), QPointF(14, kFloor));
    p.drawLine(QPointF(kBeamB.x() + 4, kBeamB.y()), QPointF(378, kBeamB.y()));
    Dimension(p, QPointF(372, kBeamB.y()), QPointF(372, kFloor));
    // Ax1 and Bx1, along a line under the point.
    p.drawLine(QPointF(kBeamA.x(), 250), QPointF(kBeamA.x(), 290));
    p.drawLine(QPointF(kBeamB.x(), 250), QPointF(kBeamB.x(), 290));
    Dimension(p, QPointF(kBeamA.x(), 286), QPointF(kPoint.x(), 286));
    Dimension(p, QPointF(kPoint.x(), 286), QPointF(kBeamB.x(), 286));
    // Tm: the point down to the bottom of the truss.
    p.drawLine(QPointF(kPoint.x() + 4, kPoint.y()), QPointF(284, kPoint.y()));
    p.drawLine(QPointF(252, kTrussBottom), QPointF(284, kTrussBottom));
    Dimension(p, QPointF(280, kPoint.y()), QPointF(280, kTrussBottom));
    // H1: the bottom of the truss down to the stage.
    Dimension(p, QPointF(232, kTrussBottom), QPointF(232, kStageTop));
    // Stg: the stage deck above the floor.
    p.drawLine(QPointF(100, kStageTop), QPointF(112, kStageTop));
    Dimension(p, QPointF(104, kStageTop), QPointF(104, kFloor));
    // H2: beam B's level down to the point, along the point's plumb line.
    Arrow(p, QPointF(kPoint.x(), 160), QPointF(kPoint.x(), kBeamB.y()), 5);
    Arrow(p, QPointF(kPoint.x(), 160), QPointF(kPoint.x(), kPoint.y() - 3), 5);

    if (withLabels) {
        LabelAt(p, 143, 14, 76, QStringLiteral("Ax"));
        LabelAt(p, 33, 48, 76, QStringLiteral("Ay"));
        LabelAt(p, 306, 21, 66, QStringLiteral("By"));
        LabelAt(p, 66, 265, 76, QStringLiteral("Ax1"));
        LabelAt(p, 67, 135, 76, QStringLiteral("LegA"));
        LabelAt(p, 237, 135, 76, QStringLiteral("LegB"));
        LabelAt(p, 190, 240, 76, QStringLiteral("Tm"));
        LabelAt(p, 143, 319, 76, QStringLiteral("H1"));
        LabelAt(p, 149, 421, 76, QStringLiteral("Stg"));
        LabelAt(p, 156, 68, 60, QStringLiteral("H2"));
        LabelAt(p, 38, 176, 40, QStringLiteral("BrA"));
        LabelAt(p, 293, 186, 40, QStringLiteral("BrB"));
        LabelAt(p, 153, 103, 60, QStringLiteral("Br"));
        LabelAt(p, 245, 265, 60, QStringLiteral("Bx1"));
    }
    return image;
}

QImage DrawLoadDiagram(bool withLabels) {
    // The chart version starts 24 pixels further left, where LAy is written.
    const int extra = withLabels ? 24 : 0;
    QImage image(kLoadDiagramWidth + extra, kLoadDiagramHeight, QImage::Format_RGB888);
    image.fill(kPaper);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(-QPointF(406 - extra, 32));

    const QPointF a(430, 128);
    const QPointF b(590, 68);
    const QPointF point(512, 222);
    Beam(p, a);
    Beam(p, b);
    p.setPen(QPen(kLegA, 3));
    p.drawLine(a, point);
    p.setPen(QPen(kLegB, 3));
    p.drawLine(b, point);
    p.setPen(QPen(kInk, 1.5));
    p.drawEllipse(point, 3, 3);

    // Tension along each leg, from the point towards its beam.
    p.setPen(QPen(kForce, 1.5));
    auto along = [](QPointF from, QPointF to, double fraction) {
        return from + (to - from) * fraction;
    };
    Arrow(p, along(point, a, 0.35), along(point, a, 0.7), 7);
    Arrow(p, along(point, b, 0.35), along(point, b, 0.7), 7);
    // Components at the beams: the pull towards the point and the load downwards.
    Arrow(p, a + QPointF(4, 0), a + QPointF(44, 0), 6);
    Arrow(p, a + QPointF(0, 4), a + QPointF(0, 48), 6);
    Arrow(p, b - QPointF(4, 0), b - QPointF(44, 0), 6);
    Arrow(p, b + QPointF(0, 4), b + QPointF(0, 48), 6);
    // The weight.
    p.setPen(QPen(kInk, 2));
    Arrow(p, point + QPointF(0, 4), point + QPointF(0, 32), 7);

    if (withLabels) {
        Label(p, QRectF(455, 145, 40, 16), QStringLiteral("LA"));
        Label(p, QRectF(461, 106, 40, 16), QStringLiteral("LAx"));
        Label(p, QRectF(384, 168, 40, 16), QStringLiteral("LAy"));
        Label(p, QRectF(491, 92, 40, 16), QStringLiteral("LB"));
        Label(p, QRectF(487, 47, 40, 16), QStringLiteral("LBx"));
        Label(p, QRectF(560, 119, 40, 16), QStringLiteral("LBy"));
        Label(p, QRectF(522, 236, 20, 16), QStringLiteral("L"));
    }
    return image;
}

QImage DrawArrowButton(bool pointsLeft) {
    QImage image(20, 20, QImage::Format_RGB888);
    image.fill(kButtonBack);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF arrow({{3, 10}, {10, 3}, {10, 7}, {17, 7}, {17, 13}, {10, 13}, {10, 17}});
    if (!pointsLeft) {
        for (QPointF& at : arrow) at.setX(20 - at.x());
    }
    p.setPen(QPen(QColor(0, 60, 0), 1));
    p.setBrush(QColor(0, 150, 60));
    p.drawPolygon(arrow);
    return image;
}

QImage DrawChartButton() {
    QImage image(20, 20, QImage::Format_RGB888);
    image.fill(kButtonBack);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF pie(2, 2, 16, 16);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(230, 40, 40));
    p.drawPie(pie, 90 * 16, 130 * 16);
    p.setBrush(QColor(40, 90, 220));
    p.drawPie(pie, 220 * 16, 100 * 16);
    p.setBrush(QColor(250, 210, 30));
    p.drawPie(pie, 320 * 16, 130 * 16);
    return image;
}

}  // namespace quillux::gui
