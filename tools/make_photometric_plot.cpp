// Draws resources/Photometric_plot.bmp, the picture of the photometric window: a luminaire
// hung above the stage floor, aimed at a subject, with the dimension lines and angle arcs
// the window's letters H, C, K, F, V, X, Y and D sit beside (the letters themselves are
// labels of the window, laid over the picture). Not part of the program; run it by hand:
//
//   g++ -std=c++20 -fPIC tools/make_photometric_plot.cpp -o /tmp/make_photometric_plot \
//       $(pkg-config --cflags --libs Qt6Gui)
//   /tmp/make_photometric_plot resources/Photometric_plot.bmp
//
// Coordinates are the picture's own (it sits at 3, 7 in the window).

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cstdio>

namespace {

constexpr int kWidth = 216;
constexpr int kHeight = 186;

const QPointF kLuminaire(24, 22);  // the lens
const QPointF kSubject(196, 147);  // where the beam axis meets the floor
constexpr double kFloorY = 147;
constexpr double kHalfBeamDegrees = 10;

const QColor kInk(40, 40, 40);
const QColor kDimension(0, 70, 160);
const QColor kBeam(255, 236, 120, 150);
const QColor kPool(240, 190, 0);

double AxisDegrees() {  // below the horizontal
    return qRadiansToDegrees(
        std::atan2(kSubject.y() - kLuminaire.y(), kSubject.x() - kLuminaire.x()));
}

QPointF Along(QPointF from, double degreesBelowHorizontal, double length) {
    const double r = qDegreesToRadians(degreesBelowHorizontal);
    return from + QPointF(std::cos(r) * length, std::sin(r) * length);
}

void Arrowhead(QPainter& p, QPointF tip, QPointF from) {
    const QLineF back(tip, from);
    QLineF side1 = back;
    side1.setLength(5);
    side1.setAngle(back.angle() + 25);
    QLineF side2 = back;
    side2.setLength(5);
    side2.setAngle(back.angle() - 25);
    QPolygonF head;
    head << tip << side1.p2() << side2.p2();
    p.setBrush(p.pen().color());
    p.drawPolygon(head);
    p.setBrush(Qt::NoBrush);
}

void Dimension(QPainter& p, QPointF a, QPointF b) {
    p.drawLine(a, b);
    Arrowhead(p, a, b);
    Arrowhead(p, b, a);
}

// An arc about `centre` from one direction to another (Qt angles: degrees, anticlockwise
// from three o'clock), with arrowheads at both ends.
void AngleArc(QPainter& p, QPointF centre, double radius, double fromAngle, double toAngle) {
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    p.drawArc(box, int(fromAngle * 16), int((toAngle - fromAngle) * 16));
    const auto at = [&](double angle) {
        const double r = qDegreesToRadians(angle);
        return centre + QPointF(std::cos(r) * radius, -std::sin(r) * radius);
    };
    const double step = toAngle > fromAngle ? 6 : -6;
    Arrowhead(p, at(fromAngle), at(fromAngle + step));
    Arrowhead(p, at(toAngle), at(toAngle - step));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.bmp\n", argv[0]);
        return 2;
    }
    QImage image(kWidth, kHeight, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const double axis = AxisDegrees();

    // The beam: a cone from the lens to the floor (clipped by the picture's edge).
    QPolygonF cone;
    cone << kLuminaire << Along(kLuminaire, axis - kHalfBeamDegrees, 400)
         << Along(kLuminaire, axis + kHalfBeamDegrees, 400);
    QPainterPath above;
    above.addRect(0, 0, kWidth, kFloorY);
    p.save();
    p.setClipPath(above);
    p.setPen(Qt::NoPen);
    p.setBrush(kBeam);
    p.drawPolygon(cone);
    p.setPen(QPen(QColor(200, 160, 0), 1));
    p.drawLine(kLuminaire, Along(kLuminaire, axis - kHalfBeamDegrees, 400));
    p.drawLine(kLuminaire, Along(kLuminaire, axis + kHalfBeamDegrees, 400));
    p.restore();

    // Stage floor, and the pool of light on it.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 110, 70));
    p.drawRect(QRectF(0, kFloorY, kWidth, 2.5));
    const double poolStart =
        kLuminaire.x() +
        (kFloorY - kLuminaire.y()) / std::tan(qDegreesToRadians(axis + kHalfBeamDegrees));
    p.setBrush(kPool);
    p.drawRect(QRectF(poolStart, kFloorY - 1.5, kWidth - poolStart, 2));

    // The subject standing where the axis meets the floor.
    p.setPen(QPen(kInk, 1.4));
    p.setBrush(Qt::NoBrush);
    const double sx = kSubject.x();
    p.drawEllipse(QPointF(sx, kFloorY - 22), 3, 3);
    p.drawLine(QPointF(sx, kFloorY - 19), QPointF(sx, kFloorY - 9));
    p.drawLine(QPointF(sx, kFloorY - 9), QPointF(sx - 3, kFloorY));
    p.drawLine(QPointF(sx, kFloorY - 9), QPointF(sx + 3, kFloorY));
    p.drawLine(QPointF(sx - 4, kFloorY - 15), QPointF(sx + 4, kFloorY - 15));

    // Batten, hanging clamp and luminaire body aimed along the axis.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 90, 90));
    p.drawRect(QRectF(2, 2, 44, 4));
    p.setPen(QPen(kInk, 2));
    p.drawLine(QPointF(17, 6), QPointF(17, 13));
    p.save();
    p.translate(kLuminaire);
    p.rotate(axis);
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(60, 60, 60));
    p.drawRoundedRect(QRectF(-15, -5, 15, 10), 2, 2);
    p.setBrush(QColor(255, 250, 200));
    p.drawRect(QRectF(-1.5, -5, 2, 10));
    p.restore();

