/*
 * Turns an engine-computed RigDrawingPlan into a QImage and shows it in the proportional view.
 * PaintRigDrawing only paints: every coordinate, the hatching, whether the truss line and stage
 * outline appear, and all three texts come from the plan. DrawRig builds that plan from the form's
 * last result and the current decimal separator. It keeps the image in drawing_ and puts a pixmap
 * of it in ViewRig.
 */
#include <QLabel>
#include <QPainter>

#include "engine/rigging/rig_drawing.h"
#include "gui/rigging/form_rigging.h"
#include "gui/widgets/decimal_separator.h"

namespace quillux::gui {

namespace {

const QColor kBackground(166, 202, 240);  // light blue
const QColor kFloorGrey(128, 128, 128);
const QColor kMaroon(128, 0, 0);

}  // namespace

// Shapes are painted in order, so the frame and texts sit over the legs, beams and floor.
QImage PaintRigDrawing(const engine::RigDrawingPlan& plan) {
    const int w = plan.width;
    const int h = plan.height;
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    // Hatched plans get a white ground under a light blue diagonal cross pattern; others get a
    // solid light blue fill.
    if (plan.hatched) {
        image.fill(Qt::white);
        p.fillRect(QRect(0, 0, w, h), QBrush(kBackground, Qt::DiagCrossPattern));
    } else {
        image.fill(kBackground);
    }
    p.setBrush(Qt::NoBrush);
    const auto at = [](const engine::RigPixel& pixel) { return QPoint(pixel.x, pixel.y); };

    p.setPen(QPen(Qt::yellow, 2));
    p.drawLine(at(plan.beamA), at(plan.legAEnd));
    p.setPen(QPen(Qt::red, 2));
    p.drawLine(at(plan.beamB), at(plan.legBEnd));

    p.setPen(QPen(Qt::black, 2));
    // Each beam marker is a small box whose bottom edge is at the beam point: a beam at (100, 50)
    // gets a box from (97, 38) to (103, 50).
    for (const engine::RigPixel& beam : {plan.beamA, plan.beamB})
        p.drawRect(QRect(QPoint(beam.x - 3, beam.y - 12), QPoint(beam.x + 3, beam.y)));

    if (plan.showTm) {
        p.setPen(QPen(Qt::blue, 2));
        p.drawLine(at(plan.legAEnd), at(plan.tmEnd));
    }
    constexpr int m = engine::kRigDrawingMargin;
    p.setPen(QPen(kFloorGrey, 2));
    // The floor runs from the margin to the margin on the right edge.
    p.drawLine(QPoint(m, plan.floorY), QPoint(w - m, plan.floorY));
    if (plan.showStage) {
        p.setPen(QPen(Qt::green, 2));
        // The stage outline is open at the bottom, and its sides stop 2 pixels above the floor
        // line.
        const QPoint outline[] = {{30, plan.floorY - 2},
                                  {30, plan.stageTop},
                                  {w - 30, plan.stageTop},
                                  {w - 30, plan.floorY - 2}};
        p.drawPolyline(outline, 4);
    }
    p.setPen(QPen(kMaroon, 1));
    // The frame is inset 21 pixels on the left, 22 on the right and 12 at the top and bottom.
    const QPoint frame[] = {{21, 12}, {w - 22, 12}, {w - 22, h - 12}, {21, h - 12}};
    p.drawPolygon(frame, 4);

    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    p.setFont(font);
    p.setPen(Qt::black);
    const QFontMetrics metrics(font);
    const QString ax = QString::fromStdString(plan.axText);
    p.drawText(QRect(0, 0, w, metrics.height()), Qt::AlignHCenter | Qt::AlignTop, ax);
    const auto heightText = [&](const std::string& text, const engine::RigPixel& beam,
                                bool rightOfBeam) {
        const QString shown = QString::fromStdString(text);
        const int width = metrics.horizontalAdvance(shown);
        // The text sits 5 pixels beside the beam with its bottom on the beam's height. On the left
        // of a beam at x 100, a 40-pixel text spans 55 to 95.
        const int left = rightOfBeam ? beam.x + 5 : beam.x - 5 - width;
        p.drawText(QRect(left, beam.y - metrics.height(), width + 1, metrics.height()),
                   Qt::AlignLeft | Qt::AlignBottom, shown);
    };
    // Texts A and B always fall on opposite sides: heightTextsInside puts A's text right of beam A
    // and B's text left of beam B.
    heightText(plan.ayText, plan.beamA, plan.heightTextsInside);
    heightText(plan.byText, plan.beamB, !plan.heightTextsInside);
    return image;
}

void TFormRigging::DrawRig() {
    const engine::RigDrawingPlan plan = engine::PlanRigDrawing(
        result_.values, result_.valid, kViewRigSize, kViewRigSize, DecimalSeparator::CurrentUtf8());
    // drawing_ is kept because ValuesForList later stores it in the point list as a JPEG.
    drawing_ = PaintRigDrawing(plan);
    ViewRig->setPixmap(QPixmap::fromImage(drawing_));
}

}  // namespace quillux::gui