    // Beam axis, the throw D.
    p.setPen(QPen(kInk, 1, Qt::DashDotLine));
    p.drawLine(kLuminaire, kSubject);

    QPen dimension(kDimension, 1);
    p.setPen(dimension);
    p.setBrush(Qt::NoBrush);
    // H: from above the lens to above the subject.
    Dimension(p, QPointF(kLuminaire.x(), 10), QPointF(sx, 10));
    // V: from the lens down to the floor.
    Dimension(p, QPointF(6, kLuminaire.y()), QPointF(6, kFloorY));
    p.setPen(QPen(kDimension, 1, Qt::DotLine));
    p.drawLine(QPointF(3, kLuminaire.y()), QPointF(kLuminaire.x() - 16, kLuminaire.y()));
    p.drawLine(QPointF(sx, 7), QPointF(sx, kFloorY - 26));
    p.drawLine(QPointF(kLuminaire.x(), 7), QPointF(kLuminaire.x(), 14));
    // The horizontal through the lens, which C is measured from.
    p.drawLine(kLuminaire, QPointF(kLuminaire.x() + 70, kLuminaire.y()));
    p.setPen(dimension);
    // C: between that horizontal and the axis.
    AngleArc(p, kLuminaire, 52, -axis, 0);
    // F: across the beam.
    AngleArc(p, kLuminaire, 78, -(axis + kHalfBeamDegrees), -(axis - kHalfBeamDegrees));
    // K: at the subject, between the vertical and the axis back to the lens.
    AngleArc(p, kSubject, 74, 90, 180 - axis);

    // The pool seen from above: its width X across, its length Y along the throw.
    const QRectF oval(72, 154, 116, 22);
    p.setPen(QPen(QColor(200, 150, 0), 1));
    p.setBrush(QColor(255, 225, 90));
    p.drawEllipse(oval);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kDimension, 1, Qt::DotLine));
    p.drawLine(QPointF(24, oval.top()), QPointF(oval.center().x(), oval.top()));
    p.drawLine(QPointF(24, oval.bottom()), QPointF(oval.center().x(), oval.bottom()));
    p.drawLine(QPointF(oval.left(), oval.center().y()), QPointF(oval.left(), 185));
    p.drawLine(QPointF(oval.right(), oval.center().y()), QPointF(oval.right(), 185));
    p.setPen(dimension);
    Dimension(p, QPointF(28, oval.top()), QPointF(28, oval.bottom()));
    Dimension(p, QPointF(oval.left(), 182), QPointF(oval.right(), 182));

    p.end();
    if (!image.save(QString::fromLocal8Bit(argv[1]), "BMP")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
